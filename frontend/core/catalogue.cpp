#include "frontend/core/catalogue.h"

#include <algorithm>
#include <system_error>

#include "frontend/core/favorites.h"
#include "frontend/core/list_files.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// The file below the application folder, found without regard to case; the exact name when it
// does not exist (so that it can be created).
fs::path AppFile(std::string_view name) {
  fs::path exact = fs::path(AppPath()) / std::string(name);
  if (auto found = FindFileNoCase(exact)) return *found;
  return exact;
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool EndsWithLst(const std::string& name) {
  return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".lst");
}

}  // namespace

const GameRecord& EmptyRecord() {
  static const GameRecord empty;
  return empty;
}

const GameRecord& CatalogueLists::Entry(int d, int64_t e) const {
  if (d < 0 || static_cast<size_t>(d) >= dirs.size() || e < 0) return EmptyRecord();
  const auto& list = dirs[static_cast<size_t>(d)];
  if (static_cast<size_t>(e) >= list.size() || !list[static_cast<size_t>(e)]) return EmptyRecord();
  return *list[static_cast<size_t>(e)];
}

int64_t CatalogueLists::Count(int d) const {
  if (d < 0 || static_cast<size_t>(d) >= dirs.size()) return 0;
  return static_cast<int64_t>(dirs[static_cast<size_t>(d)].size());
}

void CatalogueLists::EnsureDir(int d) {
  if (d < 0) return;
  size_t need = static_cast<size_t>(d) + 1;
  if (dirs.size() < need) dirs.resize(need);
  if (DirLogo.size() < need) DirLogo.resize(need);
  if (DirCaption.size() < need) DirCaption.resize(need);
  if (DirClones.size() < need) DirClones.resize(need);
  if (DirSearch.size() < need) DirSearch.resize(need);
  if (D < d) D = d;
}

void CatalogueLists::Dimension(int d) {
  if (d < 0) d = 0;
  D = d;
  size_t n = static_cast<size_t>(d) + 1;
  dirs.assign(n, {});
  DirLogo.assign(n, {});
  DirCaption.assign(n, {});
  DirClones.assign(n, 0);
  DirSearch.assign(n, {});
}

fs::path MasterListPath() {
  return AppFile("masterlist.lst");
}
fs::path DirsIniPath() {
  return AppFile("dirs.ini");
}
fs::path ListsFolder() {
  return AppFile("lists");
}

fs::path ListFilePath(int d) {
  fs::path exact = ListsFolder() / (std::to_string(d) + ".lst");
  if (auto found = FindFileNoCase(exact)) return *found;
  return exact;
}

fs::path FavoritesFilePath() {
  fs::path exact = ListsFolder() / "favorites.lst";
  if (auto found = FindFileNoCase(exact)) return *found;
  return exact;
}

void MasterTable::clear() {
  std::string().swap(text_);
  std::vector<Row>().swap(rows_);
  std::vector<std::string>().swap(changed_);
  std::vector<uint32_t>().swap(changedAt_);
  std::vector<EntryRef>().swap(made_);
}

void MasterTable::Load(std::string_view text, int64_t limit) {
  clear();
  // Offsets are 32-bit: a catalogue is far below 4 GB.
  if (text.size() >= UINT32_MAX) text = text.substr(0, UINT32_MAX - 1);
  text_.reserve(text.size());
  rows_.reserve(static_cast<size_t>(std::clamp<int64_t>(limit, 0, CountLines(text))));
  ForEachLine(text, [&](std::string_view line) {
    if (static_cast<int64_t>(rows_.size()) >= limit) return false;
    Row row{};
    uint32_t begin = static_cast<uint32_t>(text_.size());
    for (char c : line) {
      if (c != '\n' && c != '\r' && c != '\t' && c != '"') text_ += c;
    }
    uint32_t end = static_cast<uint32_t>(text_.size());
    uint32_t p = begin;
    for (int f = 0; f < kFieldCount; ++f) {
      uint32_t q = p;
      while (q < end && text_[q] != '|') ++q;
      row.start[f] = p;
      row.length[f] = q - p;
      if (q >= end) {
        for (int g = f + 1; g < kFieldCount; ++g) row.start[g] = end;
        break;
      }
      p = q + 1;
    }
    if (row.length[kRom] == 0) {
      text_.resize(begin);
      return false;  // an empty field 0 ends the table
    }
    rows_.push_back(row);
    return true;
  });
  text_.shrink_to_fit();
  changedAt_.assign(rows_.size(), 0);
  made_.assign(rows_.size(), nullptr);
}

std::string_view MasterTable::Field(size_t r, int f) const {
  if (r >= rows_.size() || f < 0 || f >= kFieldCount) return {};
  if (f == kRomFolder && changedAt_[r]) return changed_[changedAt_[r] - 1];
  const Row& row = rows_[r];
  return std::string_view(text_).substr(row.start[f], row.length[f]);
}

void MasterTable::SetField(size_t r, int f, std::string value) {
  if (r >= rows_.size() || f != kRomFolder) return;
  if (Field(r, f) == value) return;
  if (changedAt_[r]) {
    changed_[changedAt_[r] - 1] = std::move(value);
  } else {
    changed_.push_back(std::move(value));
    changedAt_[r] = static_cast<uint32_t>(changed_.size());
  }
  made_[r].reset();
}

EntryRef MasterTable::Record(size_t r) {
  if (r >= rows_.size()) return nullptr;
  if (!made_[r]) {
    auto rec = std::make_shared<GameRecord>();
    for (int f = 0; f < kFieldCount; ++f) (*rec)[f] = std::string(Field(r, f));
    made_[r] = std::move(rec);
  }
  return made_[r];
}

int64_t FindMasterListSize(CatalogueLists& lists) {
  lists.master.clear();
  std::string text;
  fs::path file = MasterListPath();
  lists.N = IsRegularFile(file) && ReadWholeFile(file, text) ? CountLines(text) : 0;
  return lists.N;
}

namespace {

int CountDirectories() {
  int lstCount = 0;
  std::error_code ec;
  fs::path folder = ListsFolder();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EndsWithLst(it->path().filename().string()) && IsRegularFile(it->path())) ++lstCount;
  }
  int pathCount = 0;
  std::string text;
  if (ReadWholeFile(DirsIniPath(), text)) {
    ForEachLine(text, [&](std::string_view line) {
      if (TrimView(line) == "[path]") ++pathCount;
      return true;
    });
  }
  int d = lstCount + 1;
  if (pathCount > d) d = pathCount + 1;
  return d;
}

}  // namespace

int FindArraySizes(CatalogueLists& lists) {
  int d = CountDirectories();
  FindMasterListSize(lists);
  lists.Dimension(d);
  return d;
}

int FindArraySizes(CatalogueLists& lists, std::string_view masterText) {
  int d = CountDirectories();
  KillMasterlist(lists);
  lists.N = CountLines(masterText);
  lists.Dimension(d);
  return d;
}

bool ReadMasterTable(CatalogueLists& lists) {
  std::string text;
  if (!ReadWholeFile(MasterListPath(), text)) {
    lists.master.clear();
    return false;
  }
  ReadMasterTable(lists, text);
  return true;
}

void ReadMasterTable(CatalogueLists& lists, std::string_view text) {
  lists.master.Load(text, lists.N);
}

bool loadIntoArray(CatalogueLists& lists) {
  int d = lists.CurrentDir;
  lists.EnsureDir(d);
  auto& list = lists.dirs[static_cast<size_t>(d)];
  list.clear();
  std::string text;
  if (!ReadWholeFile(ListFilePath(d), text)) return false;
  ForEachLine(text, [&](std::string_view line) {
    if (static_cast<int64_t>(list.size()) >= lists.N) return false;
    auto rec = std::make_shared<const GameRecord>(ParseRecordLine(line));
    if ((*rec)[kRom].empty()) return false;
    list.push_back(std::move(rec));
    return true;
  });
  return true;
}

std::vector<std::string> clearArrays() {
  std::vector<std::string> failed;
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(ListsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!EndsWithLst(name) || !IsRegularFile(it->path())) continue;
    // The favorites survive every rebuild, whatever case their name was written in.
    if (EqualsNoCase(std::string_view(name).substr(0, name.size() - 4), "favorites")) continue;
    doomed.push_back(it->path());
  }
  for (const auto& p : doomed) {
    std::error_code rec;
    if (!fs::remove(p, rec) && rec) {
      failed.push_back(p.string());
      Log("cannot delete " + p.string() + ": " + rec.message());
    }
  }
  return failed;
}

void KillMasterlist(CatalogueLists& lists) {
  lists.master.clear();
}

bool WriteLists(const CatalogueLists& lists, std::string* error) {
  int d = lists.CurrentDir;
  std::error_code ec;
  fs::path folder = ListsFolder();
  fs::create_directories(folder, ec);
  std::string text;
  int64_t limit = std::min<int64_t>(lists.Count(d), lists.N);
  for (int64_t e = 0; e < limit; ++e) {
    const GameRecord& r = lists.Entry(d, e);
    if (r[kRom].empty()) break;
    AppendRecordLine(text, r);
  }
  return ReplaceFileContents(ListFilePath(d), text, error);
}

void LoadCachedLists(CatalogueLists& lists) {
  int d = 0;
  int last = -1;
  for (;; ++d) {
    fs::path file = ListFilePath(d);
    if (IsRegularFile(file)) {
      lists.CurrentDir = static_cast<int16_t>(d);
      loadIntoArray(lists);
    } else if (d == lists.FavoriteDir) {
      lists.EnsureDir(d);
      LoadFavList(lists, d);
    } else {
      break;
    }
    last = d;
    if (d >= 32767) break;  // CurrentDir is a 16-bit number
  }
  lists.LastDir = static_cast<int16_t>(std::max(last, 0));
  lists.CurrentDir = 0;
}

void AddPlaceholderEntries(CatalogueLists& lists) {
  if (lists.Count(0) > 0) return;
  int top = std::max<int>(lists.D, lists.LastDir);
  lists.EnsureDir(top);
  auto placeholder = std::make_shared<GameRecord>();
  (*placeholder)[kRom] = "fnf";
  (*placeholder)[kDescription] = "No Roms Found For This List";
  EntryRef ref = placeholder;
  for (auto& list : lists.dirs) {
    if (list.empty()) list.push_back(ref);
  }
}

}  // namespace tv
