// The entries of one virtual directory, in list order, kept compact in a RecordTable (an entry
// costs its line plus a row; a list read from its cached file keeps the file mapped).
//
// A cached list is read when it is first used, not when it is found: the start-up maps every
// list file (so later changes to the files do not reach it, as if it had been read then) and
// splits a file into entries only when the list's entries or their number are asked for. Whether
// a list is empty is answered from its first line alone.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frontend/core/record_table.h"
#include "shared/record.h"
#include "shared/safe_file.h"

namespace tv {

class EntryList {
 public:
  EntryList() = default;
  EntryList(std::initializer_list<GameRecord> records) {
    for (const auto& r : records) push_back(r);
  }

  // The list becomes the lines of text (at most limit entries, up to the first line with an
  // empty field 0), read when first used.
  void Defer(FileText text, int64_t limit);

  size_t size() const { return Table().size(); }
  bool empty() const;
  // Entry e; an empty record past the end.
  RecordView operator[](size_t e) const { return Table().View(e); }
  RecordView at(size_t e) const { return (*this)[e]; }
  void push_back(RecordView record) { Table().Append(record); }
  void erase(size_t e) { Table().Erase(e); }
  void clear();
  // True while the list's text waits to be read (for tests and diagnostics).
  bool Deferred() const { return deferred_; }

 private:
  RecordTable& Table() const;

  mutable RecordTable table_;
  mutable FileText pending_;
  mutable bool deferred_ = false;
  int64_t limit_ = 0;
};

}  // namespace tv
