// Favorites: adding, deleting, the file and the marks.
#include "frontend/core/favorites.h"

#include <gtest/gtest.h>

#include "frontend/core/vdirs.h"
#include "shared/text.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// Builds a record with the ROM name, a description of "Game " plus that name, and an optional
// favorite mark in field 13.
GameRecord Rec(std::string rom, std::string fav = "") {
  GameRecord r;
  r[kRom] = rom;
  r[kDescription] = "Game " + rom;
  r[kFavorite] = std::move(fav);
  return r;
}

class FavoritesTest : public ::testing::Test {
 protected:
  // Directory 0 holds a, b (marked "F") and c. Favorites go to directory 1, which Dimension(1)
  // provides.
  void SetUp() override {
    lists_.N = 10;
    lists_.Dimension(1);
    lists_.dirs[0] = {Rec("a"), Rec("b", "F"), Rec("c")};
    lists_.FavoriteDir = 1;
  }
  // Joins the ROM names of directory d in order, for example "bbc".
  std::string Roms(int d) const {
    std::string out;
    for (int64_t e = 0; e < lists_.Count(d); ++e) out += lists_.Entry(d, e)[kRom];
    return out;
  }
  TempApp app_;
  CatalogueLists lists_;
};

TEST_F(FavoritesTest, AddingTwiceGivesTwoEntriesAndSavesAtOnce) {
  // The argument is the selected index in directory 0's list, so 1 copies "b" with its mark.
  // Adding it again is not refused.
  EXPECT_EQ(AddToFav(lists_, 1), FavResult::kDone);
  EXPECT_EQ(AddToFav(lists_, 1), FavResult::kDone);
  EXPECT_EQ(AddToFav(lists_, 2), FavResult::kDone);
  EXPECT_EQ(Roms(1), "bbc");
  // The file is rewritten after each add: two copies of b, then c with an empty field 13.
  EXPECT_EQ(app_.Read("lists/favorites.lst"),
            "b|Game b||||||||||||F\r\nb|Game b||||||||||||F\r\nc|Game c||||||||||||\r\n");
  CatalogueLists again;
  again.N = 10;
  // Loading the file into another slot, 4, gives the same three records.
  LoadFavList(again, 4);
  EXPECT_EQ(again.Count(4), 3);
  EXPECT_EQ(again.Entry(4, 0), lists_.Entry(1, 0));
}

TEST_F(FavoritesTest, NoFavoritesDirectoryOrAFullListDoesNothing) {
  lists_.FavoriteDir = -1;
  // With no favorites directory, nothing is added and no file is created.
  EXPECT_EQ(AddToFav(lists_, 0), FavResult::kNoFavoritesDir);
  EXPECT_FALSE(app_.Exists("lists/favorites.lst"));
  lists_.FavoriteDir = 1;
  lists_.N = 3;  // the favorites hold at most N - 1 entries
  EXPECT_EQ(AddToFav(lists_, 0), FavResult::kDone);
  EXPECT_EQ(AddToFav(lists_, 0), FavResult::kDone);
  // With N at 3 the third add is refused, leaving two entries.
  EXPECT_EQ(AddToFav(lists_, 0), FavResult::kFull);
  EXPECT_EQ(lists_.Count(1), 2);
}

TEST_F(FavoritesTest, DeletingMovesTheRestUp) {
  lists_.dirs[1] = {Rec("x"), Rec("y"), Rec("z")};
  struct Case {
    int selected;
    std::string left;
  } cases[] = {{1, "xz"}, {1, "x"}, {0, ""}};  // the middle, the last, the only one
  for (const auto& c : cases) {
    // Deleting the selected index shifts the later entries up by one.
    EXPECT_EQ(DeleteFromFav(lists_, c.selected), FavResult::kDone);
    EXPECT_EQ(Roms(1), c.left);
    // Saved at once: the file holds what is left (and stays, empty, after the last one).
    ASSERT_TRUE(app_.Exists("lists/favorites.lst"));
    std::string onDisk;
    // The ROM name is the text before the first bar of each non-empty line.
    for (const std::string& line : Split(app_.Read("lists/favorites.lst"), '\n'))
      if (!line.empty()) onDisk += line.substr(0, line.find('|'));
    EXPECT_EQ(onDisk, c.left);
  }
  lists_.CurrentDir = 1;
  // With the list empty, populateList reports no games and a delete finds nothing selected.
  EXPECT_TRUE(populateList(lists_, {}).noGames);
  EXPECT_EQ(DeleteFromFav(lists_, 0), FavResult::kNothingSelected);
}

TEST_F(FavoritesTest, BlankLinesAreSkippedAndAMissingFileGivesAnEmptyList) {
  // With no favorites file yet, the list comes out empty.
  LoadFavList(lists_, 1);
  EXPECT_EQ(lists_.Count(1), 0);
  app_.Write("lists/favorites.lst", "a|A\r\n\r\n   \r\nb|B\r\n");
  // The blank and all-space lines in between are skipped.
  LoadFavList(lists_, 1);
  EXPECT_EQ(Roms(1), "ab");
}

TEST_F(FavoritesTest, MarksFollowTheVisibleSlots) {
  lists_.CurrentDir = 0;
  // Five slots, highlight in slot 2, entry 1 selected: slots show entries -1..3.
  EXPECT_EQ(GetFavUrl(lists_, 1, 5, 2), (std::vector<std::string>{"", "", "F", "", ""}));
  // With the highlight in slot 0 and entry 0 selected, the slots show entries 0, 1 and 2.
  EXPECT_EQ(GetFavUrl(lists_, 0, 3, 0), (std::vector<std::string>{"", "F", ""}));
}

}  // namespace
}  // namespace tv
