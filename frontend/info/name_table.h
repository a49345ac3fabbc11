// The names of a data file's entries, for look-ups: every ROM name an entry lists maps to that
// entry's number. Built once per file, then read only.
//
// Memory: the names live in one text block, each row holds its offset, length and entry number
// (12 bytes), sorted by name; a 40 MB history file with 100,000 names costs about 2 MB. When a
// name is listed by more than one entry, the entry that comes first in the file wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class NameTable {
 public:
  // Adds name for entry (entries are numbered in file order, so entry only grows).
  void Add(std::string_view name, uint32_t entry);
  // Sorts the rows; call once after the last Add, before the first Find.
  void Finish();
  std::optional<uint32_t> Find(std::string_view name) const;
  size_t size() const { return rows_.size(); }
  size_t MemoryBytes() const;

 private:
  struct Row {
    uint32_t offset;
    uint32_t length;
    uint32_t entry;
  };
  std::string_view NameOf(const Row& r) const { return {text_.data() + r.offset, r.length}; }
  std::string text_;
  std::vector<Row> rows_;
};

}  // namespace tv
