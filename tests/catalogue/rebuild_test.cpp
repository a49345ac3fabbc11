// The whole rebuild and the two command-line modes.
#include "frontend/core/rebuild.h"

#include <gtest/gtest.h>

#include "frontend/root/batch_mode.h"
#include "shared/ini.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// Three records, where puckman names pacman in field 4. dirs.ini defines three directories: a
// field 5 search without clones, the favorites, and a field 6 search with clones. The
// configuration is in the old format with extension .zip, and each ROM has a file.
void WriteFixture(const TempApp& app) {
  app.Write("masterlist.lst",
            "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1||good|||pacman.c|\r\n"
            "puckman|Puck Man|1980|Namco|pacman|MAME|Maze|.1||good|||pacman.c|\r\n"
            "galaga|Galaga|1981|Namco|galaga|MAME|Shooter|.1||good|||galaga.c|\r\n");
  app.Write("dirs.ini",
            "[Dirs]\r\nroms=\\roms\\\r\n[startvd]\r\n"
            "[path]\r\nlogo=\r\ncaption=All Games\r\nclones=0\r\nsearch:5=MAME\r\nfilters:\r\n"
            "[path]\r\nlogo=\r\ncaption=Favorites\r\nclones=1\r\nsearch:Favorites\r\nfilters:\r\n"
            "[path]\r\nlogo=\r\ncaption=Maze\r\nclones=1\r\nsearch:6=Maze\r\nfilters:\r\n"
            "[/startvd]\r\n");
  app.Write("cfgs/mame.cfg", "extension=.zip\r\n");
  for (auto f : {"roms/pacman.zip", "roms/puckman.zip", "roms/galaga.zip"}) app.Touch(f);
}

// The single ROM folder, written with a trailing backslash.
std::vector<std::string> RomDirs(const TempApp& app) {
  return {(app.dir() / "roms").string() + "\\"};
}

TEST(Rebuild, BuildsEveryListKeepsTheFavoritesAndReportsEachStep) {
  TempApp app;
  WriteFixture(app);
  // A stale list file and a favorites file ending in a blank line, both present before the
  // rebuild.
  app.Write("lists/7.lst", "old|Old\r\n");
  app.Write("lists/favorites.lst", "galaga|Galaga|||galaga|MAME||||||||F\r\n\r\n");
  CatalogueLists lists;
  std::vector<std::string> shown;
  // The callback receives each status text as it is shown.
  RebuildResult r =
      refreshIt(lists, RomDirs(app), [&](const std::string& t) { shown.push_back(t); });
  EXPECT_EQ(r.status, RebuildStatus::kOk);
  EXPECT_EQ(shown, (std::vector<std::string>{"Clearing Buffer and Allocating Arrays",
                                             "Initilazing VDirs", "Checking \r\nVDirectory\r\n0",
                                             "Checking \r\nVDirectory\r\n1",
                                             "Checking \r\nVDirectory\r\n2"}));
  // The result keeps the same texts in the same order.
  EXPECT_EQ(r.texts, shown);
  EXPECT_TRUE(r.errors.empty());
  // Old list files are removed, and no 1.lst is written, since directory 1 is the favorites. The
  // favorites file keeps its exact bytes.
  EXPECT_FALSE(app.Exists("lists/7.lst"));
  EXPECT_FALSE(app.Exists("lists/1.lst"));
  EXPECT_EQ(app.Read("lists/favorites.lst"), "galaga|Galaga|||galaga|MAME||||||||F\r\n\r\n");
  // Directory 0 takes no clones, so puckman is missing. Rows are sorted by description, and field
  // 8 gets "0", the folder each ROM was found in.
  EXPECT_EQ(app.Read("lists/0.lst"),
            "galaga|Galaga|1981|Namco|galaga|MAME|Shooter|.1|0|good|||galaga.c|\r\n"
            "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1|0|good|||pacman.c|\r\n");
  // Directory 2 takes clones, so puckman is listed beside pacman.
  EXPECT_EQ(app.Read("lists/2.lst"),
            "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1|0|good|||pacman.c|\r\n"
            "puckman|Puck Man|1980|Namco|pacman|MAME|Maze|.1|0|good|||pacman.c|\r\n");
  EXPECT_EQ(lists.FavoriteDir, 1);
  EXPECT_EQ(lists.LastDir, 2);
  EXPECT_EQ(lists.CurrentDir, 0);
  // The master table is freed once the lists are built.
  EXPECT_TRUE(lists.master.empty());
  // The favorites are reloaded into directory 1 with their mark.
  EXPECT_EQ(lists.Entry(1, 0)[kFavorite], "F");
  // Every list file is complete: nothing half-written is left beside them.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(app.path("lists"))) {
    (void)e;
    ++files;
  }
  // Only 0.lst, 2.lst and favorites.lst remain.
  EXPECT_EQ(files, 3);
}

TEST(Rebuild, AListThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  for (bool keepEntries : {true, false}) {
    TempApp app;
    WriteFixture(app);
    // A folder at the path of list 2 makes writing that list fail.
    std::filesystem::create_directories(app.path("lists/2.lst"));  // in the way of list 2
    CatalogueLists lists;
    RebuildResult r = refreshIt(lists, RomDirs(app), {}, keepEntries);
    // One failed list still ends as kOk. The failure is the last text, and the error names the
    // file.
    EXPECT_EQ(r.status, RebuildStatus::kOk);
    EXPECT_EQ(r.texts.back(), "Unable to Write List 2");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("2.lst"), std::string::npos) << r.errors[0];
    // List 0 is still written in full although list 2 failed.
    EXPECT_EQ(app.Read("lists/0.lst"),
              "galaga|Galaga|1981|Namco|galaga|MAME|Shooter|.1|0|good|||galaga.c|\r\n"
              "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1|0|good|||pacman.c|\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(app.path("lists/2.lst")));
    // Entries stay in memory only when asked for.
    EXPECT_EQ(lists.Count(0), keepEntries ? 2 : 0);
    EXPECT_EQ(lists.Count(2), keepEntries ? 2 : 0);
  }
}

TEST(Rebuild, MissingFilesLeaveTheListsAsTheyWere) {
  TempApp app;
  app.Write("lists/0.lst", "a|A\r\n");
  CatalogueLists lists;
  // A directory holding one entry before the failed rebuild.
  lists.Dimension(0);
  lists.dirs[0].push_back(GameRecord());
  // Without masterlist.lst the rebuild stops after its first text and reports the missing file,
  // and the entry in memory survives.
  RebuildResult r = refreshIt(lists, {});
  EXPECT_EQ(r.status, RebuildStatus::kMasterlistMissing);
  EXPECT_EQ(r.texts,
            (std::vector<std::string>{"Clearing Buffer and Allocating Arrays",
                                      "Masterlist Not Found... Please Generate one First"}));
  EXPECT_EQ(lists.Count(0), 1);
  app.Write("masterlist.lst", "a|A||||||||||||\r\n");
  // With the masterlist present but no dirs.ini, the status names dirs.ini, and the old 0.lst is
  // left as it was.
  EXPECT_EQ(refreshIt(lists, {}).status, RebuildStatus::kDirsIniMissing);
  EXPECT_EQ(app.Read("lists/0.lst"), "a|A\r\n");
}

// Runs the program's command-line handling and captures what it prints.
struct ProgramRun {
  int status;
  std::string out, err;
};
// argv[0] is a static string, so its buffer outlives the call. args is taken by value, so each
// data() gives a writable char*. An empty result from RunBatchMode is mapped to -1.
ProgramRun RunTorvalle(std::vector<std::string> args) {
  std::vector<char*> argv;
  static std::string name = "torvalle";
  argv.push_back(name.data());
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  auto status = RunBatchMode(static_cast<int>(argv.size()), argv.data());
  ProgramRun r{status.value_or(-1), ::testing::internal::GetCapturedStdout(),
               ::testing::internal::GetCapturedStderr()};
  return r;
}

TEST(BatchMode, RebuildThenPrint) {
  TempApp app;
  WriteFixture(app);
  // The texts go to stdout one per line, and their CR LF pairs come out as LF.
  ProgramRun r = RunTorvalle({"--appdir", app.dir().string(), "--rebuild"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Clearing Buffer and Allocating Arrays\nInitilazing VDirs\nChecking \nVDirectory\n0\n"
            "Checking \nVDirectory\n1\nChecking \nVDirectory\n2\n");
  // The favorites directory index found during the rebuild is saved in frontend.ini.
  EXPECT_EQ(IniRead(app.path("frontend.ini"), "BookKeeping", "FavoriteDir", ""), "1");

  r = RunTorvalle({"--appdir", app.dir().string(), "--print", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The game list names the directory, lists the descriptions between blank lines, and ends with
  // the total.
  EXPECT_EQ(app.Read("gamelist.txt"),
            "Game List Generated from Vdir:  2\r\n\r\n\r\nPac-Man\r\nPuck Man\r\n\r\n\r\n"
            "For a total of 2games.\r\n");
  r = RunTorvalle({"--appdir", app.dir().string(), "--print", "1"});  // empty favorites
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(app.Read("gamelist.txt"),
            "Game List Generated from Vdir:  1\r\n\r\n\r\n\r\n\r\n\r\nFor a total of 1games.\r\n");
  // An out-of-range directory and a non-number both exit with 1.
  EXPECT_EQ(RunTorvalle({"--print", "9"}).status, 1);
  EXPECT_EQ(RunTorvalle({"--print", "x"}).status, 1);
  // Without a mode option no batch work is done, and the result is empty.
  EXPECT_EQ(RunTorvalle({"--appdir", app.dir().string()}).status, -1);  // a normal start
}

TEST(BatchMode, FailuresExitNonZeroWithTheirTexts) {
  TempApp app;
  // Each failure prints its text on stderr and has its own code: 1 for the masterlist, 2 for
  // dirs.ini.
  ProgramRun r = RunTorvalle({"--rebuild"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Masterlist Not Found... Please Generate one First\n");
  app.Write("masterlist.lst", "a|A||||||||||||\r\n");
  r = RunTorvalle({"--rebuild"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Dirs.ini Not Found Please Replace and try again\n");
  // Printing also needs dirs.ini and fails the same way.
  r = RunTorvalle({"--print", "0"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Dirs.ini Not Found Please Replace and try again\n");
}

}  // namespace
}  // namespace tv
