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
#include "frontend/launcher/emu_config.h"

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
bool TermMatches(const SearchTerm& t, const GameRecord& r);

struct FilterRule {
  int field = -1;  // -1 = the rule names no field of the record (it never matches)
  std::string value;
};
std::vector<FilterRule> ParseFilters(std::string_view filters);
// True when a rule throws the record out (fields 0..12 only).
bool FilterEntry(const GameRecord& r, const std::vector<FilterRule>& rules);

// The state of one rebuild: ROM folders, their listings and the emulator configurations, each
// read at most once.
struct SearchContext {
  explicit SearchContext(std::vector<std::string> romDirs);

  std::vector<std::string> RomDirs;  // as in the settings ("\"-style text)
  int64_t EntryCount = 0;

  // Configuration of an emulator (loaded at first use).
  const EmuConfig& Config(const std::string& emulator);
  // True when ROM folder j holds the file name (compared without regard to case).
  bool FolderHolds(size_t j, std::string_view fileName);

  struct Listing {
    bool read = false;
    std::unordered_set<std::string> lowerNames;  // regular files only
  };
  std::vector<Listing> listings;
  std::unordered_map<std::string, std::unique_ptr<EmuConfig>> configs;

  // What is known about each master record, computed at its first match: its configuration
  // and the ROM folders (bit j for folder j < 64) that hold its file.
  struct RecordInfo {
    const EmuConfig* cfg = nullptr;
    uint64_t folders = 0;
    bool known = false;
  };
  std::vector<RecordInfo> info;
  // Sort keys of the master records (dense ranks): description ignoring case, and exact.
  std::vector<uint32_t> rank, exact;
  // Master record of each entry of the directory being built.
  std::vector<uint32_t> appended;
};

// Fills directory CurrentDir of lists from the master table: every term of the search string,
// then the sort by description. A directory holds at most N + 1 entries.
void SetupLists(CatalogueLists& lists, SearchContext& ctx, std::string_view search, int16_t clones,
                std::string_view filters);

// One term over the master table into directory CurrentDir (clones included / parents only).
void searchForEntries(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                      const std::vector<FilterRule>& filters);
void searchForEntriesNoClones(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                              const std::vector<FilterRule>& filters);

// The sort of a built list: by description ignoring case; every position takes the first entry
// whose description equals its own ("first copy wins"); entries without a description follow the
// sorted ones in the order they were found.
void SortByDescription(std::vector<EntryRef>& entries);

}  // namespace tv
