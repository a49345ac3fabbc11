// The master list of a run, built while the records arrive: MAME takes seconds to list its
// machines, so each record is cleaned and formatted as it comes and every complete run of records
// is sorted in the meantime; the end of the run only merges the sorted runs and writes the lines.
// The file is exactly what WriteMasterList writes for the records in their arrival order (same
// cleaning, same stable catalogue order).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/record.h"

namespace tv::gen {

class MasterListBuilder {
 public:
  // Records per sorted run: small enough to sort between two reads of MAME's output.
  static constexpr size_t kRunSize = 4096;

  // Takes in the records appended to `records` since the last call: cleans their values (made
  // safe for the line format, favorite mark cleared), formats their lines and sorts every
  // complete run. Records already taken in must not change afterwards; the vector may grow.
  void Update(std::vector<GameRecord>& records);
  // The catalogue text of all the records.
  std::string Text(std::vector<GameRecord>& records);
  // Writes the catalogue to `file` (safely replaced). False with a message when it cannot.
  bool Write(std::vector<GameRecord>& records, const std::filesystem::path& file,
             std::string* error);

 private:
  struct Entry {
    uint64_t key;  // the first 8 bytes of the folded title: most comparisons end here
    uint32_t index;
  };
  bool Less(const std::vector<GameRecord>& records, const Entry& a, const Entry& b) const;
  void SortRun(const std::vector<GameRecord>& records, size_t from, size_t to);
  // Takes in the rest and merges every run into one; the catalogue order of the records.
  const std::vector<Entry>& Order(std::vector<GameRecord>& records);
  void Reset();
  std::vector<std::string> lines_;  // per record: its line with CR LF, "" when left out
  std::vector<uint64_t> keys_;
  size_t sorted_ = 0;  // records [0, sorted_) are in runs_
  std::vector<std::vector<Entry>> runs_;
};

}  // namespace tv::gen
