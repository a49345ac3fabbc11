// The setup's steps with real programs (the recording program as editor and generator, a
// shell-script MAME) and a prompt answered from a table.
#include "wizard/setup.h"

#include <gtest/gtest.h>

#include "shared/ini.h"
#include "shared/text.h"
#include "wizard/runner.h"
#include "wizard/texts.h"
#include "wizard_fixture.h"

namespace tv::wiz {
namespace {

enum class Mame { Configured, OnPathOnly, Nowhere };

// answers feed the prompt in order. editsMameCfg, editsDirs and generator give the recorded runs
// expected, in that order.
struct Case {
  const char* name;
  std::deque<bool> answers;
  Mame mame;
  // The boxes in order; {mame} stands for the stand-in MAME's path in FoundMame.
  std::vector<std::string> said;
  bool editsMameCfg, editsDirs, generator;
};

class SetupSteps : public WizardTest {
 protected:
  // Skin=demo lets the test check that setup keeps existing keys in frontend.ini. The editor
  // recorder has its own folder, so its full path appears in the recorded arguments.
  void SetUp() override {
    WizardTest::SetUp();
    Write(app_ / "frontend.ini", "[Main]\r\nSkin=demo\r\n");
    Write(app_ / "dirs.ini", "[Dir0]\r\n");
    Recorder(bin_, "tallyforge");
    env_.editor = Recorder(root_ / "editor", "my-editor").string();
    env_.terminal = true;  // the editor runs in the wizard's terminal and is waited for
    env_.catverAddress = "https://example.org/catlist/files/catver.zip";
  }
};

// Trace "MAME found on the path": Yes to create, No to editing mame.cfg, Yes to the FoundMame
// question, then No to catver and dirs. That is five answers. With no display, a Yes to catver
// only shows the address in a NoBrowser box. A No at the first question or a missing MAME stops
// before the generator.
TEST_F(SetupSteps, AnswersDecideWhichStepsRunAndTheListsAreAlwaysRebuilt) {
  const std::string created = Ask(kTitle, kAskCreate), mameCfg = Ask(kTitle, kAskMameCfg),
                    catver = Ask(kTitle, kAskCatver), dirs = Ask(kTitle, kAskDirs),
                    generate = Tell(kTitle, kGenerate),
                    zip = Tell(kProgramTitle,
                               NoBrowser("https://example.org/catlist/files/catver.zip"));
  const Case cases[] = {
      {"all Yes",
       {true, true, true, true},
       Mame::Configured,
       {created, mameCfg, catver, zip, dirs, generate},
       true,
       true,
       true},
      {"No at the first question",
       {false},
       Mame::Configured,
       {created, Tell(kProgramTitle, kMustMakeList)},
       false,
       false,
       false},
      {"No to every optional step",
       {true, false, false, false},
       Mame::Configured,
       {created, mameCfg, catver, dirs, generate},
       false,
       false,
       true},
      {"MAME found on the path and taken",
       {true, false, true, false, false},
       Mame::OnPathOnly,
       {created, mameCfg, Ask(kTitle, FoundMame("{mame}")), catver, dirs, generate},
       false,
       false,
       true},
      {"no MAME anywhere",
       {true, false},
       Mame::Nowhere,
       {created, mameCfg, Tell(kTitle, NoMame("mame.cfg has an empty PATH"))},
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::path mame;
    // Configured writes mame.cfg naming root_/mame; OnPathOnly leaves mame.cfg alone and puts mame
    // in bin_, which is env_.searchPath.
    if (c.mame == Mame::Configured) MameCfg(mame = StandInMame(root_ / "mame"));
    if (c.mame == Mame::OnPathOnly) mame = StandInMame(bin_);
    // No games folders, so the path is the only place left to search.
    env_.gamesFolders = "";
    ScriptedPrompt prompt(c.answers);
    ProcessRunner runner;
    const SetupOutcome outcome = RunSetup(env_, prompt, runner);

    std::vector<std::string> said = c.said;
    for (auto& s : said) s = ReplaceAll(s, "{mame}", mame.string());
    EXPECT_EQ(prompt.said, said);
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_EQ(outcome.generatorRan, c.generator);
    // Every case, even one stopped at the first question, writes NeedsRestarted=1 and keeps
    // Skin=demo.
    EXPECT_TRUE(outcome.flagWritten);
    EXPECT_EQ(IniRead(app_ / "frontend.ini", "BookKeeping", "NeedsRestarted", ""), "1");
    EXPECT_EQ(IniRead(app_ / "frontend.ini", "Main", "Skin", ""), "demo");

    std::vector<std::vector<std::string>> expected;
    if (c.editsMameCfg) expected.push_back({env_.editor, (app_ / "cfgs" / "mame.cfg").string()});
    if (c.editsDirs) expected.push_back({env_.editor, (app_ / "dirs.ini").string()});
    if (c.generator)
      expected.push_back({(bin_ / "tallyforge").string(), "-s", "--appdir", app_.string()});
    std::vector<std::vector<std::string>> runs;
    for (const RecordedRun& r : Runs()) runs.push_back(r.args);
    EXPECT_EQ(runs, expected);
    if (c.generator) {
      // The generator runs from the "list generator" folder inside the application folder.
      EXPECT_EQ(Runs().back().cwd, (app_ / "list generator").string());
    }
    if (c.mame == Mame::OnPathOnly) {
      // Taking the found MAME writes its folder, with a trailing slash, into mame.cfg.
      EXPECT_EQ(IniRead(app_ / "cfgs" / "mame.cfg", "Config", "path", ""), bin_.string() + "/");
    }
  }
}

TEST_F(SetupSteps, AnEditorThatCannotBeWaitedForHoldsTheStepAndABrowserOpensTheAddress) {
  // A desktop without a terminal: the "editor" ends at once (it handed the file on) and the
  // "browser" is a stand-in xdg-open.
  MameCfg(StandInMame(root_ / "mame"));
  env_.terminal = false;
  env_.display = true;
  Recorder(bin_, "xdg-open");
  // Yes to create, mame.cfg and catver, No to dirs. The three runs are the editor, xdg-open with
  // the address, then the generator.
  ScriptedPrompt prompt({true, true, true, false});
  ProcessRunner runner;
  RunSetup(env_, prompt, runner);
  const std::vector<std::string> said = {Ask(kTitle, kAskCreate),         Ask(kTitle, kAskMameCfg),
                                         Tell(kTitle, kPressOkWhenSaved), Ask(kTitle, kAskCatver),
                                         Tell(kProgramTitle, kSaveZip),   Ask(kTitle, kAskDirs),
                                         Tell(kTitle, kGenerate)};
  EXPECT_EQ(prompt.said, said);
  const auto runs = Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].args,
            (std::vector<std::string>{(bin_ / "xdg-open").string(), env_.catverAddress}));
  // A Yes to catver also makes the catvers folder where the zip belongs.
  EXPECT_TRUE(fs::is_directory(app_ / "list generator" / "catvers"));
}

TEST_F(SetupSteps, AnEmptyFolderGetsStarterFilesThatTheFrontEndAndGeneratorCanRead) {
  fs::remove(app_ / "dirs.ini");
  StandInMame(bin_);
  Write(bin_ / "themes" / "Stock" / "theme.ini", "[Main]\r\n");
  // Yes to create, No to editing mame.cfg, Yes to the FoundMame question, No to catver and dirs.
  ScriptedPrompt prompt({true, false, true, false, false});
  ProcessRunner runner;
  RunSetup(env_, prompt, runner);
  // The found MAME went into the starter mame.cfg; dirs.ini has a list and a ROM folder.
  EXPECT_EQ(IniRead(app_ / "cfgs" / "mame.cfg", "Config", "exe", ""), "mame");
  EXPECT_EQ(IniRead(app_ / "cfgs" / "mame.cfg", "Config", "command line options", ""),
            "-skip_gameinfo");
  EXPECT_EQ(IniRead(app_ / "dirs.ini", "Dirs", "roms", ""), "\\roms\\");
  EXPECT_NE(Read(app_ / "dirs.ini").find("caption=All Games\r\nclones=1\r\nsearch:5=MAME"),
            std::string::npos);
  EXPECT_TRUE(fs::is_directory(app_ / "roms"));
  EXPECT_EQ(Read(app_ / "themes" / "Stock" / "theme.ini"), "[Main]\r\n");
  // A file that is there stays as it was.
  Write(app_ / "dirs.ini", "[Dirs]\r\nroms=\\mine\\\r\n");
  Write(bin_ / "themes" / "Stock" / "theme.ini", "[Changed]\r\n");
  // Only four answers here: the starter mame.cfg now names a MAME that runs, so no FoundMame
  // question is asked.
  ScriptedPrompt again({true, false, false, false});
  RunSetup(env_, again, runner);
  EXPECT_EQ(IniRead(app_ / "dirs.ini", "Dirs", "roms", ""), "\\mine\\");
  // The changed theme in bin_ is not copied over the one already in the application folder.
  EXPECT_EQ(Read(app_ / "themes" / "Stock" / "theme.ini"), "[Main]\r\n");
}

TEST_F(SetupSteps, AMissingGeneratorIsReportedAndTheFlagStillWritten) {
  MameCfg(StandInMame(root_ / "mame"));
  fs::remove(bin_ / "tallyforge");
  // The generator is missing from bin_ and from programFolder, so it cannot be found anywhere.
  env_.programFolder = root_ / "nowhere";
  ScriptedPrompt prompt({true, false, false, false});
  ProcessRunner runner;
  const SetupOutcome outcome = RunSetup(env_, prompt, runner);
  EXPECT_FALSE(outcome.generatorRan);
  ASSERT_FALSE(prompt.said.empty());
  EXPECT_NE(prompt.said.back().find("tallyforge) was not found"), std::string::npos);
  EXPECT_EQ(IniRead(app_ / "frontend.ini", "BookKeeping", "NeedsRestarted", ""), "1");
}

}  // namespace
}  // namespace tv::wiz
