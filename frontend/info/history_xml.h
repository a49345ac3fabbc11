// The index of a history.xml file, today's form of the history data: a <history> element of
// <entry> elements, each naming its games in <systems><system name="..."/></systems> and holding
// its text in <text>. Software-list items (<software><item .../>) are not games and are skipped.
//
// The file is parsed once with expat, streamed in chunks; the index keeps, per entry, where the
// raw contents of its <text> lie in the file, and the games' names. A look-up reads those bytes
// and decodes them (entities, character references, CDATA) into UTF-8. A damaged file (cut short,
// not XML at all) keeps the entries read before the damage; an entry whose <text> was cut off
// shows what of it was there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/info/dat_index.h"
#include "frontend/info/name_table.h"

namespace tv {

class XmlHistoryIndex {
 public:
  // The raw <text> contents of the entry naming game; nothing when none does.
  std::optional<ByteRange> Find(std::string_view game) const;
  // The encoding the file declared ("" when none: UTF-8).
  const std::string& Encoding() const { return encoding_; }
  // Where the parse stopped on damage ("" when the file was well formed).
  const std::string& Error() const { return error_; }
  size_t EntryCount() const { return entries_.size(); }
  size_t MemoryBytes() const;

  // Filled by XmlHistoryBuilder: the <text> contents per entry (file order), the names.
  std::vector<ByteRange> entries_;
  NameTable names_;
  std::string encoding_;
  std::string error_;
};

// Builds the index from the file's bytes in order, in chunks of any size.
class XmlHistoryBuilder {
 public:
  XmlHistoryBuilder();
  ~XmlHistoryBuilder();
  XmlHistoryBuilder(const XmlHistoryBuilder&) = delete;
  XmlHistoryBuilder& operator=(const XmlHistoryBuilder&) = delete;

  void Feed(std::string_view chunk);
  XmlHistoryIndex Finish();
  // Bytes fed so far.
  uint64_t Fed() const;

  struct State;

 private:
  State* state_;
};

// Parses the file into an index. False (and *error) when it cannot be opened; a damaged file
// still gives true, with what could be read (and the damage in index.Error()).
bool BuildXmlHistoryIndex(const std::filesystem::path& file, XmlHistoryIndex& index,
                          std::string* error = nullptr);

// The character data of raw <text> contents as UTF-8 (encoding as the file declared it). Stops at
// the first damage and returns what came before it.
std::string DecodeXmlText(std::string_view raw, const std::string& encoding);

}  // namespace tv
