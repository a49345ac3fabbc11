// The launch sequence against the recording program: the exact argument vectors, the working
// folder, the log line, the refusals, and the front end coming back whatever the emulator does.
#include "frontend/launcher/run_emu.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "launcher_fixture.h"
#include "platform/volumes.h"
#include "shared/safe_file.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Path of the recording program, supplied to the build as TV_RECORDER. Most cases use it as the
// emulator.
const std::string kRecorder = TV_RECORDER;

class RunEmuTest : public LauncherTest {
 protected:
  // A launch of entry e; the recorder must have run exactly once; returns its arguments after
  // the program.
  std::vector<std::string> LaunchArgs(const GameRecord& e, LaunchOutcome* outcome = nullptr) {
    // The target is built here without values, so the ROM folders are copied in for the %#8 and
    // path cases.
    H().target = LaunchTarget{e, {}};
    H().target->values.RomDirs = H().app().settings.RomDirs;
    Launcher launcher(H());
    // runEmu returns only after the program has exited, so the record file is complete when it is
    // read.
    LaunchOutcome o = launcher.runEmu();
    if (outcome) *outcome = o;
    auto recs = Records();
    EXPECT_EQ(recs.size(), 1u);
    if (recs.empty()) return {};
    return std::vector<std::string>(recs[0].argv.begin() + 1, recs[0].argv.end());
  }
  // The launch log is written in the application folder.
  std::string LogText() {
    std::string t;
    ReadWholeFile(root / "zarvane_log.txt", t);
    return t;
  }
};

// Each case writes the cfg for the emulator named in entry field 5, optionally adjusts the host,
// launches, and compares the full argument list after the program.
TEST_F(RunEmuTest, ArgumentVectorsOfTheConfiguredCases) {
  struct Case {
    const char* name;
    std::string cfg;
    std::vector<std::string> entry;
    std::function<void(RecordingHost&)> setup;
    std::vector<std::string> args;
  };
  // The folder is given without a separator; the first case expects roms + "/pacman.zip", so one
  // is added.
  const std::string roms = (root / "roms").string();  // no final separator
  const std::vector<Case> cases = {
      {"send rom path, folder without final separator",
       "exe=" + kRecorder + "\r\nsend rom path=1\r\nextension=.zip\r\n",
       {"pacman", "Pac-Man", "1980", "Namco", "puckman", "nes", "", "", "0"},
       nullptr,
       {roms + "/pacman.zip"}},
      {"bare name with options for every game",
       "exe=" + kRecorder + "\r\ncommand line options=-window -rompath \"%#8\"\r\n",
       {"pacman", "Pac-Man", "1980", "Namco", "puckman", "nes", "", "", "0"},
       nullptr,
       {"pacman", "-window", "-rompath", roms}},
      {"exit key without an exit button",
       "exe=" + kRecorder + "\r\nsend exit keys=1\r\n",
       {"galaga", "Galaga", "1981", "Namco", "galaga", "nes"},
       nullptr,
       {"galaga", "-keyx", "27"}},
      {"exit key and exit button",
       "exe=" + kRecorder + "\r\nsend exit keys=1\r\n",
       {"galaga", "Galaga", "1981", "Namco", "galaga", "nes"},
       [](RecordingHost& h) {
         // An exit key of 81 and an Exit action among the joystick actions add -keyx with that key
         // and -butx with a button number.
         h.exitKey = 81;
         h.actions[3] = "Exit";
       },
       {"galaga", "-keyx", "81", "-butx", "8"}},
      {"MAME aspect, steady, resolution and colours",
       "exe=" + kRecorder + "\r\n",
       {"sf2", "Street Fighter II", "1991", "Capcom", "sf2", "MAME", "", "", "0", "Working Yes",
        "Raster Horizontal", "JOY4WAY"},
       [](RecordingHost& h) {
         auto& s = h.app().settings;
         // The colours are read with the low byte as red. For example 0x0000FF becomes "255,0,0"
         // for the frame light and cursor, and 0xFFFFFF becomes "255,255,255".
         s.AspectFix = s.FourWayFix = s.SendResToMAME = s.SendColors = true;
         s.xres = 1024;
         s.yres = 768;
         s.Bitsa = 32;
         h.colours = {0x000000, 0xFFFFFF, 0x0000FF};
       },
       {"sf2", "-screen_aspect", "8:7", "-steady", "-resolution", "1024x768x32",
        "-system_background", "0,0,0", "-system_framelight", "255,0,0", "-font_normal",
        "255,255,255", "-cursor", "255,0,0"}},
      {"unknown year never gets the aspect option",
       "exe=" + kRecorder + "\r\n",
       {"btoads", "Battletoads", "????", "Rare", "btoads", "MAME"},
       nullptr,
       {"btoads"}},
      {"btoad in the name gets it whatever the maker",
       "exe=" + kRecorder + "\r\n",
       {"btoads", "Battletoads", "1994", "Rare", "btoads", "MAME"},
       nullptr,
       {"btoads", "-screen_aspect", "8:7"}},
      {"per-game options from the parent, unexpanded",
       "exe=" + kRecorder +
           "\r\n[Command Line Options]\r\npuckman=-cheat -name \"two words\" %\r\n",
       {"pacman", "Pac-Man", "1980", "Namco", "puckman", "nes"},
       nullptr,
       {"pacman", "-cheat", "-name", "two words", "%"}},
      {"command override replaces the ROM argument",
       "exe=" + kRecorder + "\r\nCommand Override=-cart \"%#1\" -system %#5\r\n",
       {"pacman", "Pac Man (rev 1)", "1980", "Namco", "puckman", "nes"},
       nullptr,
       {"-cart", "Pac Man (rev 1)", "-system", "nes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the record and the host keeps each case's launch separate.
    fs::remove(record);
    ResetHost();
    H().app().settings.RomDirs = {roms};
    if (c.setup) c.setup(H());
    // Entry field 5, the emulator name, selects cfgs/<name>.cfg.
    const std::string emulator = c.entry.size() > 5 ? c.entry[5] : "";
    WriteCfg(emulator, c.cfg);
    EXPECT_THAT(LaunchArgs(Entry(c.entry)), ElementsAreArray(c.args));
  }
}

// Every catalogue field reaches the program as exactly one argument, quotes, semicolons and $(...)
// included. No file created anywhere shows that nothing was run through a shell. A lone "%"
// override puts the ROM name first.
TEST_F(RunEmuTest, CatalogueTextStaysOneArgumentAndReachesNoShell) {
  const std::string hostile = "a b \"c\"; $(touch pwned) `touch pwned2` & | > x";
  WriteCfg("nes", "exe=" + kRecorder +
                      "\r\ncommand line options=-title \"%#1\" -maker %#3\r\n"
                      "Command Override=%\r\n");
  H().app().settings.RomDirs = {root.string()};
  auto args = LaunchArgs(Entry({"rom; rm -rf x", hostile, "1980", "$(id)", "p", "nes"}));
  EXPECT_THAT(args, ElementsAre("rom; rm -rf x", "-title", hostile, "-maker", "$(id)"));
  EXPECT_FALSE(fs::exists(root / "emu" / "pwned"));
  EXPECT_FALSE(fs::exists(root / "pwned"));
  EXPECT_FALSE(fs::exists(root / "pwned2"));
}

// The cfg uses Windows form: a backslash folder relative to the application folder, and an exe
// name with ".exe" for a file on disk without it. The program runs from that folder, while the log
// line keeps the configured name.
TEST_F(RunEmuTest, WorkingFolderLogLineAndReturnDelay) {
  fs::create_directories(root / "emu");
  fs::copy_file(kRecorder, root / "emu" / "fakeemu");
  // A configuration written on Windows: the program has ".exe", the folder is app-relative.
  WriteCfg("nes",
           "path=\\emu\r\nexe=fakeemu.exe\r\ncommand line options=-fs\r\nsend exit keys=1\r\n");
  H().app().settings.ReturnDelay = 1234;
  H().target =
      LaunchTarget{Entry({"smb", "Super Mario Bros.", "1985", "Nintendo", "smb", "nes"}), {}};
  Launcher launcher(H());
  LaunchOutcome o = launcher.runEmu();
  // started is true because the program ran.
  ASSERT_TRUE(o.started);
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(fs::path(recs[0].cwd), fs::canonical(root / "emu"));
  EXPECT_THAT(recs[0].argv,
              ElementsAre(::testing::EndsWith("fakeemu"), "smb", "-fs", "-keyx", "27"));
  EXPECT_EQ(LogText(), "fakeemu.exe smb -fs -keyx 27\r\n");
  // ReturnDelay is waited once after the game.
  EXPECT_THAT(H().delays, ElementsAre(1234));
  // The screen is given up for the game and taken back, and nothing typed meanwhile survives.
  auto pos = [&](const std::string& c) {
    return std::find(H().calls.begin(), H().calls.end(), c) - H().calls.begin();
  };
  EXPECT_LT(pos("release"), pos("take-back"));
  EXPECT_LT(pos("take-back"), pos("recreate"));
  EXPECT_EQ(H().calls.back(), "flush");
  EXPECT_TRUE(H().app().loop.Get("timScr").Enabled());
  EXPECT_TRUE(H().app().loop.Get("timhigh").Enabled());
  // The launch is over once runEmu has returned.
  EXPECT_FALSE(launcher.Launching());
}

// A Custom entry's override "%" expands to the full program path, which contains a space but stays
// one argument. The cfg's exe and "-x" options are not used. The program runs from the ROM folder,
// whose trailing backslash is dropped.
TEST_F(RunEmuTest, CustomEntryStartsThroughItsOverrideInTheRomFolder) {
  fs::create_directories(root / "games");
  fs::copy_file(kRecorder, root / "games" / "my game");
  H().app().settings.RomDirs = {(root / "games").string() + "\\"};
  WriteCfg("Custom", "exe=ignored\r\ncommand line options=-x\r\nCommand Override=\"%\" -go\r\n");
  const std::string program = (root / "games" / "my game").string();
  H().target =
      LaunchTarget{Entry({program, "My Game", "", "", program, "Custom", "", "", "0"}), {}};
  Launcher launcher(H());
  LaunchOutcome o = launcher.runEmu();
  ASSERT_TRUE(o.started);
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_THAT(recs[0].argv, ElementsAre(program, "-go"));
  EXPECT_EQ(fs::path(recs[0].cwd), fs::canonical(root / "games"));
  // With no ReturnDelay set, the host is asked for a 3000 ms delay.
  EXPECT_THAT(H().delays, ElementsAre(3000));
}

// With no exe in the cfg, the ROM file itself is started from the ROM folder with the cfg's
// options.
TEST_F(RunEmuTest, WithoutAProgramTheRomItselfStartsFromItsFolderNeverFromPath) {
  fs::create_directories(root / "pcgames");
  fs::copy_file(kRecorder, root / "pcgames" / "doom");
  H().app().settings.RomDirs = {(root / "pcgames").string()};
  WriteCfg("pc", "command line options=-fast\r\n");
  H().target = LaunchTarget{Entry({"doom", "Doom", "", "", "doom", "pc", "", "", "0"}), {}};
  LaunchOutcome o = Launcher(H()).runEmu();
  EXPECT_TRUE(o.started);
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_THAT(recs[0].argv, ElementsAre((root / "pcgames" / "doom").string(), "-fast"));
  // A ROM named like a system program is not looked up on PATH.
  H().target = LaunchTarget{Entry({"true", "", "", "", "true", "pc", "", "", "0"}), {}};
  // "true" does not exist in the ROM folder, and it is not searched for on PATH, so the launch
  // does not start.
  EXPECT_FALSE(Launcher(H()).runEmu().started);
}

TEST_F(RunEmuTest, EmulatorThatCrashesIsMissingOrRunsAWhileAlwaysReturns) {
  struct Case {
    const char* name;
    std::string exe;
    const char* env;
    const char* value;
    bool started;
    int code;
  };
  // Each case checks started and exit_code. A missing program gives false and -1, a crash gives
  // 128 + 6, and a clean or error exit gives its own code.
  const std::vector<Case> cases = {
      {"crash", kRecorder, "RECORDER_CRASH", "1", true, 128 + 6},
      {"missing program", (root / "nothing-here").string(), nullptr, nullptr, false, -1},
      {"runs a while", kRecorder, "RECORDER_SLEEP_MS", "300", true, 0},
      {"error exit", kRecorder, "RECORDER_EXIT", "3", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetHost();
    // The variable is set only around this launch, so it cannot leak into the next case.
    if (c.env) ::setenv(c.env, c.value, 1);
    WriteCfg("nes", "exe=" + c.exe + "\r\n");
    H().target = LaunchTarget{Entry({"smb", "", "", "", "smb", "nes"}), {}};
    Launcher launcher(H());
    LaunchOutcome o = launcher.runEmu();
    if (c.env) ::unsetenv(c.env);
    EXPECT_EQ(o.started, c.started);
    EXPECT_EQ(o.exit_code, c.code);
    // Whatever the emulator does, input is flushed last, the saver timer runs again, and the log
    // line is written before the start.
    EXPECT_EQ(H().calls.back(), "flush");
    EXPECT_TRUE(H().app().loop.Get("timScr").Enabled());
    EXPECT_EQ(LogText(), c.exe + " smb\r\n");
  }
}

TEST_F(RunEmuTest, MissingDiscsRefuseTheLaunchButTheLogIsWritten) {
  // The drive table is replaced by a single mounted disc labelled ROMS2, so any other label counts
  // as missing.
  SetDriveTableSource([] { return DriveTable{{"/media/op/ROMS2/", "ROMS2"}}; });
  struct Case {
    std::string cfg;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"exe=" + kRecorder + "\r\nemulator is on a cd=1\r\nEmulator Volume Label=EMUDISC\r\n",
       "Please Insert EMUDISC"},
      {"exe=" + kRecorder + "\r\nroms are on a cd=1\r\nRoms Volume Label=ROMS1,ROMS3\r\n",
       "Please Insert ROMS1,ROMS3"},
  };
  for (const Case& c : cases) {
    ResetHost();
    WriteCfg("nes", c.cfg);
    H().target = LaunchTarget{Entry({"smb", "", "", "", "smb", "nes"}), {}};
    Launcher launcher(H());
    LaunchOutcome o = launcher.runEmu();
    // A refused launch is not attempted and no record appears. The message is shown, the host is
    // asked for delays of 1000 then 3000 ms, and the log line is still written.
    EXPECT_FALSE(o.attempted);
    EXPECT_EQ(o.refusal, c.message);
    EXPECT_THAT(H().status, ::testing::Contains(c.message));
    EXPECT_THAT(H().delays, ElementsAre(1000, 3000));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(LogText(), kRecorder + " smb\r\n");
  }
  // The second ROM disc is in a drive: its mount point makes the ROM path and "#romvol".
  ResetHost();
  // The label list "ROMS1, roms2" matches the mounted ROMS2, despite the space and the case. Its
  // mount point becomes the ROM folder and the value of #romvol.
  WriteCfg("nes", "exe=" + kRecorder +
                      "\r\nroms are on a cd=1\r\nRoms Volume Label=ROMS1, roms2\r\n"
                      "send rom path=1\r\nextension=.nes\r\ncommand line options=-dir #romvol\r\n");
  EXPECT_THAT(LaunchArgs(Entry({"smb", "", "", "", "smb", "nes"})),
              ElementsAre("/media/op/ROMS2/smb.nes", "-dir", "/media/op/ROMS2/"));
  // Restores the default drive source so later tests do not see the one-disc table.
  SetDriveTableSource({});
}

TEST_F(RunEmuTest, BrokenGameLaunchesTheFirstWorkingCloneWhoseRomExists) {
  fs::create_directories(root / "roms");
  // Only clone2 and clone3 have ROM files. clone1 is working but has none, so clone2 is the first
  // working clone that can start.
  WriteText(root / "roms" / "clone2.zip", "");
  WriteText(root / "masterlist.lst",
            "parent|P|1980|M|parent|MAME|||0|Working No(1)|||\r\n"
            "clone1|C1|1980|M|parent|MAME|||0|Working Yes|||\r\n"
            "clone2|C2|1980|M|parent|MAME|||0|Working Yes|||\r\n"
            "clone3|C3|1980|M|parent|MAME|||0|Working Yes|||\r\n");
  WriteText(root / "roms" / "clone3.zip", "");
  WriteCfg("MAME", "exe=" + kRecorder + "\r\n");
  H().app().settings.FindAlternate = true;
  H().app().settings.RomDirs = {(root / "roms").string() + "/"};
  EXPECT_THAT(LaunchArgs(Entry(
                  {"parent", "P", "1980", "M", "parent", "MAME", "", "", "0", "Working No(1)"})),
              ElementsAre("clone2"));
  EXPECT_THAT(H().status, ::testing::Contains("Broken, Launching Alternate"));
  // The host is asked for a 1000 ms delay with the "Broken" message, then 50 ms.
  EXPECT_THAT(H().delays, ElementsAre(1000, 50));
}

// With EnforceRes on, a screen width after the game that differs from xres makes exactly one
// change back to xres by yres.
TEST_F(RunEmuTest, RestoresTheDisplayModeWhenTheWidthChanged) {
  WriteCfg("nes", "exe=" + kRecorder + "\r\n");
  H().app().settings.EnforceRes = true;
  H().screenWidth = 640;
  H().target = LaunchTarget{Entry({"smb", "", "", "", "smb", "nes"}), {}};
  Launcher(H()).runEmu();
  // The screen is 640 wide after the game: the front end's own mode is put back.
  const Settings& s = H().app().settings;
  // Guards the default xres, so the expected mode string is a real size.
  ASSERT_GT(s.xres, 0);
  const std::string mode = "change-res:" + std::to_string(s.xres) + "x" + std::to_string(s.yres);
  EXPECT_EQ(std::count(H().calls.begin(), H().calls.end(), mode), 1);
  // A screen still at the front end's width is left alone.
  H().calls.clear();
  // A width equal to xres asks for no mode change at all.
  H().screenWidth = s.xres;
  Launcher(H()).runEmu();
  EXPECT_THAT(H().calls, ::testing::Not(::testing::Contains(::testing::StartsWith("change-res"))));
}

}  // namespace
}  // namespace tv::testing
