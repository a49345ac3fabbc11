/*
 * Holds the catalogue and the per-directory game lists in memory and moves them to and from the
 * files in the application folder. A rebuild sizes the tables with FindArraySizes, reads the
 * catalogue into the master table, may change field 8 through SetField, writes each directory with
 * WriteLists or a SafeFileBatch, and frees the table with KillMasterlist. At start-up
 * LoadCachedLists maps the cached lists instead. N, set by FindMasterListSize or from the table's
 * line count, caps every list read and write. CurrentDir selects the directory that loadIntoArray
 * and WriteLists work on.
 */
#include "frontend/core/catalogue.h"

#include <algorithm>
#include <array>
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

// The error_code overload turns a failed status check into false instead of an exception.
bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Compares the last four characters without regard to case, so "7.LST" counts; names shorter than
// four characters never match.
bool EndsWithLst(const std::string& name) {
  return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".lst");
}

}  // namespace

RecordView CatalogueLists::Entry(int d, int64_t e) const {
  // Rejects a negative or unknown directory and a negative index here; an index past the end is
  // left to the EntryList.
  if (d < 0 || static_cast<size_t>(d) >= dirs.size() || e < 0) return {};
  return dirs[static_cast<size_t>(d)][static_cast<size_t>(e)];
}

bool CatalogueLists::HasEntries(int d) const {
  return d >= 0 && static_cast<size_t>(d) < dirs.size() && !dirs[static_cast<size_t>(d)].empty();
}

int64_t CatalogueLists::Count(int d) const {
  if (d < 0 || static_cast<size_t>(d) >= dirs.size()) return 0;
  return static_cast<int64_t>(dirs[static_cast<size_t>(d)].size());
}

// Grows every table to d + 1 rows and never shrinks one, so existing lists and headers survive; a
// negative d is ignored. With rows 0..3 present, d = 5 adds rows 4 and 5 and raises D to 5.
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

// Unlike EnsureDir, this discards every list and header. A negative d is clamped to 0, so at least
// one directory exists; d = 3 gives rows 0..3.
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
  table_.clear();
  // Swapping with empty containers releases their memory, not only their contents.
  std::deque<std::string>().swap(romFolders_);
  std::vector<uint32_t>().swap(romFolderAt_);
}

void MasterTable::Load(std::string text, int64_t limit) {
  Load(FileText(std::move(text)), limit);
}

void MasterTable::Load(FileText text, int64_t limit) {
  // Clearing first drops every numbered field 8 value, so ids from an earlier load cannot point
  // into the new table; each row then starts at 0, its own value.
  clear();
  table_.Load(std::move(text), limit);
  romFolderAt_.assign(table_.size(), 0);
}

void MasterTable::SetField(size_t r, int f, std::string_view value) {
  // Rows out of range and fields other than kRomFolder are ignored, as is a value equal to what
  // the row shows now.
  if (r >= size() || f != kRomFolder) return;
  if (Field(r, f) == value) return;
  // Values are kept once each and never changed: entries refer to them by number.
  uint32_t id = 0;
  // A linear search reuses the number of an equal stored value, so setting "a", "b" and then "a"
  // on three rows gives ids 1, 2 and 1.
  for (size_t i = 0; i < romFolders_.size(); ++i) {
    if (romFolders_[i] == value) {
      id = static_cast<uint32_t>(i + 1);
      break;
    }
  }
  // A new value is appended to the deque, which keeps earlier elements in place, so views of
  // earlier values stay valid. A row set back to its own catalogue text also gets a number rather
  // than 0.
  if (!id) {
    romFolders_.emplace_back(value);
    id = static_cast<uint32_t>(romFolders_.size());
  }
  romFolderAt_[r] = id;
}

RecordView MasterTable::Record(size_t r, uint32_t romFolderId) const {
  RecordView v = table_.View(r);
  // Field 8 of the stored view is overridden with the text of the given number.
  if (r < size()) v.Set(kRomFolder, RomFolderText(r, romFolderId));
  return v;
}

void MasterTable::AppendLine(std::string& out, size_t r, uint32_t romFolderId) const {
  if (r >= size()) return;
  // Only a row with all kFieldCount fields has a stored line that can be copied as it is.
  if (table_.Fields(r) == kFieldCount) {
    // The stored line is the record's line; only field 8 may differ.
    const std::string_view line = table_.Line(r);
    if (romFolderId == 0) {
      out.append(line);
    } else {
      // The field's view points into the line, so the pointer difference is its offset; the line
      // is copied around that span with the numbered value in its place.
      const std::string_view own = table_.Field(r, kRomFolder);
      const size_t at = static_cast<size_t>(own.data() - line.data());
      out.append(line.substr(0, at));
      out.append(romFolders_[romFolderId - 1]);
      out.append(line.substr(at + own.size()));
    }
  } else {
    // A row with fewer fields is rebuilt field by field, with "|" between all kFieldCount fields.
    for (int f = 0; f < kFieldCount; ++f) {
      if (f) out += '|';
      out.append(f == kRomFolder ? RomFolderText(r, romFolderId) : table_.Field(r, f));
    }
  }
  // Both paths end the line with CR LF.
  out += "\r\n";
}

int64_t FindMasterListSize(CatalogueLists& lists) {
  lists.master.clear();
  fs::path file = MasterListPath();
  // A missing or non-regular file gives 0, and a negative count from CountFileLines is taken as 0.
  lists.N = IsRegularFile(file) ? std::max<int64_t>(CountFileLines(file), 0) : 0;
  return lists.N;
}

namespace {

int CountDirectories(int uncountedLists = 0) {
  // The .lst count starts at -uncountedLists, and favorites.lst is counted like any other list.
  int lstCount = -uncountedLists;
  std::error_code ec;
  fs::path folder = ListsFolder();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EndsWithLst(it->path().filename().string()) && IsRegularFile(it->path())) ++lstCount;
  }
  int pathCount = 0;
  std::string text;
  if (ReadWholeFile(DirsIniPath(), text)) {
    ForEachLine(text, [&](std::string_view line) {
      // The match is exact after trimming, so "[Path]" is not counted.
      if (TrimView(line) == "[path]") ++pathCount;
      return true;
    });
  }
  // d is lstCount + 1 unless pathCount exceeds that, and then pathCount + 1: 5 lists and 3 paths
  // give 6, 5 lists and 8 paths give 9, and 5 lists and 6 paths stay at 6.
  int d = lstCount + 1;
  if (pathCount > d) d = pathCount + 1;
  return d;
}

}  // namespace

int FindArraySizes(CatalogueLists& lists) {
  // Counting comes first, FindMasterListSize then empties the master table, and Dimension clears
  // every list last.
  int d = CountDirectories();
  FindMasterListSize(lists);
  lists.Dimension(d);
  return d;
}

int FindArraySizes(CatalogueLists& lists, MasterTable table, int uncountedLists) {
  int d = CountDirectories(uncountedLists);
  // N is taken from the table before it is moved into the lists.
  lists.N = table.LineCount();
  lists.master = std::move(table);
  lists.Dimension(d);
  return d;
}

bool ReadMasterTable(CatalogueLists& lists) {
  FileText text;
  if (!text.Open(MasterListPath())) {
    // On failure the master table is emptied rather than left over from an earlier read.
    lists.master.clear();
    return false;
  }
  ReadMasterTable(lists, std::move(text));
  return true;
}

void ReadMasterTable(CatalogueLists& lists, FileText text) {
  // N must already be set, by FindMasterListSize or FindArraySizes, because it limits the records
  // loaded.
  lists.master.Load(std::move(text), lists.N);
}

bool loadIntoArray(CatalogueLists& lists) {
  int d = lists.CurrentDir;
  lists.EnsureDir(d);
  auto& list = lists.dirs[static_cast<size_t>(d)];
  // The list is cleared before the file is opened, so a file that cannot be opened leaves
  // directory CurrentDir empty.
  list.clear();
  FileText text;
  if (!text.Open(ListFilePath(d))) return false;
  // Defer keeps the mapped text and splits it later, capped at N entries.
  list.Defer(std::move(text), lists.N);
  return true;
}

std::vector<fs::path> CachedListFiles() {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(ListsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!EndsWithLst(name) || !IsRegularFile(it->path())) continue;
    // The favorites survive every rebuild, whatever case their name was written in.
    if (EqualsNoCase(std::string_view(name).substr(0, name.size() - 4), "favorites")) continue;
    files.push_back(it->path());
  }
  return files;
}

std::vector<std::string> clearArrays() {
  std::vector<std::string> failed;
  for (const auto& p : CachedListFiles()) {
    std::error_code rec;
    // remove returns false without an error when the file is already gone; only real errors are
    // reported.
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

namespace {

// The text of directory CurrentDir's list file (at most N entries), built in one buffer.
std::string ListText(const CatalogueLists& lists) {
  int d = lists.CurrentDir;
  // At most N entries are written, even when the list holds N + 1.
  int64_t limit = std::min<int64_t>(lists.Count(d), lists.N);
  size_t size = 0;
  // The first pass sums the field sizes plus kFieldCount + 1 bytes per entry so the buffer is
  // reserved once; it can over-count, because the second pass may stop early.
  for (int64_t e = 0; e < limit; ++e) {
    const RecordView r = lists.Entry(d, e);
    for (int f = 0; f < kFieldCount; ++f) size += r[f].size();
    size += kFieldCount + 1;
  }
  std::string text;
  text.reserve(size);
  for (int64_t e = 0; e < limit; ++e) {
    const RecordView r = lists.Entry(d, e);
    // An entry with an empty field 0 ends the list, so nothing after it is written.
    if (r[kRom].empty()) break;
    AppendRecordLine(text, r);
  }
  return text;
}

fs::path ListFileToWrite(int d) {
  std::error_code ec;
  // A failure to create the folder is ignored here; the write that follows reports it.
  fs::create_directories(ListsFolder(), ec);
  return ListFilePath(d);
}

}  // namespace

bool WriteLists(const CatalogueLists& lists, std::string* error) {
  fs::path file = ListFileToWrite(lists.CurrentDir);
  return ReplaceFileContents(file, ListText(lists), error);
}

bool BeginListFile(int d, SafeFileBatch& batch, std::string* error) {
  return batch.Begin(ListFileToWrite(d), error);
}

void LoadCachedLists(CatalogueLists& lists) {
  int d = 0;
  int last = -1;
  for (;; ++d) {
    fs::path file = ListFilePath(d);
    if (IsRegularFile(file)) {
      // loadIntoArray works on CurrentDir, so it is set to d first.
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
  // With nothing loaded, LastDir is 0, the same as after loading directory 0 alone; CurrentDir is
  // reset to 0 for the caller.
  lists.LastDir = static_cast<int16_t>(std::max(last, 0));
  lists.CurrentDir = 0;
}

void AddPlaceholderEntries(CatalogueLists& lists) {
  // Nothing happens while directory 0 has entries, even if other directories are empty.
  if (lists.HasEntries(0)) return;
  int top = std::max<int>(lists.D, lists.LastDir);
  // Every directory up to max(D, LastDir) is made to exist, so each one that is empty gets the
  // placeholder.
  lists.EnsureDir(top);
  GameRecord placeholder;
  placeholder[kRom] = "fnf";
  placeholder[kDescription] = "No Roms Found For This List";
  for (auto& list : lists.dirs) {
    if (list.empty()) list.push_back(placeholder);
  }
}

}  // namespace tv
