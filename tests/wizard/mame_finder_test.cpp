// Finding a MAME that runs when mame.cfg names none, and pointing mame.cfg at it.
#include "wizard/mame_finder.h"

#include <gtest/gtest.h>

#include "generator/mame_config.h"
#include "shared/ini.h"
#include "wizard_fixture.h"

namespace tv::wiz {
namespace {

class MameFinder : public WizardTest {};

// The second case also has a MAME in the games folder but expects the path one, so the search path
// is tried before the games folders.
TEST_F(MameFinder, LooksOnThePathOnlyWhenMameCfgNamesNoMameThatRuns) {
  enum Cfg { None, Broken, Working };
  struct Case {
    const char* name;
    Cfg cfg;
    bool onPath, inGames;
    bool configuredRuns;
    const char* found;  // "path", "games" or ""
  };
  const Case cases[] = {
      {"mame.cfg names nothing, mame on the path", None, true, false, false, "path"},
      {"mame.cfg names a program that fails, mame on the path", Broken, true, true, false, "path"},
      {"mame only in the games folder", None, false, true, false, "games"},
      {"mame.cfg names a MAME that runs", Working, true, false, true, ""},
      {"no MAME at all", Broken, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Re-running TearDown and SetUp gives each case a fresh root, since all cases share one test
    // name.
    TearDown();
    SetUp();
    if (c.cfg != None) MameCfg(StandInMame(root_ / "configured", c.cfg == Working));
    if (c.onPath) StandInMame(root_ / "path");
    if (c.inGames) StandInMame(root_ / "games");
    // A folder on the path with a mame that does not answer comes first and is passed over.
    StandInMame(root_ / "dud", false);
    env_.searchPath = (root_ / "dud").string() + ":" + (root_ / "path").string();
    env_.gamesFolders = (root_ / "games").string();
    ProcessRunner runner;
    const MameSearch s = FindMame(env_, runner, app_ / "cfgs" / "mame.cfg");
    EXPECT_EQ(s.configuredRuns, c.configuredRuns);
    // An empty found in the table means no MAME should be reported; otherwise it names the folder
    // that holds the mame script.
    const std::string found = *c.found ? (root_ / c.found / "mame").string() : "";
    EXPECT_EQ(s.found ? s.found->string() : "", found);
    // problem is empty exactly when the configured MAME runs, even when another MAME was found.
    EXPECT_EQ(s.problem.empty(), c.configuredRuns) << s.problem;
  }
}

TEST_F(MameFinder, MameThatDoesNotAnswerInTimeIsStopped) {
  const fs::path mame = Script(root_ / "slow", "mame", "exec sleep 60");
  ProcessRunner runner;
  RunRequest r;
  r.argv = {mame.string(), "-help"};
  // With 200 ms patience and killLate, the run must be cut off. started with not ended, in well
  // under 5 s, shows the 60 s sleep was killed rather than waited out.
  r.patience = std::chrono::milliseconds(200);
  r.killLate = true;
  const RunResult result = runner.Run(r);
  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.ended);
  EXPECT_LT(result.took.count(), 5000);
}

TEST_F(MameFinder, UsingAFoundMameKeepsEveryOtherLineAndTheGeneratorReadsIt) {
  const fs::path mame = "/opt/mame bin/mame";
  struct Case {
    const char* name;
    std::string before, after;
  };
  // UseMame writes path with a trailing slash and exe, and finds keys without regard to case
  // ("Path"). Other lines keep their place. An exe line that came before path is moved after it.
  // The file's line endings are kept, and a new file gets CRLF.
  const Case cases[] = {
      {"no file", "", "[Config]\r\npath=/opt/mame bin/\r\nexe=mame\r\n"},
      {"keys replaced in place",
       "; mine\r\n[Config]\r\nextension=.zip\r\nPath=C:\\MAME\\\r\nexe=mame.exe\r\n"
       "command line options=-skip_gameinfo\r\n",
       "; mine\r\n[Config]\r\nextension=.zip\r\nPath=/opt/mame bin/\r\nexe=mame\r\n"
       "command line options=-skip_gameinfo\r\n"},
      {"EXE before PATH moves after it", "[Config]\nexe=old\npath=/x/\nrom path=1\n",
       "[Config]\npath=/opt/mame bin/\nrom path=1\nexe=mame\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path cfg = app_ / "cfgs" / "mame.cfg";
    fs::remove_all(app_ / "cfgs");
    if (!c.before.empty()) Write(cfg, c.before);
    ASSERT_TRUE(UseMame(cfg, mame));
    EXPECT_EQ(Read(cfg), c.after);
    // The generator's own parser and IniRead must both read back the values just written.
    auto lines = gen::FileLines::Open(cfg);
    ASSERT_TRUE(lines);
    const gen::MameConfig read = gen::ParseMameConfigLines(*lines);
    EXPECT_EQ(read.mamePath, "/opt/mame bin/");
    EXPECT_EQ(read.mameExe, "mame");
    EXPECT_EQ(IniRead(cfg, "Config", "exe", ""), "mame");
  }
}

}  // namespace
}  // namespace tv::wiz
