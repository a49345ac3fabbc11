#include "frontend/input/dispatch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

constexpr int kUp = 38, kDown = 40, kEnter = 13, kShift = 16, kF1 = 112, kTab = 9, kEsc = 27;

class Dispatch : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    input->commands.ShowAbout = [this] { ++about; };
    input->commands.VolumeStep = [this](int step) { volume += step; };
    input->commands.SongStep = [this](int step) { songs += step; };
    input->commands.RunEmu = [this] { ++launches; };
    input->commands.RandomSelect = [this] { ++randoms; };
    input->commands.ShowConfig = [this] { ++configs; };
    input->commands.PlayMoveSound = [this] { ++sounds; };
    SetNames(Numbered(100));
  }
  void Bind(int slot, int code) { app.bindings.keys[slot] = code; }

  int about = 0, volume = 0, songs = 0, launches = 0, randoms = 0, configs = 0, sounds = 0;
};

TEST_F(Dispatch, F1OpensAboutBeforeAnyBinding) {
  Bind(UiFav, kF1);
  Bind(UiDown, kF1);
  Tap(kF1);
  EXPECT_EQ(about, 1);
  // Held, it opens About on each of the keyboard's ten key-downs and never scrolls.
  Hold(kF1, 300);
  EXPECT_EQ(about, 11);
  EXPECT_EQ(app.ListIndex, 0);
  EXPECT_EQ(app.lists.Count(app.lists.FavoriteDir), 0);
}

TEST_F(Dispatch, KeyBoundTwiceRunsTheFirstInOrder) {
  // Favorites come before List Up: the key tags favorites and never scrolls.
  int favDir = 1;
  app.lists.EnsureDir(favDir);
  app.lists.FavoriteDir = favDir;
  Bind(UiFav, kUp);
  Down(kDown);
  app.loop.RunFor(65 * 5);
  Up(kDown);
  ASSERT_EQ(app.ListIndex, 5);
  Hold(kUp, 200);
  EXPECT_EQ(app.ListIndex, 5);
  EXPECT_EQ(app.lists.Count(favDir), 1);
  EXPECT_EQ(app.lists.Entry(favDir, 0)[kDescription], "Game 5");
  EXPECT_EQ(app.model.status.caption, "Adding Game to Favorites");
}

TEST_F(Dispatch, HoldingDownScrollsAtTheTimerPaceNotTheKeyboards) {
  Down(kDown);
  app.loop.RunFor(64);
  EXPECT_EQ(app.ListIndex, 0);  // the first step comes one interval after the key went down
  for (int t = 0; t < 10; ++t) {
    Down(kDown);  // keyboard repeats find the timer running
    app.loop.RunFor(65);
  }
  Up(kDown);
  EXPECT_EQ(app.ListIndex, 10);
  EXPECT_EQ(sounds, 10);
  EXPECT_EQ(Caption(app.model.list.centreSlot), "Game 10");
  app.loop.RunFor(1000);
  EXPECT_EQ(app.ListIndex, 10);
}

TEST_F(Dispatch, AnyKeyUpStopsEveryRepeat) {
  Down(kDown);
  app.loop.RunFor(65 * 3);
  Up(200);  // bound to nothing
  const int stopped = app.ListIndex;
  EXPECT_EQ(stopped, 3);
  app.loop.RunFor(1000);
  EXPECT_EQ(app.ListIndex, stopped);
}

TEST_F(Dispatch, TapReleasedBeforeTheFirstTickStillMovesOnce) {
  Down(kDown);
  Up(kDown);
  EXPECT_EQ(app.ListIndex, 1);
  app.loop.RunFor(1000);
  EXPECT_EQ(app.ListIndex, 1);
}

TEST_F(Dispatch, ShiftUpIsVolumeAndNeverScrolls) {
  Bind(UiShift, kShift);
  Down(kShift);
  Hold(kUp, 100);  // four key-downs: the first and three repeats
  EXPECT_EQ(volume, 4);
  Down(kDown);
  Down(kDown);
  app.loop.RunFor(500);
  Up(kDown);
  EXPECT_EQ(volume, 2);
  EXPECT_EQ(app.ListIndex, 0);
  Up(kShift);
  EXPECT_FALSE(input->input.ShiftHeld);
  Hold(kDown, 65 * 2);
  EXPECT_EQ(app.ListIndex, 2);
}

TEST_F(Dispatch, PageKeysUseThePagingNumbers) {
  Bind(UiNext50, 34);
  Bind(UiPrev50, 33);
  // Eleven slots: the centre slot is 5, a page is 10 entries.
  app.ListIndex = 10;
  Hold(34, 45);
  EXPECT_EQ(app.ListIndex, 20);
  app.ListIndex = 92;
  Hold(34, 45);
  EXPECT_EQ(app.ListIndex, 99);
  app.ListIndex = 7;
  Hold(33, 45);
  EXPECT_EQ(app.ListIndex, 0);
  EXPECT_EQ(input->nav.scrollDirection, "bp");
}

TEST_F(Dispatch, ShiftedLetterKeyRunsOneLetterJumpThenPages) {
  SetNames({"Alpha", "Apple", "Beta", "Bravo", "Charlie"});
  SetSlots(3);  // page of 2
  Bind(SuiNextLet, 76);
  Bind(UiNext50, 34);
  Hold(76, 45);
  EXPECT_EQ(app.ListIndex, 2);  // Beta
  EXPECT_FALSE(input->input.ShiftOnce);
  Hold(34, 45);
  EXPECT_EQ(app.ListIndex, 4);  // a page, not a letter
}

TEST_F(Dispatch, SongKeyWhileNextListRunsDoesNothing) {
  SetNames(Numbered(3), 1);
  SetNames(Numbered(3), 0);
  Bind(UiNextPath, 78);
  Bind(SuiNextSong, 77);
  Down(78);
  Down(77);
  EXPECT_FALSE(input->input.ShiftOnce);
  app.loop.RunFor(45);
  Up(78);
  EXPECT_EQ(app.lists.CurrentDir, 1);
  EXPECT_EQ(songs, 0);
  // Alone, the song key steps the playlist and leaves the list.
  Hold(77, 45);
  EXPECT_EQ(songs, 1);
  EXPECT_EQ(app.lists.CurrentDir, 1);
}

TEST_F(Dispatch, SelectRespectsAnInactiveWindowButShiftSelectDoesNot) {
  Bind(UiShift, kShift);
  input->input.MainInactive = true;
  Tap(49);
  EXPECT_EQ(launches, 0);
  Down(kShift);
  Tap(49);
  Up(kShift);
  EXPECT_EQ(randoms, 1);
  input->input.MainInactive = false;
  Tap(49);
  EXPECT_EQ(launches, 1);
}

TEST_F(Dispatch, AListKeyChecksTheSkinOnlyAfterItSteppedToAnotherList) {
  SetNames(Numbered(3), 1);
  Bind(UiNextPath, 78);
  // With SkinRefreshStyle 1 the step itself applied the list's skin: the release starts nothing.
  app.settings.SkinRefreshStyle = 1;
  Hold(78, 45);
  EXPECT_FALSE(app.loop.Get("timrefskin").Enabled());
  // With 0 the list the key stepped to is checked once the key is up.
  app.settings.SkinRefreshStyle = 0;
  Hold(78, 45);
  EXPECT_TRUE(app.loop.Get("timrefskin").Enabled());
  app.loop.Get("timrefskin").Disable();
  Hold(kDown, 65);
  EXPECT_TRUE(app.loop.Get("timrefskin").Enabled());
}

TEST_F(Dispatch, KeyUpShowsTheArtworkWhereScrollingStopped) {
  app.model.artworkStale = false;
  Down(kDown);
  app.loop.RunFor(65);
  app.model.artworkStale = false;  // as if a frame had refreshed it
  Up(kDown);
  EXPECT_TRUE(app.model.artworkStale);
  EXPECT_FALSE(app.loop.Get("timtorefresh").Enabled());
  EXPECT_EQ(app.settings.tempLi, 1);
}

TEST_F(Dispatch, DefaultBindingsOpenConfigOnTabAndExitOnEsc) {
  Tap(kTab);
  EXPECT_EQ(configs, 1);
  EXPECT_FALSE(app.life.Exiting);
  Tap(kEsc);
  EXPECT_TRUE(app.life.Exiting);
}

TEST_F(Dispatch, SkinInputFileMakesEnterTheSelectKey) {
  std::ofstream(dir / "skin.ini") << "[Keys]\r\nUiSelect=13\r\n";
  getKeys(app.bindings, BindingFiles{dir / "frontend.ini", dir / "skin.ini"});
  Tap(49);
  EXPECT_EQ(launches, 0);
  Tap(kEnter);
  EXPECT_EQ(launches, 1);
}

TEST_F(Dispatch, PulsingHighlightHoldsStillWhileAKeyIsDown) {
  app.model.highlight.pulsing = true;
  app.model.scheme.HighlightColor = 0x808080;
  app.loop.Get("timhigh").Enable();
  app.loop.RunFor(35);
  EXPECT_EQ(app.model.highlight.colour, 0x101010);  // dimmed to an eighth
  Down(kDown);
  EXPECT_FALSE(app.loop.Get("timhigh").Enabled());
  EXPECT_EQ(app.model.highlight.colour, 0x808080);
  EXPECT_EQ(app.model.list.slots[5].label.colour, 0x808080);
  Up(kDown);
  EXPECT_TRUE(app.loop.Get("timhigh").Enabled());
}

}  // namespace
}  // namespace tv
