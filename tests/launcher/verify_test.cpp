// ROM verification: the report readings (old "OK" and today's MAME), the run of -verifyroms
// without a command file, and real MAME when it is installed.
#include "frontend/launcher/verify.h"

#include <gmock/gmock.h>

#include "frontend/launcher/run_emu.h"
#include "launcher_fixture.h"
#include "shared/safe_file.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;

// Passed as the emulator program. Each run shows up in Records() with its argv and working folder,
// and it prints whatever RECORDER_STDOUT holds.
const std::string kRecorder = TV_RECORDER;
// RealMameTest skips every test when nothing exists at this path.
constexpr const char* kMame = "/usr/games/mame";

// A set counts as good only when the report names exactly that set: pacmanx is incomplete for
// pacman. A different set that is "best available" becomes kOtherSet with its name, while "is
// bad", an empty line or "not found" are incomplete. The old "<set>.zip OK" form is also good.
TEST(ReadVerifyLine, OldAndTodaysReports) {
  using K = VerifyVerdict::Kind;
  struct Case {
    const char* line;
    const char* set;
    K kind;
    const char* other;
  };
  const Case cases[] = {
      {"pacman.zip OK", "pacman", K::kGood, ""},
      {"romset pacman [puckman] is good", "pacman", K::kGood, ""},
      {"romset pong is best available", "pong", K::kGood, ""},
      {"romset pacman [puckman] is best available", "pacman", K::kGood, ""},
      {"romset mspacman is best available", "pacman", K::kOtherSet, "mspacman"},
      {"romset pacman [puckman] is bad", "pacman", K::kIncomplete, ""},
      {"romset pacmanx is good", "pacman", K::kIncomplete, ""},
      {"", "pacman", K::kIncomplete, ""},
      {"romset \"pacman\" not found!", "pacman", K::kIncomplete, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    VerifyVerdict v = ReadVerifyLine(c.line, c.set);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.otherSet, c.other);
  }
}

class VerifyTest : public LauncherTest {
 protected:
  // The emulator folder is passed with a trailing slash. Status texts are collected only when a
  // vector is given.
  std::string Verify(const std::string& rom_arg, std::vector<std::string>* status = nullptr) {
    VerifyUi ui;
    ui.status = [&](std::string_view t) {
      if (status) status->emplace_back(t);
    };
    return VerifyRom((root / "emu").string() + "/", kRecorder, rom_arg, ui);
  }
};

TEST_F(VerifyTest, RunsVerifyromsDirectlyAndReadsTheFirstLine) {
  fs::create_directories(root / "emu");
  WriteText(root / "verify.txt", "stale report OK\n");
  ::setenv("RECORDER_STDOUT", "romset pacman [puckman] is bad\nAll OK", 1);
  std::vector<std::string> status;
  // A ROM path gives the bare set name; the old report is deleted before the run.
  EXPECT_EQ(Verify("/roms/pacman.zip", &status), "0");
  EXPECT_THAT(status, ElementsAre("Incomplete Rom"));
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  // Only the set name and -verifyroms follow the program, and the run takes place in the emulator
  // folder. No batch file is written.
  EXPECT_THAT(std::vector<std::string>(recs[0].argv.begin() + 1, recs[0].argv.end()),
              ElementsAre("pacman", "-verifyroms"));
  EXPECT_EQ(fs::path(recs[0].cwd), fs::canonical(root / "emu"));
  EXPECT_FALSE(fs::exists(root / "emu" / "verify.bat"));
  // The report is kept in the application folder; the emulator's folder gets nothing.
  std::string report;
  ReadWholeFile(root / "verify.txt", report);
  // The report holds the recorder's whole output and replaces the stale one.
  EXPECT_EQ(report, "romset pacman [puckman] is bad\nAll OK\n");
  EXPECT_FALSE(fs::exists(root / "emu" / "verify.txt"));
}

// The answer is "1" for a good set, the clone's name when a clone is used, and "0" otherwise.
TEST_F(VerifyTest, VerdictsAndTheirStatusTexts) {
  fs::create_directories(root / "emu");
  WriteText(root / "emu" / "mspacman", "");
  struct Case {
    const char* out;
    const char* arg;
    const char* result;
    const char* status;
  };
  // The two "best available" cases differ only in that a file named mspacman exists in the
  // emulator folder and none named mspacmab does. Only the first one is answered with the clone.
  const Case cases[] = {
      {"romset pacman [puckman] is good", "pacman", "1", "Checks Ok"},
      {"romset mspacman is best available", "pacman", "mspacman",
       "Parent Rom Invalid, Using Clone"},
      {"romset mspacmab is best available", "pacman", "0", "Incomplete Rom"},
      // No report at all (MAME wrote only to its error output).
      {"", "pacman", "0", "Incomplete Rom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    // An empty case unsets the variable so that the recorder prints nothing and no report line is
    // read.
    if (*c.out)
      ::setenv("RECORDER_STDOUT", c.out, 1);
    else
      ::unsetenv("RECORDER_STDOUT");
    std::vector<std::string> status;
    EXPECT_EQ(Verify(c.arg, &status), c.result);
    EXPECT_THAT(status, ElementsAre(c.status));
  }
  // A program that cannot be found writes no report: the set counts as incomplete.
  std::vector<std::string> status;
  VerifyUi ui;
  ui.status = [&](std::string_view t) { status.emplace_back(t); };
  // Here the folder has no trailing slash and the program cannot be found. The result is still "0"
  // with one status text.
  EXPECT_EQ(VerifyRom((root / "emu").string(), "no-such-mame", "pacman", ui), "0");
  EXPECT_THAT(status, ElementsAre("Incomplete Rom"));
}

TEST_F(VerifyTest, CloneSearchFollowsCatalogueOrderAndRomPresence) {
  fs::create_directories(root / "r1");
  fs::create_directories(root / "r2");
  // The fifth field names the parent a. Only clones marked "Working Yes" are eligible, and they
  // are tried in file order.
  WriteText(root / "masterlist.lst",
            "a|A|||a|MAME||||Working Yes|||\n"
            "a1|A1|||a|MAME||||Working No(1)|||\n"
            "a2|A2|||a|MAME||||Working Yes|||\n"
            "a3|A3|||a|MAME||||Working Yes|||\n");
  const std::vector<std::string> dirs = {(root / "r1").string(), (root / "r2").string() + "\\"};
  EXPECT_EQ(FindNextClone("a", dirs), "");
  WriteText(root / "r2" / "a3.zip", "");
  WriteText(root / "r1" / "a1.zip", "");
  // a1 has a ROM but does not work and a2 has none, so the search passes over both and reaches a3.
  EXPECT_EQ(FindNextClone("a", dirs), "a3");  // a1 is not working, a2 has no ROM file
  WriteText(root / "r1" / "A2.ZIP", "");
  // A2.ZIP matches a2 regardless of case, and since a2 comes before a3 in the catalogue it is now
  // chosen.
  EXPECT_EQ(FindNextClone("a", dirs), "a2");
  EXPECT_TRUE(CheckifExists("a3", dirs));
  // CheckifExists looks for a zip in either folder: a3 has one there, while the parent a has none.
  EXPECT_FALSE(CheckifExists("a", dirs));
}

// Real MAME: pong needs no ROM files, pacman's set is not installed.
class RealMameTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    if (!fs::exists(kMame)) GTEST_SKIP() << "MAME is not installed";
    fs::create_directories(root / "mame");
    // Lines end in \r\n. The options are placed after the set name on the command line, as the log
    // check in PongVerifiesAndRuns shows.
    WriteCfg("MAME", "path=" + (root / "mame").string() + "\r\nexe=" + kMame +
                         "\r\ncommand line options=-video none -sound none -seconds_to_run 1 "
                         "-nothrottle\r\n");
    // Switching this on makes runEmu verify the set before launching it.
    H().app().settings.VerifyMameGames = true;
  }
};

TEST_F(RealMameTest, PongVerifiesAndRuns) {
  H().target = LaunchTarget{Entry({"pong", "Pong (Rev E)", "1972", "Atari", "pong", "MAME"}), {}};
  LaunchOutcome o = Launcher(H()).runEmu();
  EXPECT_TRUE(o.started);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.refusal, "");
  EXPECT_THAT(H().status, ::testing::Contains("Checks Ok"));
  std::string report;
  ReadWholeFile(root / "verify.txt", report);
  EXPECT_THAT(report, ::testing::StartsWith("romset pong "));
  std::string log;
  ReadWholeFile(root / "zarvane_log.txt", log);
  // The log holds one line with the program, the set and the configured options.
  EXPECT_EQ(log,
            std::string(kMame) + " pong -video none -sound none -seconds_to_run 1 -nothrottle\r\n");
}

TEST_F(RealMameTest, GameWithoutItsRomSetIsRefused) {
  H().target = LaunchTarget{Entry({"pacman", "Pac-Man", "1980", "Namco", "puckman", "MAME"}), {}};
  LaunchOutcome o = Launcher(H()).runEmu();
  // The emulator is never started, and the refusal text equals the status text shown.
  EXPECT_FALSE(o.attempted);
  EXPECT_EQ(o.refusal, "Incomplete Rom");
  EXPECT_THAT(H().status, ::testing::Contains("Incomplete Rom"));
  // The refusal stays on screen (the status timer hides it later).
  EXPECT_THAT(H().calls, ::testing::Not(::testing::Contains("hide-status")));
}

}  // namespace
}  // namespace tv::testing
