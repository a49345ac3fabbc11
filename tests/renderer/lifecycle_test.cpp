// The real front end, headless (offscreen video, Mesa), on a fake clock: start-up order, the
// cover's hand-over, the exit path, and start-ups from broken input.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "frontend/core/app.h"
#include "frontend/core/lifecycle.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/app_root.h"
#include "platform/message_box.h"
#include "shared/ini.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "tests/renderer/front_end_fixture.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

using testing::g_messages;
using LifeCycleTest = testing::FrontEndTest;

// Runs the whole front end to its Esc at 10000 ms; a 5000 ms test timer samples the frame counter
// and the centre slot's caption while it is up, and the checks afterwards read the lifecycle trace
// and frontend.ini left behind once RunFrontEnd has returned.
TEST_F(LifeCycleTest, StartsInOrderHandsOverFromTheCoverAndExitsWithSettingsSaved) {
  App app(clock_);
  long frames = 0;
  bool cover_seen_before_startup = false;
  // The skin scan records whether the cover was still showing when it ran, which the test expects
  // to be true.
  app.hooks.GetAllSkins = [&] { cover_seen_before_startup = app.life.CoverVisible; };
  std::string centre;
  app.loop.Add("test: count frames", 5000, true, [&] {
    if (app.renderer) frames = app.renderer->FramesDrawn();
    centre = app.model.list.slots[app.model.list.centreSlot].label.caption;
  });
  EXPECT_EQ(Run(app), 0);

  // These steps must all appear in the trace, in this order, though other steps may come between
  // them.
  const std::vector<std::string> order = {
      "CoverLoad",       "timresize",  "MainLoad",    "Timer1", "LoadSettings", "setResNew",
      "LoadCachedLists", "ListsShown", "RunRenderer", "ExitIt", "EndZarvane"};
  size_t last = 0;
  // IndexOf finds a step's first entry in the trace, so a step repeated later does not affect the
  // order check.
  for (const auto& step : order) {
    const size_t at = IndexOf(app, step);
    ASSERT_NE(at, std::string::npos) << step;
    EXPECT_GE(at, last) << step;
    last = at;
  }
  EXPECT_EQ(IndexOf(app, "SetupFrontEnd:wizard"), std::string::npos);  // catalogue present
  EXPECT_TRUE(cover_seen_before_startup);
  EXPECT_FALSE(app.life.CoverVisible);
  EXPECT_TRUE(app.life.StartupDone);
  EXPECT_GT(frames, 0);
  // The demo's first list, with the selection in the centre slot.
  ASSERT_FALSE(app.List1.items.empty());
  // The caption is trimmed before the comparison, so padding around the title does not matter.
  EXPECT_EQ(Trim(centre), "Pong");
  // Exit: BookKeeping written, timers of the cover done.
  const fs::path ini = dir_ / "frontend.ini";
  // The "?" default makes a missing key fail rather than pass as "0".
  EXPECT_EQ(IniRead(ini, "BookKeeping", "tempLi", "?"), "0");
  EXPECT_EQ(IniRead(ini, "BookKeeping", "tempdr", "?"), "0");
  EXPECT_FALSE(app.loop.Get("timexit").Enabled());
  EXPECT_TRUE(g_messages.empty());
}

// Both runs share one folder; the second overwrites the tempLi the first run saved on exit, and
// 400 is past the end of the list, so the index falls back to 0.
TEST_F(LifeCycleTest, RestoresThePositionOfTheLastRunAndIgnoresOneOutOfRange) {
  {
    IniWrite(dir_ / "frontend.ini", "BookKeeping", "tempLi", "2");
    App app(clock_);
    std::string centre;
    app.loop.Add("test: look", 5000, true,
                 [&] { centre = app.model.list.slots[app.model.list.centreSlot].label.caption; });
    Run(app);
    EXPECT_EQ(app.ListIndex, 2);
    EXPECT_EQ(Trim(centre), "Rebound");
  }
  {
    IniWrite(dir_ / "frontend.ini", "BookKeeping", "tempLi", "400");
    App app(clock_);
    Run(app);
    EXPECT_EQ(app.ListIndex, 0);
  }
}

// Without dirs.ini, RunFrontEnd returns 1 after exactly one message; the lifecycle still reaches
// EndZarvane, but never reaches RunRenderer.
TEST_F(LifeCycleTest, MissingDirsIniEndsWithItsMessage) {
  fs::remove(dir_ / "dirs.ini");
  App app(clock_);
  EXPECT_EQ(Run(app), 1);
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], "Dirs.ini Not Found Please Replace and try again");
  EXPECT_NE(IndexOf(app, "EndZarvane"), std::string::npos);
  EXPECT_EQ(IndexOf(app, "RunRenderer"), std::string::npos);
}

TEST_F(LifeCycleTest, NeedsRestartedRebuildsTheListsAndIsClearedAfterwards) {
  // The lists folder is removed first, so 0.lst can only exist afterwards if the rebuild wrote it.
  fs::remove_all(dir_ / "lists");
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "1");
  App app(clock_);
  EXPECT_EQ(Run(app), 0);
  EXPECT_NE(IndexOf(app, "NeedsRestarted"), std::string::npos);
  EXPECT_EQ(IniRead(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "?"), "0");
  EXPECT_TRUE(fs::exists(dir_ / "lists" / "0.lst"));
}

// The favorites index of frontend.ini reaches the loader: the favorites and every list after them
// load, and the favorite key adds to them (its status text then clears itself).
TEST_F(LifeCycleTest, FavoritesAndTheListsAfterThemLoadAndTheFavoriteKeyAdds) {
  // A new path section is inserted just before the closing tag, in the file's own CRLF line
  // endings, so it becomes the entry after the favorites.
  const std::string dirs = ReplaceAll(ReadAll(dir_ / "dirs.ini"), "[/startvd]",
                                      "[path]\r\nlogo=\r\ncaption=After Favorites\r\nclones=1\r\n"
                                      "search:5=MAME\r\nfilters:\r\n[/startvd]");
  Write("dirs.ini", dirs);
  // The list after the favorites is a copy of list 0, giving the count of 4 expected below;
  // favorites.lst holds the single rebound line, giving a count of 1.
  Write("lists/3.lst", ReadAll(dir_ / "lists" / "0.lst"));
  const std::string rebound =
      "rebound|Rebound (Rev B) [TTL]|1974|Atari|rebound|MAME|Sports / Volleyball|0.186|0|"
      "Working Yes|Raster Horizontal|1P 2P dial|pong.cpp||\r\n";
  Write("lists/favorites.lst", rebound);
  IniWrite(dir_ / "frontend.ini", "Keys", "UiFav", "70");  // F
  App app(clock_);
  int64_t favorites = -1, after = -1;
  std::string status_after_key, status_later;
  At(app, 5000, [&] {
    favorites = app.lists.Count(2);
    after = app.lists.Count(3);
  });
  // The key is pressed at 5100 ms, its status is read at 5200 ms, and the status is expected to be
  // empty again by 6000 ms.
  PressAt(app, 5100, SDL_SCANCODE_F, SDLK_f);
  At(app, 5200, [&] { status_after_key = app.model.status.caption; });
  At(app, 6000, [&] { status_later = app.model.status.caption; });
  EXPECT_EQ(Run(app), 0);
  EXPECT_EQ(favorites, 1);
  EXPECT_EQ(after, 4);
  EXPECT_EQ(status_after_key, "Adding Game to Favorites");
  EXPECT_EQ(status_later, "");
  const std::string saved = ReadAll(dir_ / "lists" / "favorites.lst");
  EXPECT_EQ(saved.substr(0, 8), "rebound|");
  // The first line is still the original rebound entry, and pong follows it on a new line, so the
  // favorite key appends rather than replaces.
  EXPECT_NE(saved.find("\npong|"), std::string::npos) << saved;  // the selected game, added
}

// A rebuild in the running program finds the favorites at their index in dirs.ini; the exit keeps
// that index, not the one read at start.
TEST_F(LifeCycleTest, ExitSavesTheFavoritesIndexTheRebuildFound) {
  // The index starts at -1; after the rebuild, the exit writes 2, the index where the rebuild
  // found the favorites.
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "FavoriteDir", "-1");
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "1");
  App app(clock_);
  EXPECT_EQ(Run(app), 0);
  EXPECT_EQ(IniRead(dir_ / "frontend.ini", "BookKeeping", "FavoriteDir", "?"), "2");
}

// The rebuild a new catalogue asks for: its "not found" text stays on screen, and a dirs.ini gone
// by then ends the program with its message as at start.
TEST_F(LifeCycleTest, NeedsRestartedRebuildShowsItsFailures) {
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "1");
  // The first run has no masterlist, so the rebuild puts its failure text into the status caption,
  // which is sampled at 5000 ms; the run still returns 0.
  fs::remove(dir_ / "masterlist.lst");
  {
    App app(clock_);
    std::string status;
    At(app, 5000, [&] { status = app.model.status.caption; });
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(status, "Masterlist Not Found... Please Generate one First");
  }
  fs::copy_file(fs::path(TV_SOURCE_DIR) / "demo" / "masterlist.lst", dir_ / "masterlist.lst");
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "1");
  // The messages are cleared here because SetUp clears them only once per test, and this is the
  // second run.
  g_messages.clear();
  App app(clock_);
  // dirs.ini is deleted during start-up, once input devices load, so the rebuild finds it missing
  // and ends the program with exit code 1.
  app.hooks.LoadInputDevices.Subscribe([this] { fs::remove(dir_ / "dirs.ini"); });
  EXPECT_EQ(Run(app), 1);
  EXPECT_EQ(g_messages,
            std::vector<std::string>{"Dirs.ini Not Found Please Replace and try again"});
  EXPECT_NE(IndexOf(app, "EndZarvane"), std::string::npos);
}

TEST_F(LifeCycleTest, MissingCatalogueWithoutAWizardComesUpEmpty) {
  fs::remove(dir_ / "masterlist.lst");
  fs::remove_all(dir_ / "lists");
  App app(clock_);
  EXPECT_EQ(Run(app), 0);
  // With no catalogue and no lists, the wizard step is traced, and start-up still completes.
  EXPECT_NE(IndexOf(app, "SetupFrontEnd:wizard"), std::string::npos);
  EXPECT_TRUE(app.life.StartupDone);
}

TEST_F(LifeCycleTest, MissingCatalogueRunsTheWizardForThisFolderAndRebuildsFromWhatItMade) {
  // A stand-in wizard: notes how it was started, then does what the real one does at its end.
  fs::rename(dir_ / "masterlist.lst", dir_ / "masterlist.made");
  fs::remove_all(dir_ / "lists");
  // The script records its arguments and working folder, sleeps 0.2 s of real time, then does the
  // wizard's end work: it puts the masterlist in place and sets NeedsRestarted to 1.
  Write("onboardix",
        "#!/bin/sh\necho \"$@\" > wizard-args.txt\npwd >> wizard-args.txt\nsleep 0.2\n"
        "mv masterlist.made masterlist.lst\n"
        "sed -i 's/^NeedsRestarted=0/NeedsRestarted=1/' frontend.ini\n");
  // owner_all makes the script executable by the test user.
  fs::permissions(dir_ / "onboardix", fs::perms::owner_all);
  App app(clock_);
  EXPECT_EQ(Run(app), 0);
  std::ifstream args(dir_ / "wizard-args.txt");
  std::string line, cwd;
  std::getline(args, line);
  std::getline(args, cwd);
  EXPECT_EQ(line, "--appdir " + dir_.string());
  EXPECT_EQ(fs::path(cwd), dir_);
  // The rebuild follows the wizard in the trace, and afterwards NeedsRestarted is back at 0.
  EXPECT_LT(IndexOf(app, "SetupFrontEnd:wizard"), IndexOf(app, "NeedsRestarted"));
  EXPECT_EQ(IniRead(dir_ / "frontend.ini", "BookKeeping", "NeedsRestarted", "?"), "0");
  EXPECT_GT(fs::file_size(dir_ / "lists" / "0.lst"), 0u);
}

TEST_F(LifeCycleTest, IdleCountdownStartsTheScreenSaverOnceAndNeverWithMinusOne) {
  // With a rate of 3, the idle countdown starts the saver once before the Esc at 20000 ms.
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "ScreenSaverRate", "3");
  App app(clock_);
  int started = 0;
  // The main window installs the real screen-saver start; replace it once the loop runs.
  auto countStarts = [&](App& a) {
    // The 1 ms timer disables itself inside its first tick, so it swaps the hook only once, after
    // the main window has installed the real one.
    a.loop.Add("test: count screen savers", 1, true, [&a, &started] {
      a.loop.Get("test: count screen savers").Disable();
      a.hooks.RunScreenSaver = [&started] { ++started; };
    });
  };
  countStarts(app);
  Run(app, 20'000);
  EXPECT_EQ(started, 1);
  EXPECT_NE(IndexOf(app, "RunScr"), std::string::npos);

  IniWrite(dir_ / "frontend.ini", "BookKeeping", "ScreenSaverRate", "-1");
  App never(clock_);
  countStarts(never);
  Run(never, 20'000);
  // The counter is shared by both runs, so a value still at 1 means the -1 rate never started the
  // saver.
  EXPECT_EQ(started, 1);
}

TEST_F(LifeCycleTest, KillExtrasRemembersThePositionAndIgnoresReentry) {
  // KillExtras is called directly, without running the front end; the hook calls it again from
  // inside, and that nested call must not release the textures a second time.
  App app(clock_);
  app.lists.CurrentDir = 1;
  app.ListIndex = 3;
  int released = 0;
  app.hooks.ReleaseGameTextures = [&] {
    ++released;
    KillExtras(app);  // re-entered while running: does nothing
  };
  KillExtras(app);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(app.settings.tempLi, 3);
  // The list position and dir index are saved into the settings, and MainBusy is clear again at
  // the end.
  EXPECT_EQ(app.settings.tempdr, 1);
  EXPECT_FALSE(app.life.MainBusy);
}

// Broken skins and settings: the front end still comes up, draws and exits cleanly.
TEST_F(LifeCycleTest, BrokenSkinAndSettingsStillComeUp) {
  const std::string skin = "themes/Broken/";
  // Control bytes, unbalanced brackets, bad numbers and out-of-range sizes all appear in one
  // theme.ini.
  Write(skin + "theme.ini",
        "\x01\x02garbage [[[ =\n[General]\nVersion=3\nZorderString=x|99|-3|1||\n"
        "[Scheme]\nFontName=No Such Font Family 123\nFontSize=-40\n[List]\nHeight=abc\n"
        "[SnapShot]\nVisible=1\nWidth=999999999\nHeight=1\n");
  // The length argument keeps the embedded zero bytes; without it, the string would end at the
  // first \x00.
  Write(skin + "background.jpg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF", 10));  // truncated
  Write(skin + "highlight.png", "not a picture at all");
  // Only the PNG signature, with no image data after it.
  Write(skin + "overlay.png", "\x89PNG\r\n\x1a\n");
  fs::create_directories(dir_ / skin / "background");  // an empty frame sequence
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "Current Skin", "\\Broken\\");
  IniWrite(dir_ / "frontend.ini", "DX", "FPS", "0");
  IniWrite(dir_ / "frontend.ini", "DX", "MaxTexSize", "-5");
  App app(clock_);
  EXPECT_EQ(Run(app), 0);
  EXPECT_TRUE(app.life.StartupDone);
  // An FPS of 0 gives the 15 fps interval, as FrameInterval shows below.
  EXPECT_EQ(app.loop.Get("frame").Interval(), 67);  // FPS 0 runs at the default 15
}

TEST_F(LifeCycleTest, MissingAndEmptySkinFoldersComeUpWithDefaults) {
  for (const char* skin : {"\\Nowhere\\", "\\Empty\\"}) {
    // Only Empty is created; the Nowhere skin folder never exists.
    fs::create_directories(dir_ / "themes" / "Empty");
    IniWrite(dir_ / "frontend.ini", "BookKeeping", "Current Skin", skin);
    App app(clock_);
    EXPECT_EQ(Run(app), 0) << skin;
    EXPECT_TRUE(app.life.StartupDone) << skin;
  }
}

TEST(PreviewArgs, ParsesTheFourNumbers) {
  struct Case {
    std::vector<std::string> args;
    bool preview;
    int l, t, w, h;
  } cases[] = {
      {{}, false, 0, 0, 0, 0},
      {{"-preview", "10,20,320,240"}, true, 10, 20, 320, 240},
      {{"--appdir", "/x", "-preview", " 5 , 6 ,400,300 "}, true, 5, 6, 400, 300},
      {{"-preview", "1,2"}, true, 1, 2, 0, 0},
      {{"-preview", "a,b,c,d"}, true, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto p = ParsePreviewArgs(c.args);
    ASSERT_EQ(p.has_value(), c.preview);
    if (!p) continue;
    EXPECT_EQ(p->left, c.l);
    EXPECT_EQ(p->top, c.t);
    EXPECT_EQ(p->width, c.w);
    EXPECT_EQ(p->height, c.h);
  }
}

TEST(FrameInterval, FromFps) {
  // 1000/15 is 66.7, which rounds to 67; likewise 33.3 becomes 33 and 16.7 becomes 17; zero and
  // negative rates use the 15 fps interval.
  EXPECT_EQ(FrameInterval(15), 67);
  EXPECT_EQ(FrameInterval(30), 33);
  EXPECT_EQ(FrameInterval(60), 17);
  EXPECT_EQ(FrameInterval(0), 67);
  EXPECT_EQ(FrameInterval(-3), 67);
}

}  // namespace
}  // namespace tv
