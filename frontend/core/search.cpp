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

namespace {

bool ValueMatches(const SearchTerm& t, std::string_view f) {
  switch (t.match) {
    case TermMatch::kAll:
      return true;
    case TermMatch::kPrefix:
      return StartsWithNoCase(f, t.text);
    case TermMatch::kContains:
      return t.text.empty() ? !f.empty() : f.find(t.text) != std::string_view::npos;
    case TermMatch::kExact:
      return EqualsNoCase(f, t.value);
  }
  return false;
}

template <typename Get>
bool Filtered(const Get& field, const std::vector<FilterRule>& rules) {
  for (const FilterRule& rule : rules) {
    if (rule.field < 0) continue;
    std::string_view f = field(rule.field);
    std::string_view v = rule.value;
    bool hit;
    if (v.empty() || v.front() != '*') {
      hit = EqualsNoCase(f, v);
    } else if (v.size() >= 2 && v.back() == '*') {
      hit = FindNoCase(f, v.substr(1, v.size() - 2)) != std::string_view::npos;
    } else {
      hit = StartsWithNoCase(f, v.substr(1));
    }
    if (hit) return true;
  }
  return false;
}

}  // namespace

bool TermMatches(const SearchTerm& t, const GameRecord& r) {
  return t.field >= 0 && ValueMatches(t, r[t.field]);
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
  return Filtered([&](int i) -> std::string_view { return r[i]; }, rules);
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
  list.push_back(lists.master.Record(r));
  ctx.appended.push_back(static_cast<uint32_t>(r));
  ctx.EntryCount = static_cast<int64_t>(list.size());
}

// Field 8 of master record r; the record is copied first when a list already holds it, so that
// lists keep the values they were built with.
void SetRomFolder(CatalogueLists& lists, size_t r, std::string value) {
  lists.master.SetField(r, kRomFolder, std::move(value));
}

constexpr size_t kMaskedFolders = 64;

const SearchContext::RecordInfo& Info(CatalogueLists& lists, SearchContext& ctx, size_t r) {
  SearchContext::RecordInfo& info = ctx.info[r];
  if (!info.known) {
    info.known = true;
    info.cfg = &ctx.Config(std::string(lists.master.Field(r, kEmulator)));
    if (!info.cfg->RomsOnCd) {
      std::string file = std::string(lists.master.Field(r, kRom)) + info.cfg->Extension;
      for (size_t j = 0; j < ctx.RomDirs.size() && j < kMaskedFolders; ++j) {
        if (ctx.FolderHolds(j, file)) info.folders |= uint64_t{1} << j;
      }
    }
  }
  return info;
}

bool InFolder(CatalogueLists& lists, SearchContext& ctx, size_t r, size_t j) {
  const auto& info = Info(lists, ctx, r);
  if (j < kMaskedFolders) return (info.folders >> j) & 1;
  return ctx.FolderHolds(j, std::string(lists.master.Field(r, kRom)) + info.cfg->Extension);
}

void Search(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
            const std::vector<FilterRule>& filters, bool parentsOnly) {
  lists.EnsureDir(lists.CurrentDir);
  if (ctx.info.size() != lists.master.size()) ctx.info.assign(lists.master.size(), {});
  if (term.field == kRomFolder) {
    // The ROM folder term: every record whose ROM lies in folder k; no filters, no exceptions.
    double k = Val(term.value);
    bool valid = k >= 0 && k < static_cast<double>(ctx.RomDirs.size());
    size_t folder = valid ? static_cast<size_t>(k) : 0;
    for (size_t r = 0; r < lists.master.size(); ++r) {
      if (parentsOnly && lists.master.Field(r, kCloneOf) != lists.master.Field(r, kRom)) continue;
      bool onCd = Info(lists, ctx, r).cfg->RomsOnCd;
      if (!onCd && !(valid && InFolder(lists, ctx, r, folder))) continue;
      SetRomFolder(lists, r, onCd ? "CD" : std::to_string(folder));
      Append(lists, ctx, r);
    }
    return;
  }
  if (term.field < 0) return;
  const MasterTable& master = lists.master;
  auto field = [&](size_t r) { return [&master, r](int f) { return master.Field(r, f); }; };
  for (size_t r = 0; r < master.size(); ++r) {
    if (parentsOnly && master.Field(r, kCloneOf) != master.Field(r, kRom)) continue;
    if (!ValueMatches(term, master.Field(r, term.field))) continue;
    bool custom = master.Field(r, kEmulator) == "Custom";
    std::string where;  // "CD" or the first ROM folder holding the file
    if (!custom) {
      const auto& info = Info(lists, ctx, r);
      if (info.cfg->RomsOnCd) {
        where = "CD";
      } else {
        size_t j = 0;
        while (j < ctx.RomDirs.size() && !InFolder(lists, ctx, r, j)) ++j;
        if (j == ctx.RomDirs.size()) continue;  // not present
        where = std::to_string(j);
      }
    }
    if (Filtered(field(r), filters)) continue;
    if (!custom && master.Field(r, kRomFolder).empty()) SetRomFolder(lists, r, std::move(where));
    Append(lists, ctx, r);
  }
}

// Dense ranks of the master records' descriptions, ignoring case and exact.
void RankDescriptions(const CatalogueLists& lists, SearchContext& ctx) {
  size_t n = lists.master.size();
  std::vector<std::string> folded(n);
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    folded[i] = LowerAscii(lists.master.Field(i, kDescription));
    order[i] = static_cast<uint32_t>(i);
  }
  auto desc = [&](uint32_t i) { return lists.master.Field(i, kDescription); };
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (int c = folded[a].compare(folded[b])) return c < 0;
    return desc(a) < desc(b);
  });
  ctx.rank.assign(n, 0);
  ctx.exact.assign(n, 0);
  uint32_t rank = 0, exact = 0;
  for (size_t k = 0; k < n; ++k) {
    if (k > 0) {
      if (folded[order[k]] != folded[order[k - 1]]) {
        ++rank;
        ++exact;
      } else if (desc(order[k]) != desc(order[k - 1])) {
        ++exact;
      }
    }
    ctx.rank[order[k]] = rank;
    ctx.exact[order[k]] = exact;
  }
}

// SortByDescription for a list built from the master table, with the ranks as keys.
void SortBuiltList(CatalogueLists& lists, SearchContext& ctx) {
  auto& entries = lists.dirs[static_cast<size_t>(lists.CurrentDir)];
  if (ctx.appended.size() != entries.size()) {
    SortByDescription(entries);
    return;
  }
  if (ctx.rank.size() != lists.master.size()) RankDescriptions(lists, ctx);
  std::vector<uint32_t> order;
  std::vector<EntryRef> blank;
  order.reserve(entries.size());
  for (size_t p = 0; p < entries.size(); ++p) {
    if ((*entries[p])[kDescription].empty()) {
      blank.push_back(entries[p]);
    } else {
      order.push_back(static_cast<uint32_t>(p));
    }
  }
  const auto& idx = ctx.appended;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return ctx.rank[idx[a]] < ctx.rank[idx[b]]; });
  std::vector<EntryRef> sorted;
  sorted.reserve(entries.size());
  // Within a group of equal descriptions (ignoring case) the entries keep their order, so the
  // first one with the same exact description is the first copy.
  std::vector<std::pair<uint32_t, uint32_t>> firsts;  // exact id, position
  for (size_t g = 0; g < order.size();) {
    size_t end = g + 1;
    while (end < order.size() && ctx.rank[idx[order[end]]] == ctx.rank[idx[order[g]]]) ++end;
    firsts.clear();
    for (size_t k = g; k < end; ++k) {
      uint32_t id = ctx.exact[idx[order[k]]];
      uint32_t first = order[k];
      for (const auto& f : firsts) {
        if (f.first == id) {
          first = f.second;
          break;
        }
      }
      if (first == order[k]) firsts.emplace_back(id, first);
      sorted.push_back(entries[first]);
    }
    g = end;
  }
  for (auto& e : blank) sorted.push_back(std::move(e));
  entries = std::move(sorted);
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
  ctx.appended.clear();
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
  SortBuiltList(lists, ctx);
}

}  // namespace tv
