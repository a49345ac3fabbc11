// The master list of a run, built while the records arrive: MAME takes seconds to list its
// machines, so each record is cleaned and formatted as it comes (only its line is kept, in large
// blocks) and every complete run of records is sorted in the meantime; the end of the run only
// merges the sorted runs and writes the lines. The file is exactly what WriteMasterList writes for
// the same records in their arrival order (same cleaning, same stable catalogue order, records
// without a ROM name left out).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/record.h"

namespace tv::gen {

class MasterListBuilder {
 public:
  // Records per sorted run: small enough to sort between two reads of MAME's output.
  static constexpr size_t kRunSize = 4096;

  // Takes in one record. Its values are cleaned in place (made safe for the line format, the
  // favorite mark cleared); the record itself is not kept.
  void Add(GameRecord& r);
  void Add(std::vector<GameRecord>& records) {
    for (GameRecord& r : records) Add(r);
  }
  // The catalogue text of every record taken in. The builder is empty afterwards.
  std::string Text();
  // Writes that text to `file` (safely replaced). False with a message when it cannot.
  bool Write(const std::filesystem::path& file, std::string* error);

 private:
  struct Entry {
    uint64_t key;  // the first 8 bytes of the folded title: most comparisons end here
    const char* line;
    uint32_t size;
  };
  static bool Less(const Entry& a, const Entry& b);
  void SortPending();
  // Merges every run into one: the catalogue order.
  const std::vector<Entry>& Order();
  void Reset();
  std::string_view Store(const GameRecord& r, size_t bytes);

  std::vector<std::unique_ptr<char[]>> blocks_;  // the lines, never moved once written
  size_t blockUsed_ = 0, blockSize_ = 0;
  std::vector<Entry> pending_;  // not yet sorted
  std::vector<std::vector<Entry>> runs_;
};

}  // namespace tv::gen
