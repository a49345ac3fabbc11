// Records kept as the text they were read from, with field offsets per line: the storage of the
// catalogue table and of every list. A record costs its line's bytes (in the file's mapping, or
// in the table's own blocks for cleaned and added lines) plus one 24-byte row.
//
// Reading follows the front end's line reader: every LF, CR, tab and double quote is removed, the
// rest split at "|", parts beyond the fourteenth dropped, missing ones empty; the first line with
// an empty field 0 ends the table. Lines never move once stored, so a RecordView of a row stays
// valid while the table (or a copy of it, which shares the text) lives, whatever is added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/record.h"
#include "shared/safe_file.h"

namespace tv {

class RecordTable {
 public:
  // Reads lines of text until limit records or the first record with an empty field 0. The table
  // keeps the text (a mapped file stays mapped).
  void Load(FileText text, int64_t limit);
  void clear();
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  size_t TextSize() const { return textSize_; }  // bytes of the text read
  int64_t LineCount() const { return lines_; }   // lines of the whole text, as CountLines

  // Field f of row r ("" past the end).
  std::string_view Field(size_t r, int f) const;
  RecordView View(size_t r) const;
  // Fields on row r's line (1..14), and the line from field 0 to the end of the last field.
  int Fields(size_t r) const;
  std::string_view Line(size_t r) const;

  // Adds a row holding the record's fields as they are (nothing removed; a field must not hold
  // "|" to be written back as the same record).
  void Append(RecordView record);
  void Erase(size_t r);

 private:
  struct Row {
    const char* line;
    uint8_t begin[kFieldCount];  // long rows: the index into longRows_ in the first four bytes
    uint8_t end;                 // end of the last field
    uint8_t fields;              // fields on the line (1..14); kLong: a line of 255 bytes or more
  };
  struct LongRow {
    uint32_t begin[kFieldCount];
    uint32_t end;
    uint32_t fields;
  };
  static constexpr uint8_t kLong = 0xFF;
  // The bytes rows point into: the text read and blocks of lines made here; never moved.
  struct Store {
    FileText file;
    std::vector<std::unique_ptr<char[]>> blocks;
    size_t used = 0, room = 0;
    const char* Add(std::string_view text);
  };

  void AddRow(const char* line, const size_t* begin, size_t end, int fields);
  void RowBounds(size_t r, size_t* begin, size_t& end, int& fields) const;

  std::shared_ptr<Store> store_;
  size_t textSize_ = 0;
  int64_t lines_ = 0;
  std::vector<Row> rows_;
  std::vector<LongRow> longRows_;
};

}  // namespace tv
