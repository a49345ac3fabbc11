#include "frontend/core/catalogue.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  file_ = FileText();
  textSize_ = 0;
  lines_ = 0;
  std::string().swap(cleaned_);
  std::vector<Row>().swap(rows_);
  std::vector<LongRow>().swap(longRows_);
  std::vector<std::string>().swap(romFolders_);
  std::vector<uint32_t>().swap(romFolderAt_);
  std::vector<EntryRef>().swap(made_);
}

namespace {

// How the master table's reader treats each character.
enum CharClass : uint8_t { kPlain, kBar, kDropped, kLineEnd };

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> c{};
  c['|'] = kBar;
  c['\t'] = kDropped;
  c['"'] = kDropped;
  c['\r'] = kLineEnd;
  c['\n'] = kLineEnd;
  return c;
}
constexpr std::array<uint8_t, 256> kCharClass = MakeCharClasses();

// Field boundaries of one clean line: begin of each field, end of the last one read.
struct Bounds {
  size_t begin[kFieldCount];
  size_t end;
  int fields;
};

// The fields of a line without removed characters; offsets relative to the line.
Bounds SplitLine(std::string_view line) {
  Bounds b{};
  b.fields = 1;
  b.begin[0] = 0;
  size_t p = 0;
  for (;;) {
    size_t bar = line.find('|', p);
    if (bar == std::string_view::npos) {
      b.end = line.size();
      return b;
    }
    if (b.fields == kFieldCount) {
      b.end = bar;  // parts beyond the fourteenth field are dropped
      return b;
    }
    p = bar + 1;
    b.begin[b.fields++] = p;
  }
}

}  // namespace

void MasterTable::Load(std::string text, int64_t limit) {
  clear();
  file_ = FileText(std::move(text));
  Parse(limit);
}

void MasterTable::Load(FileText text, int64_t limit) {
  clear();
  file_ = std::move(text);
  Parse(limit);
}

void MasterTable::Parse(int64_t limit) {
  // Offsets are 32-bit, the cleaned lines' after the text's: a catalogue is far below 2 GiB.
  const std::string_view text = file_.view().substr(0, INT32_MAX - 1);
  textSize_ = text.size();
  const char* s = text.data();
  const size_t n = text.size();
  // Room for lines of 32 bytes on average (a catalogue's are longer); pages never written
  // cost nothing.
  if (limit > 0) rows_.reserve(static_cast<size_t>(std::min<int64_t>(limit, n / 32 + 64)));
  size_t pos = 0;
  while (pos < n && static_cast<int64_t>(rows_.size()) < limit) {
    // The line, its field separators, and whether it holds characters to remove.
    size_t end = pos;
    bool dirty = false;
    Bounds b{};
    b.fields = 1;
    b.end = SIZE_MAX;
    auto bar = [&](size_t at) {
      if (b.fields < kFieldCount) {
        b.begin[b.fields++] = at - pos + 1;
      } else if (b.end == SIZE_MAX) {
        b.end = at - pos;  // parts beyond the fourteenth field are dropped
      }
    };
    bool ended = false;
#ifdef __SSE2__
    // Sixteen characters at a time: masks of the separators, the line ends and the characters
    // to remove.
    const __m128i kBars = _mm_set1_epi8('|'), kCr = _mm_set1_epi8('\r'), kLf = _mm_set1_epi8('\n'),
                  kTab = _mm_set1_epi8('\t'), kQuote = _mm_set1_epi8('"');
    while (end + 16 <= n) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + end));
      auto bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, kBars)));
      auto ends = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, kCr), _mm_cmpeq_epi8(v, kLf))));
      auto drops = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, kTab), _mm_cmpeq_epi8(v, kQuote))));
      unsigned before = 0xFFFF;  // the characters before the line end
      if (ends) before = (1u << __builtin_ctz(ends)) - 1;
      if (drops & before) dirty = true;
      for (bars &= before; bars; bars &= bars - 1)
        bar(end + static_cast<size_t>(__builtin_ctz(bars)));
      if (ends) {
        end += static_cast<size_t>(__builtin_ctz(ends));
        ended = true;
        break;
      }
      end += 16;
    }
#endif
    for (; !ended && end < n; ++end) {
      uint8_t k = kCharClass[static_cast<unsigned char>(s[end])];
      if (k == kPlain) continue;
      if (k == kLineEnd) break;
      if (k == kDropped) {
        dirty = true;
      } else {
        bar(end);
      }
    }
    std::string_view line = text.substr(pos, end - pos);
    if (b.end == SIZE_MAX) b.end = line.size();
    size_t start = pos;
    if (dirty) {
      if (cleaned_.size() >= static_cast<size_t>(INT32_MAX)) break;
      start = n + cleaned_.size();
      for (char c : line) {
        if (kCharClass[static_cast<unsigned char>(c)] == kPlain || c == '|') cleaned_ += c;
      }
      line = std::string_view(cleaned_).substr(start - n);
      b = SplitLine(line);
    }
    size_t romLength = (b.fields > 1 ? b.begin[1] - 1 : b.end) - b.begin[0];
    if (romLength == 0) break;  // an empty field 0 ends the table
    Row row{};
    if (b.end < UINT8_MAX) {
      row.start = static_cast<uint32_t>(start);
      for (int f = 0; f < b.fields; ++f) row.begin[f] = static_cast<uint8_t>(b.begin[f]);
      row.end = static_cast<uint8_t>(b.end);
      row.fields = static_cast<uint8_t>(b.fields);
    } else {
      LongRow lr{};
      lr.start = static_cast<uint32_t>(start);
      for (int f = 0; f < b.fields; ++f) lr.begin[f] = static_cast<uint32_t>(b.begin[f]);
      lr.end = static_cast<uint32_t>(b.end);
      lr.fields = static_cast<uint8_t>(b.fields);
      row.start = static_cast<uint32_t>(longRows_.size());
      row.fields = kLong;
      longRows_.push_back(lr);
    }
    rows_.push_back(row);
    // Past the line end: CR LF, LF or a lone CR.
    pos = end;
    if (pos < n) pos += (s[pos] == '\r' && pos + 1 < n && s[pos + 1] == '\n') ? 2 : 1;
  }
  // Every line read made a row; the lines after the stop are counted as well.
  lines_ = static_cast<int64_t>(rows_.size()) + CountLines(text.substr(std::min(pos, n)));
  romFolderAt_.assign(rows_.size(), 0);
  made_.clear();  // sized when the first record is made
}

std::string_view MasterTable::Line(size_t r) const {
  const Row& row = rows_[r];
  uint32_t start = row.fields == kLong ? longRows_[row.start].start : row.start;
  uint32_t end = row.fields == kLong ? longRows_[row.start].end : row.end;
  if (start < textSize_) return Text().substr(start, end);
  return std::string_view(cleaned_).substr(start - textSize_, end);
}

std::string_view MasterTable::Stored(size_t r, int f) const {
  const Row& row = rows_[r];
  size_t begin, end;
  int fields;
  if (row.fields == kLong) {
    const LongRow& lr = longRows_[row.start];
    fields = lr.fields;
    if (f >= fields) return {};
    begin = lr.begin[f];
    end = f + 1 < fields ? lr.begin[f + 1] - 1 : lr.end;
  } else {
    fields = row.fields;
    if (f >= fields) return {};
    begin = row.begin[f];
    end = f + 1 < fields ? row.begin[f + 1] - 1 : row.end;
  }
  return Line(r).substr(begin, end - begin);
}

void MasterTable::SetField(size_t r, int f, std::string_view value) {
  if (r >= rows_.size() || f != kRomFolder) return;
  if (Field(r, f) == value) return;
  // Values are kept once each and never changed: entries refer to them by number.
  uint32_t id = 0;
  for (size_t i = 0; i < romFolders_.size(); ++i) {
    if (romFolders_[i] == value) {
      id = static_cast<uint32_t>(i + 1);
      break;
    }
  }
  if (!id) {
    romFolders_.emplace_back(value);
    id = static_cast<uint32_t>(romFolders_.size());
  }
  romFolderAt_[r] = id;
  if (r < made_.size()) made_[r].reset();
}

EntryRef MasterTable::Record(size_t r) {
  if (r >= rows_.size()) return nullptr;
  if (made_.size() != rows_.size()) made_.resize(rows_.size());
  if (!made_[r]) made_[r] = Make(r, romFolderAt_[r]);
  return made_[r];
}

EntryRef MasterTable::Record(size_t r, uint32_t romFolderId) {
  if (r >= rows_.size()) return nullptr;
  if (romFolderId == romFolderAt_[r]) return Record(r);
  return Make(r, romFolderId);
}

EntryRef MasterTable::Make(size_t r, uint32_t romFolderId) const {
  auto rec = std::make_shared<GameRecord>();
  for (int f = 0; f < kFieldCount; ++f) (*rec)[f].assign(Stored(r, f));
  (*rec)[kRomFolder].assign(RomFolderText(r, romFolderId));
  return rec;
}

void MasterTable::AppendLine(std::string& out, size_t r, uint32_t romFolderId) const {
  if (r >= rows_.size()) return;
  const Row& row = rows_[r];
  if (row.fields == kFieldCount) {
    // The stored line is the record's line; only field 8 may differ.
    std::string_view line = Line(r);
    if (romFolderId == 0) {
      out.append(line);
    } else {
      out.append(line.substr(0, row.begin[kRomFolder]));
      out.append(romFolders_[romFolderId - 1]);
      out.append(line.substr(row.begin[kRomFolder + 1] - 1));
    }
  } else {
    for (int f = 0; f < kFieldCount; ++f) {
      if (f) out += '|';
      out.append(f == kRomFolder ? RomFolderText(r, romFolderId) : Stored(r, f));
    }
  }
  out += "\r\n";
}

int64_t FindMasterListSize(CatalogueLists& lists) {
  lists.master.clear();
  std::string text;
  fs::path file = MasterListPath();
  lists.N = IsRegularFile(file) && ReadWholeFile(file, text) ? CountLines(text) : 0;
  return lists.N;
}

namespace {

int CountDirectories(int uncountedLists = 0) {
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

int FindArraySizes(CatalogueLists& lists, MasterTable table, int uncountedLists) {
  int d = CountDirectories(uncountedLists);
  lists.N = table.LineCount();
  lists.master = std::move(table);
  lists.Dimension(d);
  return d;
}

bool ReadMasterTable(CatalogueLists& lists) {
  FileText text;
  if (!text.Open(MasterListPath())) {
    lists.master.clear();
    return false;
  }
  ReadMasterTable(lists, std::move(text));
  return true;
}

void ReadMasterTable(CatalogueLists& lists, FileText text) {
  lists.master.Load(std::move(text), lists.N);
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
  int64_t limit = std::min<int64_t>(lists.Count(d), lists.N);
  size_t size = 0;
  for (int64_t e = 0; e < limit; ++e) {
    const GameRecord& r = lists.Entry(d, e);
    for (int f = 0; f < kFieldCount; ++f) size += r[f].size();
    size += kFieldCount + 1;
  }
  std::string text;
  text.reserve(size);
  for (int64_t e = 0; e < limit; ++e) {
    const GameRecord& r = lists.Entry(d, e);
    if (r[kRom].empty()) break;
    AppendRecordLine(text, r);
  }
  return text;
}

fs::path ListFileToWrite(int d) {
  std::error_code ec;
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
