#include "frontend/core/search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "frontend/core/vdirs.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// A field number written in a rule: a whole number 0..13, else none.
int FieldNumber(std::string_view text) {
  auto n = Whole(text);
  if (!n || *n < 0 || *n >= kFieldCount) return -1;
  return *n;
}

// The folder of a ROM folder value; an empty value means the application folder.
fs::path FolderPath(const std::string& dir) {
  if (TrimView(dir).empty()) return fs::path(AppPath());
  fs::path p = NativePath(dir);
  if (auto found = FindFileNoCase(p)) return *found;
  return p;
}

bool IsRegularAt(const fs::path& dir, const char* name) {
  struct stat st {};
  return ::stat((dir / name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

SearchTerm ParseSearchTerm(std::string_view term) {
  SearchTerm t;
  size_t eq = term.find('=');
  if (eq == std::string_view::npos) return t;
  t.field = FieldNumber(term.substr(0, eq));
  t.value = Trim(SplitElement1(term, '='));
  const std::string& v = t.value;
  bool starts = !v.empty() && v.front() == '*';
  bool ends = !v.empty() && v.back() == '*';
  if (v == "*.*") {
    t.match = TermMatch::kAll;
  } else if (ends && !starts) {
    t.match = TermMatch::kPrefix;
    t.text = v.substr(0, v.size() - 1);
  } else if (starts && ends) {
    t.match = TermMatch::kContains;
    t.text = v.size() >= 2 ? v.substr(1, v.size() - 2) : std::string();
  } else {
    t.match = TermMatch::kExact;  // a value that only starts with "*" is compared as it is
  }
  return t;
}

bool TermMatches(const SearchTerm& t, const GameRecord& r) {
  if (t.field < 0) return false;
  const std::string& f = r[t.field];
  switch (t.match) {
    case TermMatch::kAll:
      return true;
    case TermMatch::kPrefix:
      return StartsWithNoCase(f, t.text);
    case TermMatch::kContains:
      return t.text.empty() ? !f.empty() : f.find(t.text) != std::string::npos;
    case TermMatch::kExact:
      return EqualsNoCase(f, t.value);
  }
  return false;
}

std::vector<FilterRule> ParseFilters(std::string_view filters) {
  std::vector<FilterRule> rules;
  if (TrimView(filters).empty()) return rules;
  for (std::string_view rule : SplitView(filters, ';')) {
    rule = TrimView(rule);
    size_t eq = rule.find('=');
    if (eq == std::string_view::npos) continue;  // not a rule
    FilterRule f;
    f.field = FieldNumber(rule.substr(0, eq));
    if (f.field > kDriverSource) f.field = -1;  // field 13 is not part of the record text
    f.value = Trim(SplitElement1(rule, '='));
    rules.push_back(std::move(f));
  }
  return rules;
}

bool FilterEntry(const GameRecord& r, const std::vector<FilterRule>& rules) {
  for (const FilterRule& rule : rules) {
    if (rule.field < 0) continue;
    const std::string& f = r[rule.field];
    const std::string& v = rule.value;
    bool hit;
    if (v.empty() || v.front() != '*') {
      hit = EqualsNoCase(f, v);
    } else if (v.size() >= 2 && v.back() == '*') {
      hit = FindNoCase(f, std::string_view(v).substr(1, v.size() - 2)) != std::string::npos;
    } else {
      hit = StartsWithNoCase(f, std::string_view(v).substr(1));
    }
    if (hit) return true;
  }
  return false;
}

SearchContext::SearchContext(std::vector<std::string> romDirs) : RomDirs(std::move(romDirs)) {
  // A settings value without any folder still has one (empty) element, as a split gives it.
  if (RomDirs.empty()) RomDirs.emplace_back();
  listings.resize(RomDirs.size());
}

const EmuConfig& SearchContext::Config(const std::string& emulator) {
  auto it = configs.find(emulator);
  if (it == configs.end()) {
    it = configs.emplace(emulator, std::make_unique<EmuConfig>(LoadEmuConfig(emulator))).first;
  }
  return *it->second;
}

bool SearchContext::FolderHolds(size_t j, std::string_view fileName) {
  if (j >= RomDirs.size() || fileName.empty()) return false;
  if (fileName.find_first_of("/\\") != std::string_view::npos) {
    // A name with folders in it (a "Custom" entry's full path) is looked up as a path.
    auto found = FindFileNoCase(NativePath(RomDirs[j] + std::string(fileName)));
    std::error_code ec;
    return found && fs::is_regular_file(*found, ec);
  }
  Listing& l = listings[j];
  if (!l.read) {
    l.read = true;
    fs::path dir = FolderPath(RomDirs[j]);
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) regular = IsRegularAt(dir, e->d_name);
        if (regular) l.lowerNames.insert(LowerAscii(e->d_name));
      }
      ::closedir(d);
    }
  }
  return l.lowerNames.count(LowerAscii(fileName)) > 0;
}

namespace {

// Appends master record r to directory CurrentDir unless the directory is full.
void Append(CatalogueLists& lists, SearchContext& ctx, size_t r) {
  auto& list = lists.dirs[static_cast<size_t>(lists.CurrentDir)];
  if (static_cast<int64_t>(list.size()) >= lists.N + 1) return;
  list.push_back(lists.master[r]);
  ctx.EntryCount = static_cast<int64_t>(list.size());
}

// Field 8 of master record r; the record is copied first when a list already holds it, so that
// lists keep the values they were built with.
void SetRomFolder(CatalogueLists& lists, size_t r, std::string value) {
  auto& rec = lists.master[r];
  if ((*rec)[kRomFolder] == value) return;
  if (rec.use_count() > 1) rec = std::make_shared<GameRecord>(*rec);
  (*rec)[kRomFolder] = std::move(value);
}

void Search(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
            const std::vector<FilterRule>& filters, bool parentsOnly) {
  lists.EnsureDir(lists.CurrentDir);
  if (ctx.presence.size() != lists.master.size()) {
    ctx.presence.assign(lists.master.size(), SearchContext::kUnknown);
  }
  if (term.field == kRomFolder) {
    // The ROM folder term: every record whose ROM lies in folder k; no filters, no exceptions.
    double k = Val(term.value);
    bool valid = k >= 0 && k < static_cast<double>(ctx.RomDirs.size());
    size_t folder = valid ? static_cast<size_t>(k) : 0;
    for (size_t r = 0; r < lists.master.size(); ++r) {
      const GameRecord& rec = *lists.master[r];
      const EmuConfig& cfg = ctx.Config(rec[kEmulator]);
      bool present = cfg.RomsOnCd || (valid && ctx.FolderHolds(folder, rec[kRom] + cfg.Extension));
      if (!present || (parentsOnly && rec[kCloneOf] != rec[kRom])) continue;
      SetRomFolder(lists, r, cfg.RomsOnCd ? "CD" : std::to_string(folder));
      Append(lists, ctx, r);
    }
    return;
  }
  for (size_t r = 0; r < lists.master.size(); ++r) {
    const GameRecord& rec = *lists.master[r];
    if (parentsOnly && rec[kCloneOf] != rec[kRom]) continue;
    if (!TermMatches(term, rec)) continue;
    bool custom = rec[kEmulator] == "Custom";
    int32_t& where = ctx.presence[r];
    if (!custom && where == SearchContext::kUnknown) {
      const EmuConfig& cfg = ctx.Config(rec[kEmulator]);
      where = SearchContext::kAbsent;
      if (cfg.RomsOnCd) {
        where = SearchContext::kOnCd;
      } else {
        std::string file = rec[kRom] + cfg.Extension;
        for (size_t j = 0; j < ctx.RomDirs.size(); ++j) {
          if (ctx.FolderHolds(j, file)) {
            where = static_cast<int32_t>(j);
            break;
          }
        }
      }
    }
    if (!custom && where == SearchContext::kAbsent) continue;
    if (FilterEntry(rec, filters)) continue;
    if (!custom && rec[kRomFolder].empty()) {
      SetRomFolder(lists, r, where == SearchContext::kOnCd ? "CD" : std::to_string(where));
    }
    Append(lists, ctx, r);
  }
}

}  // namespace

void searchForEntries(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                      const std::vector<FilterRule>& filters) {
  Search(lists, ctx, term, filters, false);
}

void searchForEntriesNoClones(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
                              const std::vector<FilterRule>& filters) {
  Search(lists, ctx, term, filters, true);
}

void SortByDescription(std::vector<EntryRef>& entries) {
  std::vector<size_t> order;
  std::vector<EntryRef> blank;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if ((*entries[i])[kDescription].empty()) {
      blank.push_back(entries[i]);
    } else {
      order.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return CompareNoCase((*entries[a])[kDescription], (*entries[b])[kDescription]) < 0;
  });
  // Every position takes the first entry whose description equals its own: a game found by two
  // terms is listed twice, both times as its first copy.
  std::unordered_map<std::string_view, size_t> first;
  first.reserve(order.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    first.emplace((*entries[i])[kDescription], i);
  }
  std::vector<EntryRef> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(entries[first[(*entries[i])[kDescription]]]);
  for (auto& e : blank) sorted.push_back(std::move(e));
  entries = std::move(sorted);
}

void SetupLists(CatalogueLists& lists, SearchContext& ctx, std::string_view search, int16_t clones,
                std::string_view filters) {
  lists.EnsureDir(lists.CurrentDir);
  lists.dirs[static_cast<size_t>(lists.CurrentDir)].clear();
  ctx.EntryCount = 0;
  std::vector<FilterRule> rules = ParseFilters(filters);
  const std::vector<FilterRule> none;
  for (std::string_view term : SplitView(search, ';')) {
    SearchTerm t = ParseSearchTerm(term);
    if (clones == 1) {
      searchForEntries(lists, ctx, t, rules);
    } else if (term.find('*') == std::string_view::npos &&
               (term.substr(0, 2) == "1=" || term.substr(0, 1) == "0")) {
      // An exact description or a ROM name always lists clones too, unfiltered.
      searchForEntries(lists, ctx, t, none);
    } else {
      searchForEntriesNoClones(lists, ctx, t, rules);
    }
  }
  SortByDescription(lists.dirs[static_cast<size_t>(lists.CurrentDir)]);
}

}  // namespace tv
