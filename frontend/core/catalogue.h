// The games the front end can show, in memory: the master table (the catalogue masterlist.lst,
// held only while lists are built) and the lists of every virtual directory with their headers.
//
// Each virtual directory keeps its own entries (no table of fields x catalogue x directories),
// compactly as text with field offsets (EntryList); a cached list is read when first used.
// A list ends at its first entry with an empty field 0, as the cached files have always said;
// entries are stored only up to that point.
//
// Files, all in the application folder (AppPath()): "masterlist.lst", "dirs.ini",
// "lists/<n>.lst" (one per virtual directory), "lists/favorites.lst".
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/entry_list.h"
#include "frontend/core/record_table.h"
#include "shared/record.h"
#include "shared/safe_file.h"

namespace tv {

// An empty record: what every read past the end of a list gives.
inline RecordView EmptyRecord() {
  return {};
}

// The master table: the catalogue's records as read (LF, CR, tab and double quote removed, fields
// split at "|", at most 14), kept as the catalogue's text with field offsets. Field 8 can be
// changed while lists are built; each value it takes gets a number (0 = the catalogue's own), so
// a list that took the record earlier keeps the value it took.
class MasterTable {
 public:
  // Reads lines of text until limit records or the first record with an empty field 0 (which
  // ends every scan of the table). The table keeps the text.
  void Load(std::string text, int64_t limit);
  void Load(FileText text, int64_t limit);
  void clear();
  size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }
  size_t TextSize() const { return table_.TextSize(); }     // bytes of the catalogue text read
  int64_t LineCount() const { return table_.LineCount(); }  // lines of the whole text

  std::string_view Field(size_t r, int f) const {
    if (f == kRomFolder && r < romFolderAt_.size() && romFolderAt_[r])
      return romFolders_[romFolderAt_[r] - 1];
    return table_.Field(r, f);
  }
  void SetField(size_t r, int f, std::string_view value);  // field 8 only is ever changed
  // The number of the field 8 value record r holds now, and the text of such a number.
  uint32_t RomFolderId(size_t r) const { return r < romFolderAt_.size() ? romFolderAt_[r] : 0; }
  std::string_view RomFolderText(size_t r, uint32_t id) const {
    return id ? std::string_view(romFolders_[id - 1]) : table_.Field(r, kRomFolder);
  }
  // The record as it is now, and with field 8 value number id (views valid while the table is).
  RecordView Record(size_t r) const { return Record(r, RomFolderId(r)); }
  RecordView Record(size_t r, uint32_t romFolderId) const;
  // Appends the record's line with field 8 value id, as AppendRecordLine writes it.
  void AppendLine(std::string& out, size_t r, uint32_t romFolderId) const;

 private:
  RecordTable table_;
  std::deque<std::string> romFolders_;  // field 8 values set while lists are built (never moved)
  std::vector<uint32_t> romFolderAt_;   // per row: 0 = its own value, else 1 + romFolders_ index
};

struct CatalogueLists {
  // N: lines of masterlist.lst counted by FindMasterListSize. A list holds at most N + 1 entries;
  // at most N of them are written, shown and loaded.
  int64_t N = 0;
  // D: the highest directory index the tables were dimensioned for (they grow when a rebuild
  // builds more directories than were counted).
  int D = 0;

  // The master table: records 0..N-1 of the catalogue while a rebuild runs (stored up to the
  // first record with an empty field 0, which ends every scan). Empty otherwise.
  MasterTable master;

  // Entries of every virtual directory, index = directory number (0..D or more).
  std::vector<EntryList> dirs;

  // Headers from dirs.ini, index = directory number.
  std::vector<std::string> DirLogo;
  std::vector<std::string> DirCaption;
  std::vector<int16_t> DirClones;
  std::vector<std::string> DirSearch;

  int16_t CurrentDir = 0;  // directory shown
  int16_t LastDir = 0;     // last directory found
  // The favorites directory, -1 = none (kept in frontend.ini BookKeeping as FavoriteDir).
  int FavoriteDir = -1;

  // Entry e of directory d; an empty record past the end or for an unknown directory. The view
  // is valid until the directory is cleared or rebuilt.
  RecordView Entry(int d, int64_t e) const;
  // Number of entries of directory d (0 for an unknown directory).
  int64_t Count(int d) const;
  // Count(d) > 0, without reading a list that has not been read yet.
  bool HasEntries(int d) const;
  // Makes directory d and its headers exist (grows the tables; D is raised to d when needed).
  void EnsureDir(int d);
  // Sizes every table for directories 0..d (clearing them).
  void Dimension(int d);
};

// The application's files.
std::filesystem::path MasterListPath();  // AppPath()/masterlist.lst
std::filesystem::path DirsIniPath();     // AppPath()/dirs.ini (found without regard to case)
std::filesystem::path ListsFolder();     // AppPath()/lists (found without regard to case)
std::filesystem::path ListFilePath(int d);
std::filesystem::path FavoritesFilePath();

// Lines of masterlist.lst (CR LF, LF or CR end a line; an empty last line counts); 0 when the
// file is missing. Stores N and empties the master table.
int64_t FindMasterListSize(CatalogueLists& lists);

// D from the count of "*.lst" in the lists folder and of lines of dirs.ini whose trimmed text is
// exactly "[path]"; then FindMasterListSize; then dimensions (clears) every table for 0..D.
int FindArraySizes(CatalogueLists& lists);

// The same with the catalogue already read into a table (the rebuild reads it once): N is the
// table's line count, and the table becomes the master table. uncountedLists list files of the
// folder are left out of the count (the old lists a rebuild replaces).
int FindArraySizes(CatalogueLists& lists, MasterTable table, int uncountedLists = 0);

// Reads masterlist.lst into the master table. False when the file cannot be read.
bool ReadMasterTable(CatalogueLists& lists);
void ReadMasterTable(CatalogueLists& lists, FileText masterText);

// Reads "lists/<CurrentDir>.lst" into directory CurrentDir (at most N entries, up to the first
// line with an empty field 0; the file is mapped now and split when the list is first used).
// False when the file cannot be read.
bool loadIntoArray(CatalogueLists& lists);

// The cached list files of the lists folder: every "*.lst" but favorites.lst (of any case).
std::vector<std::filesystem::path> CachedListFiles();

// Deletes every "*.lst" of the lists folder but favorites.lst (of any case). Returns the names
// that could not be deleted.
std::vector<std::string> clearArrays();

// Frees the master table.
void KillMasterlist(CatalogueLists& lists);

// Writes the entries of directory CurrentDir (at most N) to its cached list file, replacing it
// safely. Creates the lists folder when missing. False (and error set) when it cannot be written.
bool WriteLists(const CatalogueLists& lists, std::string* error = nullptr);
// Begins directory d's cached list file in batch (the rebuild's lists are made durable
// together): the caller writes its text and ends it; the file is replaced when the batch is
// committed. Creates the lists folder.
bool BeginListFile(int d, SafeFileBatch& batch, std::string* error = nullptr);

// The start-up loading of the cached lists: for d = 0, 1, ...: "lists/<d>.lst" when it exists,
// else the favorites when d is FavoriteDir, else stop. Sets LastDir to the last d loaded (0 when
// none) and leaves CurrentDir at 0.
void LoadCachedLists(CatalogueLists& lists);

// When directory 0 has no entry, every directory without entries gets one placeholder entry
// ("fnf", "No Roms Found For This List").
void AddPlaceholderEntries(CatalogueLists& lists);

}  // namespace tv
