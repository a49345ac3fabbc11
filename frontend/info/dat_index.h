// The index of one info or history data file ("$info=" layout): where each entry lies, and which
// ROM names lead to it.
//
// The layout: an entry begins with a line "$info=" followed by ROM names separated by "," (or
// blanks) and ends at the next "$end", which is not part of it. Every name on the "$info=" line
// finds the entry, not only the first ("$info=pacman,puckman," serves both). An entry without its
// "$end" (a damaged or cut file) ends where the next "$info=" line begins, or at the end of the
// file, so a look-up shows what is there.
//
// The file is read once, in chunks, by DatIndexBuilder; the index keeps only offsets (the entry's
// text is read from the file when it is looked up), so a 40 MB history file costs a few MB.
// Files are bytes: CR LF, LF and CR line ends alike; a UTF-8 byte-order mark before the first
// line is skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/info/name_table.h"

namespace tv {

// A run of bytes of the file.
struct ByteRange {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool operator==(const ByteRange&) const = default;
};

class DatIndex {
 public:
  // The entry that lists name ("$info=" line included, "$end" not); nothing when none does.
  std::optional<ByteRange> Find(std::string_view name) const;
  size_t EntryCount() const { return entries_.size(); }
  size_t NameCount() const { return names_.size(); }
  size_t MemoryBytes() const;

 private:
  friend class DatIndexBuilder;
  std::vector<ByteRange> entries_;
  NameTable names_;
};

// Builds a DatIndex from the file's bytes handed over in order, in chunks of any size.
class DatIndexBuilder {
 public:
  void Feed(std::string_view chunk);
  // Ends the file and returns the index.
  DatIndex Finish();

 private:
  void Scan(bool atEnd);
  void StartEntry(uint64_t at, std::string_view names);
  void EndEntry(uint64_t at);

  DatIndex index_;
  std::string pending_;     // bytes fed but not scanned yet (a line or marker cut by the chunk end)
  uint64_t pendingAt_ = 0;  // file offset of pending_[0]
  char before_ = '\n';      // the byte before pending_[0] ('\n' at the start of the file)
  bool open_ = false;       // the last entry has not met its "$end" yet
  bool bomChecked_ = false;
  bool bomSkipped_ = false;
};

// Reads the file in chunks into an index. False (and *error) when it cannot be opened or read;
// whatever was read before a read error is indexed.
bool BuildDatIndex(const std::filesystem::path& file, DatIndex& index,
                   std::string* error = nullptr);

// Hands the file's bytes to feed in order, a chunk at a time. False (and *error) when it cannot
// be opened or a read fails; what was read before a failure has been fed.
bool ReadInChunks(const std::filesystem::path& file,
                  const std::function<void(std::string_view)>& feed, std::string* error = nullptr);

// The bytes of range in file; fewer when the file is shorter, "" when it cannot be read.
std::string ReadByteRange(const std::filesystem::path& file, ByteRange range);

}  // namespace tv
