#include "frontend/core/list_view.h"

#include <gtest/gtest.h>

#include <fstream>

#include "frontend/core/render_input.h"
#include "frontend/renderer/renderer.h"
#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;
using testing::Game;

TEST(ListIndex, Paging) {
  struct Case {
    int index, count, centre, next, prev;
  } cases[] = {
      {10, 100, 5, 20, 0},  {92, 100, 5, 99, 82}, {7, 100, 5, 17, 0},
      {50, 100, 5, 60, 40}, {89, 100, 5, 99, 79}, {90, 100, 5, 99, 80},
      {91, 100, 5, 99, 81}, {0, 1, 5, 0, 0},      {3, 100, 0, 3, 3},  // a single slot pages by
                                                                      // nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextPageIndex(c.index, c.count, c.centre), c.next) << c.index;
    EXPECT_EQ(PrevPageIndex(c.index, c.count, c.centre), c.prev) << c.index;
  }
}

TEST(ListIndex, LetterJumps) {
  const std::vector<std::string> names = {"Alpha", "Apple", "beta", "Bravo", "Charlie"};
  // Next from the anchor's group lands on the first entry of the next letter (case folded).
  EXPECT_EQ(NextLetterIndex(names, 0, 0), 2);
  EXPECT_EQ(NextLetterIndex(names, 2, 2), 4);
  EXPECT_EQ(NextLetterIndex(names, 4, 4), 4);  // last entry: stays
  // Back lands on the last entry of the previous group.
  EXPECT_EQ(PreviousLetterIndex(names, 4, 4), 3);
  EXPECT_EQ(PreviousLetterIndex(names, 3, 3), 1);
  EXPECT_EQ(PreviousLetterIndex(names, 1, 1), 0);
  // The comparison is with the anchor, not the selection: selection moved to Apple by a single
  // step, anchor still on Alpha.
  EXPECT_EQ(NextLetterIndex(names, 1, 0), 2);
  // Anchor on Charlie, selection moved up to Apple: forward finds nothing after "C".
  EXPECT_EQ(NextLetterIndex(names, 1, 4), 4);
  EXPECT_EQ(NextLetterIndex({}, -1, 0), -1);
}

TEST(ListIndex, SingleMovesAndLoopList) {
  struct Case {
    bool down;
    int index, count;
    bool loop;
    bool moved;
    int to;
    const char* dir;
  } cases[] = {
      {true, 4, 5, false, false, 4, ""},    {true, 4, 5, true, true, 0, ""},
      {false, 0, 5, false, false, 0, ""},   {false, 0, 5, true, true, 4, ""},
      {true, 1, 5, false, true, 2, "Down"}, {false, 1, 5, true, true, 0, "Up"},
      {true, -1, 0, true, false, -1, ""},  // an empty list never moves
  };
  for (const auto& c : cases) {
    MoveResult r =
        c.down ? MoveDownIndex(c.index, c.count, c.loop) : MoveUpIndex(c.index, c.count, c.loop);
    EXPECT_EQ(r.moved, c.moved) << c.index << (c.down ? " down" : " up");
    EXPECT_EQ(r.index, c.to);
    if (r.moved) {
      EXPECT_EQ(r.scrollDirection, c.dir);
    }
  }
}

TEST(ListIndex, TruncationAndDimming) {
  EXPECT_EQ(TruncatedName("Pac-Man (Midway)"), "Pac-Man ");
  EXPECT_EQ(TruncatedName("(Bootleg) Pac-Man"), "(Bootleg) Pac-Man");
  EXPECT_EQ(TruncatedName("  (x)"), "  (x)");
  EXPECT_EQ(TruncatedName("Galaga"), "Galaga");
  EXPECT_EQ(DimColour(0xFFFFFF, 0.125), 0x1F1F1F);
  EXPECT_EQ(DimColour(0x0A141E, 0.5), 0x050A0F);
}

class ListWindow : public AppFixture {};

TEST_F(ListWindow, TextSlotsShowTruncatedNamesAndFavoriteMarks) {
  std::vector<GameRecord> games = {Game("pacman", "Pac-Man (Midway)"), Game("galaga", "Galaga"),
                                   Game("dkong", "Donkey Kong (US)")};
  games[1][kFavorite] = "F";
  games[2][kFavorite] = "F";
  SetSlots(5);
  SetList(games);
  EXPECT_EQ(Caption(0), "");
  EXPECT_EQ(Caption(1), "");
  EXPECT_EQ(Caption(2), "Pac-Man ");
  EXPECT_EQ(Caption(3), "*Galaga*");
  EXPECT_EQ(Caption(4), "*Donkey Kong *");
  EXPECT_EQ(app.model.list.slots[3].text2, "F");
  app.settings.TruncateNames = false;
  app.ListIndex = 2;
  app.hooks.RefreshList();
  EXPECT_EQ(Caption(0), "Pac-Man (Midway)");
  EXPECT_EQ(Caption(2), "*Donkey Kong (US)*");
  EXPECT_EQ(Caption(3), "");
}

TEST_F(ListWindow, LoopListAtBothEnds) {
  SetNames(Numbered(4));
  int sounds = 0;
  input->commands.PlayMoveSound = [&] { ++sounds; };
  // Without LoopList, up at the top and down at the bottom do nothing and make no sound.
  Hold(38, 65 * 3);
  EXPECT_EQ(app.ListIndex, 0);
  EXPECT_EQ(sounds, 0);
  app.ListIndex = 3;
  Hold(40, 65 * 3);
  EXPECT_EQ(app.ListIndex, 3);
  EXPECT_EQ(sounds, 0);
  app.settings.LoopList = true;
  Hold(40, 65);
  EXPECT_EQ(app.ListIndex, 0);
  EXPECT_EQ(input->nav.scrollDirection, "");
  Hold(38, 65);
  EXPECT_EQ(app.ListIndex, 3);
  EXPECT_EQ(Caption(5), "Game 3");
  EXPECT_EQ(sounds, 2);
}

TEST_F(ListWindow, LetterJumpsThroughTheKeys) {
  SetNames({"Alpha", "Apple", "Beta", "Bravo", "Charlie"});
  app.bindings.keys[SuiNextLet] = 76;
  app.bindings.keys[SuiPrevLet] = 75;
  std::vector<std::string> seen;
  for (int code : {76, 76, 75}) {
    Hold(code, 45);
    seen.push_back(app.List1.items[app.ListIndex]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Beta", "Charlie", "Bravo"}));
  // Single steps leave the anchor where the last jump put it.
  Hold(38, 65 * 2);  // two steps up from Bravo: Apple
  EXPECT_EQ(app.ListIndex, 1);
  EXPECT_EQ(input->nav.letterAnchor, 3);
  Hold(76, 45);
  EXPECT_EQ(app.List1.items[app.ListIndex], "Charlie");  // compared with Bravo, not Apple
}

TEST_F(ListWindow, PathStepsWrapAndRefillTheList) {
  SetNames({"Zero A", "Zero B"}, 0);
  SetNames({"One"}, 1);
  SetNames({"Two"}, 2);
  app.lists.CurrentDir = 2;
  gNextPath(app);
  EXPECT_EQ(app.lists.CurrentDir, 0);
  EXPECT_EQ(Caption(5), "Zero A");
  EXPECT_TRUE(app.model.artworkStale);
  gPrevPath(app);
  EXPECT_EQ(app.lists.CurrentDir, 2);
  EXPECT_EQ(Caption(5), "Two");
}

TEST_F(ListWindow, ClicksOnSlotsAndTheLightGun) {
  SetNames(Numbered(50));
  app.ListIndex = 20;
  app.hooks.RefreshList();
  // Image slot 2 of 11 (centre 5): back three entries.
  input->ImageSlotClicked(2);
  EXPECT_EQ(app.ListIndex, 17);
  input->TextLabelClicked(7);
  EXPECT_EQ(app.ListIndex, 19);
  EXPECT_EQ(app.settings.tempLi, 19);

  int launches = 0;
  input->commands.RunEmu = [&] { ++launches; };
  app.bindings.Lightgun = true;
  app.model.UnitsPerPixel = 15;
  // Slots are 300 units (20 px) high: slot 5 spans pixels 100..120, edges included.
  input->WindowClicked(10, 120);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(app.ListIndex, 19);
  input->WindowClicked(10, 161);  // slot 8
  EXPECT_EQ(app.ListIndex, 22);
  EXPECT_EQ(app.model.bullet.rect, (Rect{10 * 15 - 250, 161 * 15 - 250, 500, 500}));
  input->WindowClicked(5000, 5000);  // off the list
  EXPECT_EQ(app.ListIndex, 22);
}

// The bullet mark as the renderer draws it: bullet.png of "default images" in the mark's
// rectangle, in pixels; nothing while it waits out of view.
std::vector<DrawOp> BulletOps(App& app) {
  Renderer renderer(RenderInputOf(app));
  std::vector<DrawOp> found;
  for (const DrawOp& op : renderer.BuildFrame())
    if (op.kind == DrawOp::kQuad && std::filesystem::path(op.file).filename() == "bullet.png")
      found.push_back(op);
  return found;
}

TEST_F(ListWindow, BulletMarkStaysAtEachShotForThreeSecondsThenLeavesTheWindow) {
  SetNames(Numbered(50));
  app.bindings.Lightgun = true;
  app.model.UnitsPerPixel = 15;
  app.model.windowWidth = 12000;
  app.model.windowHeight = 9000;
  EXPECT_TRUE(BulletOps(app).empty());

  input->WindowClicked(400, 300);
  EXPECT_TRUE(app.model.bullet.placed);
  EXPECT_EQ(app.model.bullet.rect, (Rect{400 * 15 - 250, 300 * 15 - 250, 500, 500}));
  auto ops = BulletOps(app);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].rect.x, 383);  // (6000 - 250) / 15, rounded
  EXPECT_EQ(ops[0].rect.y, 283);
  EXPECT_EQ(ops[0].rect.w, 33);

  // A second shot before the first mark's time is up moves it and gives it its full time.
  app.loop.RunFor(2000);
  input->WindowClicked(500, 200);
  app.loop.RunFor(2999);
  EXPECT_TRUE(app.model.bullet.placed);
  EXPECT_EQ(app.model.bullet.rect.left, 500 * 15 - 250);
  app.loop.RunFor(1);
  EXPECT_FALSE(app.model.bullet.placed);
  EXPECT_EQ(app.model.bullet.rect, (Rect{12000, 9000, 500, 500}));
  EXPECT_FALSE(app.loop.Get("timKillBullet").Enabled());
  EXPECT_TRUE(BulletOps(app).empty());

  // Without light-gun mode a click leaves no mark.
  app.bindings.Lightgun = false;
  input->WindowClicked(400, 300);
  EXPECT_FALSE(app.model.bullet.placed);
}

TEST_F(ListWindow, FavoriteKeyHeldInTheFavoritesListDeletesOnlyOne) {
  SetNames({"A", "B", "C"}, 1);
  app.lists.FavoriteDir = 1;
  app.bindings.keys[UiFav] = 70;
  Hold(70, 300);
  EXPECT_EQ(app.lists.Count(1), 2);
  EXPECT_EQ(Caption(5), "B");
}

}  // namespace
}  // namespace tv
