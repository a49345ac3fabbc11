/*
 * Keeps the favorites directory of CatalogueLists in step with its list file. AddToFav and
 * DeleteFromFav change the list in memory first, then call SaveFavs. SaveFavs rewrites the whole
 * file from the list, up to the first entry with an empty ROM name. LoadFavList reads the file
 * back into a directory, and GetFavUrl reads the favorite marks of the current directory's visible
 * slots.
 */
#include "frontend/core/favorites.h"

#include <system_error>

#include "frontend/core/list_files.h"
#include "shared/log.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

bool ValidDir(const CatalogueLists& lists, int d) {
  return d >= 0 && static_cast<size_t>(d) < lists.dirs.size();
}

}  // namespace

FavResult AddToFav(CatalogueLists& lists, int selected) {
  int fav = lists.FavoriteDir;
  if (fav < 0) return FavResult::kNoFavoritesDir;
  lists.EnsureDir(fav);
  auto& list = lists.dirs[static_cast<size_t>(fav)];
  // The favorites hold at most N - 1 entries (the last row of the table is never filled).
  if (static_cast<int64_t>(list.size()) >= lists.N - 1) return FavResult::kFull;
  const RecordView entry = lists.Entry(lists.CurrentDir, selected);
  if (entry[kRom].empty()) return FavResult::kNothingSelected;
  // The entry is appended before saving, so on kSaveFailed it stays in memory though the file
  // lacks it.
  list.push_back(entry);
  std::string error;
  if (!SaveFavs(lists, &error)) {
    Log("cannot save favorites: " + error);
    return FavResult::kSaveFailed;
  }
  return FavResult::kDone;
}

FavResult DeleteFromFav(CatalogueLists& lists, int selected) {
  int fav = lists.FavoriteDir;
  if (!ValidDir(lists, fav)) return FavResult::kNoFavoritesDir;
  auto& list = lists.dirs[static_cast<size_t>(fav)];
  if (selected < 0 || static_cast<size_t>(selected) >= list.size()) {
    return FavResult::kNothingSelected;
  }
  list.erase(static_cast<size_t>(selected));
  std::string error;
  if (!SaveFavs(lists, &error)) {
    Log("cannot save favorites: " + error);
    return FavResult::kSaveFailed;
  }
  return FavResult::kDone;
}

bool SaveFavs(const CatalogueLists& lists, std::string* error) {
  std::string text;
  int fav = lists.FavoriteDir;
  for (int64_t e = 0; e < lists.Count(fav); ++e) {
    const RecordView r = lists.Entry(fav, e);
    if (r[kRom].empty()) break;
    AppendRecordLine(text, r);
  }
  std::error_code ec;
  // A creation error is ignored here; any real problem shows up as ReplaceFileContents failing.
  fs::create_directories(ListsFolder(), ec);
  return ReplaceFileContents(FavoritesFilePath(), text, error);
}

void LoadFavList(CatalogueLists& lists, int d) {
  if (d < 0) return;
  lists.EnsureDir(d);
  auto& list = lists.dirs[static_cast<size_t>(d)];
  list.clear();
  fs::path file = FavoritesFilePath();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  std::string text;
  if (!ReadWholeFile(file, text)) {
    Log("cannot read " + file.string());
    return;
  }
  ForEachLine(text, [&](std::string_view line) {
    if (TrimView(line).empty()) return true;  // blank lines are skipped, not an end
    // Loading stops at N entries, one more than AddToFav lets the list reach.
    if (static_cast<int64_t>(list.size()) >= lists.N) return false;
    const GameRecord rec = ParseRecordLineRaw(line);
    if (rec[kRom].empty()) return false;  // an empty ROM name ends every list
    list.push_back(rec);
    return true;
  });
}

std::vector<std::string> GetFavUrl(const CatalogueLists& lists, int selected, int slots,
                                   int highlightedSlot) {
  std::vector<std::string> marks(static_cast<size_t>(std::max(slots, 0)));
  for (int i = 0; i < slots; ++i) {
    // Example: selected 10 with highlightedSlot 3 puts entry 7 in slot 0 and entry 10 in slot 3.
    int64_t e = static_cast<int64_t>(selected) + (i - highlightedSlot);
    if (lists.Entry(lists.CurrentDir, e)[kFavorite] == "F") marks[static_cast<size_t>(i)] = "F";
  }
  return marks;
}

}  // namespace tv
