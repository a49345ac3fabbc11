// Building a virtual directory's list from the master table: search terms ("field=value" joined
// by ";"), the ROM presence test against the ROM folders, the clone setting, filters, and the
// sort by description.
//
// Presence is answered from one listing per ROM folder (names compared without regard to case)
// and each emulator configuration is loaded once per rebuild; the results are those of one file
// test per candidate and folder with the configuration loaded for each candidate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/core/catalogue.h"
#include "frontend/core/emu_config.h"

namespace tv {

// How a value is compared with a field.
enum class TermMatch { kExact, kPrefix, kContains, kAll };

struct SearchTerm {
  int field = -1;  // 0..13; -1 = the term names no field (it matches nothing)
  std::string value;
  TermMatch match = TermMatch::kExact;
  std::string text;  // the value without its stars (prefix, contains)
};

// A term "field=value", both sides trimmed; value is element 1 of the split on "=".
SearchTerm ParseSearchTerm(std::string_view term);
bool TermMatches(const SearchTerm& t, const RecordView& r);

struct FilterRule {
  int field = -1;  // -1 = the rule names no field of the record (it never matches)
  std::string value;
};
std::vector<FilterRule> ParseFilters(std::string_view filters);
// True when a rule throws the record out (fields 0..12 only).
bool FilterEntry(const RecordView& r, const std::vector<FilterRule>& rules);

// Lower-cased file names in one flat table: a folder's listing, asked once per candidate. The
// table is laid out once, at the first question after the names were added.
class NameSet {
 public:
  void Insert(std::string_view lowerName);
  bool Contains(std::string_view lowerName) const;
  bool Contains(std::string_view lowerName, uint32_t hash) const;  // hash = Hash(lowerName)
  static uint32_t Hash(std::string_view lowerName);
  size_t size() const;

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t name = 0;  // 1 + index into ends_ (0 = empty)
  };
  std::string_view Name(uint32_t k) const;
  void Build() const;
  std::string names_;           // every name added, one after the other
  std::vector<uint32_t> ends_;  // end of each name in names_
  mutable std::vector<Slot> slots_;
  mutable size_t count_ = 0;  // distinct names
  mutable bool built_ = true;
};

// The state of one rebuild: ROM folders, their listings and the emulator configurations, each
// read at most once.
struct SearchContext {
  explicit SearchContext(std::vector<std::string> romDirs);

  std::vector<std::string> RomDirs;  // as in the settings ("\"-style text)
  int64_t EntryCount = 0;
  // False: lists are built and written but their entries are not kept in memory (the
  // command-line rebuild needs only the files).
  bool keepEntries = true;

  // Configuration of an emulator (loaded at first use).
  const EmuConfig& Config(std::string_view emulator);
  // True when ROM folder j holds the file name (compared without regard to case).
  bool FolderHolds(size_t j, std::string_view fileName);
  // The same for a plain file name already lower-cased, with its NameSet::Hash (j must be a
  // folder's index).
  bool ListingHolds(size_t j, std::string_view lowerName, uint32_t hash);

  struct Listing {
    bool read = false;
    NameSet lowerNames;  // regular files only
  };
  std::vector<Listing> listings;
  std::unordered_map<std::string, std::unique_ptr<EmuConfig>> configs;
  std::string lastEmulator;  // the name Config was last asked for, and its answer
  const EmuConfig* lastConfig = nullptr;
  std::string lowered;                   // room for a lower-cased name
  std::vector<std::string> folderTexts;  // "0", "1", ...: field 8 of a ROM in folder j

  // What is known about each master record, computed at its first match: its configuration
  // and the ROM folders (bit j for folder j < 32) that hold its file.
  struct RecordInfo {
    const EmuConfig* cfg = nullptr;
    uint32_t folders = 0;
    bool known = false;
  };
  std::vector<RecordInfo> info;
  std::vector<uint8_t> parent;  // per master record: 1 when its field 4 equals its field 0
  // Sort key of the master records: dense rank of the description ignoring case; and for each
  // record the first record with exactly its description.
  std::vector<uint32_t> rank, sameAs;

  // The directory being built: master record and the number of the field 8 value it took.
  struct BuiltEntry {
    uint32_t row;
    uint32_t romFolder;
  };
  std::vector<BuiltEntry> built;
};

// Builds directory CurrentDir from the master table: every term of the search string, then the
// sort by description, into ctx.built and (keepEntries) the directory's entries. A directory
// holds at most N + 1 entries.
void SetupLists(CatalogueLists& lists, SearchContext& ctx, std::string_view search, int16_t clones,
                std::string_view filters);

// One term over the master table into ctx.built (clones included / parents only).
void searchForEntries(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                      const std::vector<FilterRule>& filters);
void searchForEntriesNoClones(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                              const std::vector<FilterRule>& filters);

// Appends the cached list file's text of the directory just built (at most N entries), from
// entry `from` on, stopping after the line that makes out reach maxBytes. Returns the entry to
// continue from; ctx.built.size() when the text is complete.
size_t AppendBuiltList(const CatalogueLists& lists, const SearchContext& ctx, std::string& out,
                       size_t from = 0, size_t maxBytes = SIZE_MAX);

// The sort of a built list: by description ignoring case; every position takes the first entry
// whose description equals its own ("first copy wins"); entries without a description follow the
// sorted ones in the order they were found.
void SortByDescription(std::vector<GameRecord>& entries);

}  // namespace tv
