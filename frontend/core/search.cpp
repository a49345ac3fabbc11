#include "frontend/core/search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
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

// ASCII folding, as LowerAscii does it.
char LowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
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

bool TermMatches(const SearchTerm& t, const RecordView& r) {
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

bool FilterEntry(const RecordView& r, const std::vector<FilterRule>& rules) {
  return Filtered([&](int i) -> std::string_view { return r[i]; }, rules);
}

uint32_t NameSet::Hash(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

std::string_view NameSet::Name(uint32_t k) const {
  uint32_t begin = k ? ends_[k - 1] : 0;
  return std::string_view(names_).substr(begin, ends_[k] - begin);
}

void NameSet::Insert(std::string_view name) {
  if (names_.size() + name.size() >= UINT32_MAX) return;
  names_.append(name);
  ends_.push_back(static_cast<uint32_t>(names_.size()));
  built_ = false;
}

void NameSet::Build() const {
  size_t size = 16;
  while (size < ends_.size() * 2) size *= 2;
  slots_.assign(size, Slot{});
  count_ = 0;
  size_t mask = size - 1;
  for (uint32_t k = 0; k < ends_.size(); ++k) {
    std::string_view name = Name(k);
    uint32_t hash = Hash(name);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.name) {
        s = {hash, k + 1};
        ++count_;
        break;
      }
      if (s.hash == hash && Name(s.name - 1) == name) break;  // twice
    }
  }
  built_ = true;
}

bool NameSet::Contains(std::string_view name) const {
  return Contains(name, Hash(name));
}

bool NameSet::Contains(std::string_view name, uint32_t hash) const {
  if (!built_) Build();
  if (slots_.empty()) return false;
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.name) return false;
    if (s.hash == hash && Name(s.name - 1) == name) return true;
  }
}

size_t NameSet::size() const {
  if (!built_) Build();
  return count_;
}

SearchContext::SearchContext(std::vector<std::string> romDirs) : RomDirs(std::move(romDirs)) {
  // A settings value without any folder still has one (empty) element, as a split gives it.
  if (RomDirs.empty()) RomDirs.emplace_back();
  listings.resize(RomDirs.size());
  for (size_t j = 0; j < RomDirs.size(); ++j) folderTexts.push_back(std::to_string(j));
}

const EmuConfig& SearchContext::Config(std::string_view emulator) {
  // Catalogue records of one emulator mostly follow each other.
  if (lastConfig && emulator == lastEmulator) return *lastConfig;
  std::string key(emulator);
  auto it = configs.find(key);
  if (it == configs.end()) {
    it = configs.emplace(key, std::make_unique<EmuConfig>(LoadEmuConfig(emulator))).first;
  }
  lastEmulator = std::move(key);
  lastConfig = it->second.get();
  return *lastConfig;
}

bool SearchContext::FolderHolds(size_t j, std::string_view fileName) {
  if (j >= RomDirs.size() || fileName.empty()) return false;
  if (fileName.find_first_of("/\\") != std::string_view::npos) {
    // A name with folders in it (a "Custom" entry's full path) is looked up as a path.
    auto found = FindFileNoCase(NativePath(RomDirs[j] + std::string(fileName)));
    std::error_code ec;
    return found && fs::is_regular_file(*found, ec);
  }
  lowered.assign(fileName);
  for (char& c : lowered) c = LowerChar(c);
  return ListingHolds(j, lowered, NameSet::Hash(lowered));
}

bool SearchContext::ListingHolds(size_t j, std::string_view lowerName, uint32_t hash) {
  Listing& l = listings[j];
  if (!l.read) {
    l.read = true;
    fs::path dir = FolderPath(RomDirs[j]);
    if (DIR* d = ::opendir(dir.c_str())) {
      std::string name;
      while (dirent* e = ::readdir(d)) {
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) regular = IsRegularAt(dir, e->d_name);
        if (!regular) continue;
        name.assign(e->d_name);
        for (char& c : name) c = LowerChar(c);
        l.lowerNames.Insert(name);
      }
      ::closedir(d);
    }
  }
  return l.lowerNames.Contains(lowerName, hash);
}

namespace {

// Appends master record r to the directory being built unless it is full.
void Append(CatalogueLists& lists, SearchContext& ctx, size_t r) {
  if (static_cast<int64_t>(ctx.built.size()) >= lists.N + 1) return;
  ctx.built.push_back({static_cast<uint32_t>(r), lists.master.RomFolderId(r)});
  ctx.EntryCount = static_cast<int64_t>(ctx.built.size());
}

// Field 8 of master record r; entries that took the record earlier keep their value.
void SetRomFolder(CatalogueLists& lists, size_t r, std::string_view value) {
  lists.master.SetField(r, kRomFolder, value);
}

constexpr size_t kMaskedFolders = 32;

const SearchContext::RecordInfo& Info(CatalogueLists& lists, SearchContext& ctx, size_t r) {
  SearchContext::RecordInfo& info = ctx.info[r];
  if (!info.known) {
    info.known = true;
    info.cfg = &ctx.Config(lists.master.Field(r, kEmulator));
    if (!info.cfg->RomsOnCd) {
      std::string_view rom = lists.master.Field(r, kRom);
      const std::string& ext = info.cfg->Extension;
      size_t folders = std::min(ctx.RomDirs.size(), kMaskedFolders);
      if (rom.find_first_of("/\\") != std::string_view::npos ||
          ext.find_first_of("/\\") != std::string_view::npos) {
        std::string file = std::string(rom) + ext;
        for (size_t j = 0; j < folders; ++j) {
          if (ctx.FolderHolds(j, file)) info.folders |= uint32_t{1} << j;
        }
      } else if (!rom.empty() || !ext.empty()) {
        // The name lower-cased once for every folder's listing.
        std::string& name = ctx.lowered;
        name.assign(rom);
        name.append(ext);
        for (char& c : name) c = LowerChar(c);
        uint32_t hash = NameSet::Hash(name);
        for (size_t j = 0; j < folders; ++j) {
          if (ctx.ListingHolds(j, name, hash)) info.folders |= uint32_t{1} << j;
        }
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

// Per-record facts every search needs, worked out once per master table.
void Prepare(const CatalogueLists& lists, SearchContext& ctx) {
  const MasterTable& master = lists.master;
  if (ctx.info.size() != master.size()) ctx.info.assign(master.size(), {});
  if (ctx.parent.size() != master.size()) {
    ctx.parent.resize(master.size());
    for (size_t r = 0; r < master.size(); ++r) {
      ctx.parent[r] = master.Field(r, kCloneOf) == master.Field(r, kRom);
    }
  }
}

// True when f begins with the folded text (f at least as long), ignoring case.
bool FoldedStartsWith(std::string_view f, std::string_view folded) {
  for (size_t i = 0; i < folded.size(); ++i) {
    if (LowerChar(f[i]) != folded[i]) return false;
  }
  return true;
}

// One term over the master table: match tells whether a record's field fits.
template <typename Match>
void Scan(CatalogueLists& lists, SearchContext& ctx, int field,
          const std::vector<FilterRule>& filters, bool parentsOnly, const Match& match) {
  const MasterTable& master = lists.master;
  auto fields = [&](size_t r) { return [&master, r](int f) { return master.Field(r, f); }; };
  for (size_t r = 0; r < master.size(); ++r) {
    if (parentsOnly && !ctx.parent[r]) continue;
    if (!match(master.Field(r, field))) continue;
    bool custom = master.Field(r, kEmulator) == "Custom";
    std::string_view where;  // "CD" or the first ROM folder holding the file
    if (!custom) {
      const auto& info = Info(lists, ctx, r);
      if (info.cfg->RomsOnCd) {
        where = "CD";
      } else {
        size_t j = 0;
        while (j < ctx.RomDirs.size() && !InFolder(lists, ctx, r, j)) ++j;
        if (j == ctx.RomDirs.size()) continue;  // not present
        where = ctx.folderTexts[j];
      }
    }
    if (Filtered(fields(r), filters)) continue;
    if (!custom && master.Field(r, kRomFolder).empty()) SetRomFolder(lists, r, where);
    Append(lists, ctx, r);
  }
}

void Search(CatalogueLists& lists, SearchContext& ctx, const SearchTerm& term,
            const std::vector<FilterRule>& filters, bool parentsOnly) {
  Prepare(lists, ctx);
  const MasterTable& master = lists.master;
  if (term.field == kRomFolder) {
    // The ROM folder term: every record whose ROM lies in folder k; no filters, no exceptions.
    double k = Val(term.value);
    bool valid = k >= 0 && k < static_cast<double>(ctx.RomDirs.size());
    size_t folder = valid ? static_cast<size_t>(k) : 0;
    for (size_t r = 0; r < master.size(); ++r) {
      if (parentsOnly && !ctx.parent[r]) continue;
      bool onCd = Info(lists, ctx, r).cfg->RomsOnCd;
      if (!onCd && !(valid && InFolder(lists, ctx, r, folder))) continue;
      SetRomFolder(lists, r, onCd ? std::string_view("CD") : ctx.folderTexts[folder]);
      Append(lists, ctx, r);
    }
    return;
  }
  if (term.field < 0) return;
  // The value's comparison chosen once per term, with the value folded once.
  std::string folded = term.match == TermMatch::kPrefix ? term.text : term.value;
  for (char& c : folded) c = LowerChar(c);
  switch (term.match) {
    case TermMatch::kAll:
      Scan(lists, ctx, term.field, filters, parentsOnly, [](std::string_view) { return true; });
      break;
    case TermMatch::kExact:
      Scan(lists, ctx, term.field, filters, parentsOnly, [&](std::string_view f) {
        return f.size() == folded.size() && FoldedStartsWith(f, folded);
      });
      break;
    case TermMatch::kPrefix:
      Scan(lists, ctx, term.field, filters, parentsOnly, [&](std::string_view f) {
        return f.size() >= folded.size() && FoldedStartsWith(f, folded);
      });
      break;
    case TermMatch::kContains:
      Scan(lists, ctx, term.field, filters, parentsOnly,
           [&](std::string_view f) { return ValueMatches(term, f); });
      break;
  }
}

// Dense ranks of the master records' descriptions ignoring case: equal descriptions share a
// rank, ranks follow the order of the folded text.
void RankDescriptions(const CatalogueLists& lists, SearchContext& ctx) {
  const MasterTable& master = lists.master;
  const size_t n = master.size();
  auto desc = [&](uint32_t i) { return master.Field(i, kDescription); };
  // Equal descriptions (ignoring case) form one group, numbered in order of first appearance;
  // ctx.rank holds each record's group until the groups are ranked.
  std::vector<uint32_t> firsts;  // the first record of every group
  std::vector<uint32_t> hashes;  // of every group
  ctx.rank.assign(n, 0);
  // Within a group, the spellings (exact descriptions) each have a first record; they are
  // chained from the group's first record.
  ctx.sameAs.assign(n, 0);
  std::vector<uint32_t> nextSpelling(n, UINT32_MAX);
  {
    size_t size = 16;
    while (size * 7 < n * 10) size *= 2;   // at most 70 % full
    std::vector<uint32_t> slots(size, 0);  // 1 + group, 0 = empty
    size_t mask = size - 1;
    for (size_t i = 0; i < n; ++i) {
      std::string_view d = desc(static_cast<uint32_t>(i));
      uint32_t hash = 2166136261u;  // FNV-1a of the folded text
      for (char c : d) hash = (hash ^ static_cast<unsigned char>(LowerChar(c))) * 16777619u;
      for (size_t k = hash & mask;; k = (k + 1) & mask) {
        uint32_t slot = slots[k];
        if (!slot) {
          firsts.push_back(static_cast<uint32_t>(i));
          hashes.push_back(hash);
          slots[k] = static_cast<uint32_t>(firsts.size());
          ctx.rank[i] = static_cast<uint32_t>(firsts.size() - 1);
          ctx.sameAs[i] = static_cast<uint32_t>(i);
          break;
        }
        if (hashes[slot - 1] == hash && EqualsNoCase(desc(firsts[slot - 1]), d)) {
          ctx.rank[i] = slot - 1;
          uint32_t v = firsts[slot - 1];
          while (desc(v) != d && nextSpelling[v] != UINT32_MAX) v = nextSpelling[v];
          if (desc(v) == d) {
            ctx.sameAs[i] = v;
          } else {
            nextSpelling[v] = static_cast<uint32_t>(i);
            ctx.sameAs[i] = static_cast<uint32_t>(i);
          }
          break;
        }
      }
    }
  }
  // The first eight folded bytes as a number decide most comparisons (a shorter text is padded
  // with zero bytes; texts that then tie are compared in full).
  struct Key {
    uint64_t head;
    uint32_t group;
  };
  std::vector<Key> keys(firsts.size());
  for (size_t g = 0; g < firsts.size(); ++g) {
    std::string_view d = desc(firsts[g]);
    uint64_t head = 0;
    for (size_t b = 0; b < 8; ++b) {
      head = (head << 8) | (b < d.size() ? static_cast<unsigned char>(LowerChar(d[b])) : 0u);
    }
    keys[g] = {head, static_cast<uint32_t>(g)};
  }
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.head != b.head) return a.head < b.head;
    return CompareNoCase(desc(firsts[a.group]), desc(firsts[b.group])) < 0;
  });
  std::vector<uint32_t> rankOf(firsts.size());
  for (size_t k = 0; k < keys.size(); ++k) rankOf[keys[k].group] = static_cast<uint32_t>(k);
  for (uint32_t& r : ctx.rank) r = rankOf[r];
}

// SortByDescription for the list being built, with the ranks as keys.
void SortBuiltList(CatalogueLists& lists, SearchContext& ctx) {
  const MasterTable& master = lists.master;
  if (ctx.rank.size() != master.size()) RankDescriptions(lists, ctx);
  auto& built = ctx.built;
  std::vector<uint64_t> order;  // rank, then position: a stable order
  std::vector<SearchContext::BuiltEntry> blank;
  order.reserve(built.size());
  for (size_t p = 0; p < built.size(); ++p) {
    if (master.Field(built[p].row, kDescription).empty()) {
      blank.push_back(built[p]);
    } else {
      order.push_back(uint64_t{ctx.rank[built[p].row]} << 32 | p);
    }
  }
  std::sort(order.begin(), order.end());
  std::vector<SearchContext::BuiltEntry> sorted;
  sorted.reserve(built.size());
  // Within a group of equal descriptions (ignoring case) the entries keep their order, so the
  // first one with the same exact description is the first copy.
  std::vector<uint32_t> firsts;  // positions of the first copies in the group
  for (size_t g = 0; g < order.size();) {
    size_t end = g + 1;
    while (end < order.size() && (order[end] >> 32) == (order[g] >> 32)) ++end;
    if (end == g + 1) {
      sorted.push_back(built[static_cast<uint32_t>(order[g])]);
      g = end;
      continue;
    }
    firsts.clear();
    for (size_t k = g; k < end; ++k) {
      uint32_t p = static_cast<uint32_t>(order[k]);
      uint32_t same = ctx.sameAs[built[p].row];
      uint32_t first = p;
      for (uint32_t f : firsts) {
        if (ctx.sameAs[built[f].row] == same) {
          first = f;
          break;
        }
      }
      if (first == p) firsts.push_back(p);
      sorted.push_back(built[first]);
    }
    g = end;
  }
  for (const auto& e : blank) sorted.push_back(e);
  built = std::move(sorted);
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

void SortByDescription(std::vector<GameRecord>& entries) {
  std::vector<size_t> order;
  std::vector<GameRecord> blank;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i][kDescription].empty()) {
      blank.push_back(entries[i]);
    } else {
      order.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return CompareNoCase(entries[a][kDescription], entries[b][kDescription]) < 0;
  });
  // Every position takes the first entry whose description equals its own: a game found by two
  // terms is listed twice, both times as its first copy.
  std::unordered_map<std::string_view, size_t> first;
  first.reserve(order.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    first.emplace(entries[i][kDescription], i);
  }
  std::vector<GameRecord> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(entries[first[entries[i][kDescription]]]);
  for (auto& e : blank) sorted.push_back(std::move(e));
  entries = std::move(sorted);
}

void SetupLists(CatalogueLists& lists, SearchContext& ctx, std::string_view search, int16_t clones,
                std::string_view filters) {
  lists.EnsureDir(lists.CurrentDir);
  auto& entries = lists.dirs[static_cast<size_t>(lists.CurrentDir)];
  entries.clear();
  ctx.EntryCount = 0;
  ctx.built.clear();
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
  if (ctx.keepEntries) {
    for (const auto& e : ctx.built) entries.push_back(lists.master.Record(e.row, e.romFolder));
  }
}

size_t AppendBuiltList(const CatalogueLists& lists, const SearchContext& ctx, std::string& out,
                       size_t from, size_t maxBytes) {
  size_t limit = static_cast<size_t>(std::clamp<int64_t>(lists.N, 0, INT64_MAX));
  limit = std::min(limit, ctx.built.size());
  size_t k = from;
  for (; k < limit && out.size() < maxBytes; ++k) {
    lists.master.AppendLine(out, ctx.built[k].row, ctx.built[k].romFolder);
  }
  return k < limit ? k : ctx.built.size();
}

}  // namespace tv
