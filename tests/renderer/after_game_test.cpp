// The running front end around a launch: what holds after the screen comes back, and the exit
// that powers the machine off.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/power.h"
#include "shared/log.h"
#include "tests/renderer/front_end_fixture.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

using testing::g_messages;

class AfterGameTest : public testing::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The emulator of the demo ends at once.
    Write("cfgs/mame.cfg",
          "[Config]\r\nextension=.zip\r\npath=/bin/\r\nexe=true\r\n"
          "send rom path=0\r\nsend exit keys=0\r\n");
    IniWrite(dir_ / "frontend.ini", "Keys", "UiSelect", "49");      // 1
    IniWrite(dir_ / "frontend.ini", "Keys", "UiShift", "90");       // Z
    IniWrite(dir_ / "frontend.ini", "Keys", "SuiForceExit", "81");  // Q
    SetPowerOffBackend([this] {
      ++powerOffs_;
      return PowerOffAnswer{PowerOffAnswer::Kind::kAccessDenied, "not allowed here"};
    });
  }
  void TearDown() override {
    SetPowerOffBackend(nullptr);
    FrontEndTest::TearDown();
  }
  int powerOffs_ = 0;
};

// Shift + Select launches at random; Shift is let go while the game runs, so its key-up never
// reaches the list. Afterwards Down moves the list (not the volume) and Esc only exits.
TEST_F(AfterGameTest, ShiftLayerEndsWhenTheScreenComesBack) {
  App app(clock_);
  At(app, 5000, [] {
    PushKey(SDL_SCANCODE_Z, SDLK_z, true);
    PushKey(SDL_SCANCODE_1, SDLK_1, true);
    PushKey(SDL_SCANCODE_1, SDLK_1, false);
    PushKey(SDL_SCANCODE_Z, SDLK_z, false);  // queued while the game runs
  });
  int before = -2, after = -2;
  At(app, 6000, [&] { before = app.ListIndex; });
  PressAt(app, 6100, SDL_SCANCODE_UP, SDLK_UP);
  PressAt(app, 6200, SDL_SCANCODE_DOWN, SDLK_DOWN);
  PressAt(app, 6300, SDL_SCANCODE_DOWN, SDLK_DOWN);
  At(app, 6500, [&] { after = app.ListIndex; });
  EXPECT_EQ(Run(app), 0);
  EXPECT_NE(IndexOf(app, "EndZarvane"), std::string::npos);
  EXPECT_EQ(after, std::max(before, 1) + 1) << "before " << before;
  EXPECT_FALSE(app.settings.ShutDownOnExit);
  EXPECT_EQ(powerOffs_, 0);
}

// Random select from the favorites: the screen shows the list, entry and artwork of the game that
// starts.
TEST_F(AfterGameTest, RandomSelectShowsTheGameItLaunches) {
  Write("lists/favorites.lst",
        "pongd|Pong Doubles [TTL]|1973|Atari|pong|MAME|Sports / Tennis|0.159|0|||||\r\n");
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "tempdr", "2");
  App app(clock_);
  struct Shown {
    int dir = -1;
    std::string item, rom, description, snapshot;
  };
  std::vector<Shown> launches;
  app.hooks.CabinetLightsOff = [&] {  // the screen is handed over to the game (or the exit)
    if (app.life.Exiting) return;
    Shown s;
    s.dir = app.lists.CurrentDir;
    s.rom = app.lists.Entry(s.dir, app.ListIndex)[kRom];
    s.description = app.lists.Entry(s.dir, app.ListIndex)[kDescription];
    if (app.ListIndex >= 0 && app.ListIndex < static_cast<int>(app.List1.items.size()))
      s.item = app.List1.items[static_cast<size_t>(app.ListIndex)];
    s.snapshot = fs::path(app.model.element(ElementId::SnapShot).picture).stem().string();
    launches.push_back(s);
  };
  At(app, 5000, [] {
    PushKey(SDL_SCANCODE_Z, SDLK_z, true);
    PushKey(SDL_SCANCODE_1, SDLK_1, true);
  });
  EXPECT_EQ(Run(app), 0);
  ASSERT_EQ(launches.size(), 1u);
  const Shown& s = launches[0];
  EXPECT_TRUE(s.dir == 0 || s.dir == 1) << s.dir;  // never the last list
  EXPECT_EQ(s.item, s.description);
  EXPECT_EQ(s.snapshot, s.rom);
  EXPECT_NE(ReadAll(dir_ / "zarvane_log.txt").find("true " + s.rom), std::string::npos);
}

// What the emulator receives, launch after launch: folders as native paths, a display mode that is
// never zero (xres 0 is the desktop's), and a verification that writes nothing into its folder.
TEST_F(AfterGameTest, EmulatorGetsNativeFoldersAndARealMode) {
  const fs::path args = dir_ / "args.txt";
  Write("emu/mame",
        "#!/bin/sh\n"
        "if [ \"$2\" = -verifyroms ]; then echo \"romset $1 is good\"; exit 0; fi\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
            args.string() +
            "'\n"
            "echo --- >> '" +
            args.string() + "'\n");
  fs::permissions(dir_ / "emu" / "mame", fs::perms::owner_all);
  Write("cfgs/mame.cfg",
        "[Config]\r\nextension=.zip\r\npath=\\emu\\\r\nexe=mame\r\nsend rom path=0\r\n"
        "send exit keys=0\r\ncommand line options=-rompath %#8 -emu #emuvol\r\n");
  IniWrite(dir_ / "frontend.ini", "SpecialOptions", "SendResToMAME", "1");
  IniWrite(dir_ / "frontend.ini", "SpecialOptions", "VerifyMameGames", "1");
  App app(clock_);
  PressAt(app, 5000, SDL_SCANCODE_1, SDLK_1);
  PressAt(app, 7000, SDL_SCANCODE_1, SDLK_1);
  EXPECT_EQ(Run(app), 0);

  std::vector<std::vector<std::string>> launches(1);
  std::istringstream in(ReadAll(args));
  for (std::string line; std::getline(in, line);) {
    if (line == "---")
      launches.emplace_back();
    else
      launches.back().push_back(line);
  }
  launches.pop_back();
  ASSERT_EQ(launches.size(), 2u);
  const std::string mode =
      std::to_string(app.settings.xres) + "x" + std::to_string(app.settings.yres) + "x";
  for (const auto& a : launches) {
    const std::string text = ::testing::PrintToString(a);
    auto after = [&](const std::string& option) {
      auto it = std::find(a.begin(), a.end(), option);
      return it == a.end() || it + 1 == a.end() ? std::string("(none)") : *(it + 1);
    };
    EXPECT_EQ(after("-rompath"), (dir_ / "roms").string() + "/") << text;
    EXPECT_EQ(after("-emu"), (dir_ / "emu").string() + "/") << text;
    EXPECT_EQ(after("-resolution").substr(0, mode.size()), mode) << text;
    EXPECT_NE(after("-resolution").substr(0, 2), "0x") << text;
  }
  EXPECT_TRUE(fs::exists(dir_ / "verify.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "emu" / "verify.txt"));
}

// A refused power-off is shown, and the program ends with a failure status.
TEST_F(AfterGameTest, RefusedPowerOffIsShown) {
  App app(clock_);
  PressAt(app, 5000, SDL_SCANCODE_Q, SDLK_q);
  EXPECT_EQ(Run(app), 1);
  EXPECT_EQ(powerOffs_, 1);
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0],
            "Can't enable shutdown: You do not have the privileges to shutdown this system. "
            "[not allowed here]");
}

// The skin with the turning cabinet: the game gets the model's memory and a dark scene, and when
// the screen comes back the same model loads again and draws lit, every face with its texture.
TEST_F(AfterGameTest, TheCabinetComesBackWithItsTexturesAfterAGame) {
  IniWrite(dir_ / "frontend.ini", "BookKeeping", "Current Skin", "\\Torvalle 3D\\");
  App app(clock_);
  struct Seen {
    long loads = -1;
    bool lit = false, held = false;
    size_t textured = 0;
  };
  auto look = [&app] {
    const Cabinet& c = app.renderer->Model3D();
    Seen s{c.LoadsTried(), c.LightsOn(), c.HoldsModel(), 0};
    for (const SubsetDraw& d : c.LastDraws()) s.textured += d.texture != 0;
    return s;
  };
  Seen before, handOver, after;
  At(app, 4000, [&] { app.renderer->Model3D().WaitForLoad(); });
  At(app, 4800, [&] { before = look(); });
  app.hooks.CabinetLightsOff = [&] {  // runs after the renderer's own
    if (!app.life.Exiting) handOver = look();
  };
  PressAt(app, 5000, SDL_SCANCODE_1, SDLK_1);
  At(app, 6000, [&] { app.renderer->Model3D().WaitForLoad(); });
  At(app, 6800, [&] { after = look(); });
  EXPECT_EQ(Run(app), 0);
  ASSERT_GE(before.loads, 1);
  EXPECT_TRUE(before.lit && before.held);
  EXPECT_GE(before.textured, 3u);
  EXPECT_FALSE(handOver.lit) << "lights off for the game";
  EXPECT_FALSE(handOver.held) << "the model's memory given to the game";
  EXPECT_GT(after.loads, before.loads);
  EXPECT_TRUE(after.lit && after.held);
  EXPECT_EQ(after.textured, before.textured);
}

// After a game that left the screen in another mode, the front end's configured mode is set again
// (the headless display takes any mode; a refusal is tried under X by hand), and the front end
// goes on. With xres 0 the front end's mode is the desktop's: that one comes back, and a mode of
// 0 x 0 is never asked for.
TEST_F(AfterGameTest, TheConfiguredModeIsSetAgainAfterAGame) {
  struct Case {
    const char *xres, *yres;
    int width;  // the window's after the game; 0: the desktop's
  } cases[] = {
      {"640", "480", 640},
      {"0", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xres);
    const fs::path log = dir_ / ("torvalle-" + std::string(c.xres) + ".log");
    OpenLog(log);
    IniWrite(dir_ / "frontend.ini", "Zarvane", "xres", c.xres);
    IniWrite(dir_ / "frontend.ini", "Zarvane", "yres", c.yres);
    App app(clock_);
    app.hooks.CabinetLightsOff = [&app] {  // the game switches the screen to 800 x 600
      std::string error;
      if (!app.life.Exiting) app.window->ChangeMode(DisplayMode{800, 600, 32, 60}, &error);
    };
    PressAt(app, 5000, SDL_SCANCODE_1, SDLK_1);
    int before = -2, after = -2, width = -1;
    At(app, 5900, [&] { before = app.ListIndex; });
    PressAt(app, 6000, SDL_SCANCODE_DOWN, SDLK_DOWN);  // the front end still answers its keys
    At(app, 6500, [&] {
      after = app.ListIndex;
      width = app.window->Width();
    });
    EXPECT_EQ(Run(app), 0);
    OpenLog(fs::temp_directory_path() / "tv-after-game-test.log");
    const std::string text = ReadAll(log);
    SDL_DisplayMode desk{};
    SDL_GetDesktopDisplayMode(0, &desk);
    const int want = c.width ? c.width : desk.w;
    EXPECT_NE(text.find("display mode " + std::to_string(want) + "x"), std::string::npos) << text;
    EXPECT_EQ(text.find("display mode 0x"), std::string::npos) << text;
    EXPECT_EQ(text.find("not built yet"), std::string::npos) << text;
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(width, want);
  }
}

}  // namespace
}  // namespace tv
