// The favorites: a virtual directory kept by hand in "lists/favorites.lst", which no rebuild
// deletes. Entries stay in the order they were added.
#pragma once

#include <string>
#include <vector>

#include "frontend/core/catalogue.h"

namespace tv {

inline constexpr std::string_view kAddingToFavorites = "Adding Game to Favorites";

enum class FavResult {
  kDone,
  kNoFavoritesDir,   // FavoriteDir is -1 or names no directory: nothing done
  kFull,             // the favorites hold N - 1 entries already: nothing done
  kNothingSelected,  // the selected position holds no entry
  kSaveFailed,       // the list changed in memory but favorites.lst could not be written
};

// Appends entry `selected` of CurrentDir to the favorites (a game already there is added again)
// and saves them. The caller shows kAddingToFavorites (and starts the status timer) when the
// result is not kNoFavoritesDir / kFull.
FavResult AddToFav(CatalogueLists& lists, int selected);

// Removes entry `selected` of the favorites directory and saves; the caller then refills the
// visible list (populateList) and marks the artwork stale.
FavResult DeleteFromFav(CatalogueLists& lists, int selected);

// Writes the favorites directory to lists/favorites.lst (safely). False when it cannot.
bool SaveFavs(const CatalogueLists& lists, std::string* error = nullptr);

// Reads lists/favorites.lst into directory d (blank lines skipped, nothing removed from a line,
// at most N entries). Nothing happens when the file is missing.
void LoadFavList(CatalogueLists& lists, int d);

// FavMarks: for each visible slot 0..slots-1, "F" when the entry shown there (selected +
// slot - highlightedSlot) has "F" in field 13, else "".
std::vector<std::string> GetFavUrl(const CatalogueLists& lists, int selected, int slots,
                                   int highlightedSlot);

}  // namespace tv
