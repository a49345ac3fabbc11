// The running front end around a launch: what holds after the screen comes back, and the exit
// that powers the machine off.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/power.h"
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

}  // namespace
}  // namespace tv
