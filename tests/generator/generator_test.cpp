// Whole runs against small stand-in MAME programs (scripts that print fixed outputs and record
// their arguments), and the tallyforge program itself.
#include "generator/generator.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "generator/run_view.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::gen {
namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::string text;
  ReadWholeFile(file, text);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (auto& l : Split(ReplaceAll(text, "\r\n", "\n"), '\n')) {
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

struct Recorder : RunView {
  std::vector<std::string> captions;
  std::vector<std::string> alerts;
  std::vector<Progress> progress;
  void SetCaption(std::string_view t) override { captions.emplace_back(t); }
  void ShowProgress(const Progress& p) override { progress.push_back(p); }
  void Alert(std::string_view title, std::string_view) override { alerts.emplace_back(title); }
};

const char* const kListInfo =
    "game (\n\tname puckman\n\tdescription \"Puck Man\"\n\tyear 1980\n\tmanufacturer Namco\n"
    "\tvideo ( screen raster orientation vertical x 224 y 288 )\n)\n\n"
    "resource (\n\tname neogeo\n\tdescription \"Neo-Geo\"\n)\n\n"
    "game (\n\tname pacman\n\tdescription \"Pac-Man\"\n\tcloneof puckman\n)\n";
const char* const kDetails =
    "name      driver\n--------- -------\npuckman   pacman.c  \npacman    pacman.c  \n";
const char* const kGamelist =
    "This is the list of the games supported by MAME\n\n"
    "| Game Name                        |Working|Colors | Sound | Flip  | Name     |\n"
    "+----------------------------------+-------+-------+-------+-------+----------+\n"
    "| Puck Man                         |  Yes  |  Yes  |  Yes  |  Yes  | puckman  |\n"
    "| Pac-Man                          |  No(1)|  Yes  |  Yes  |  Yes  | pacman   |\n";

const char* const kOtherDat = "clrmamepro (\n\tname Other\n)\n\ngame (\n\tname datgame\n)\n";

class GeneratorRun : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) /
            ("tallyforge_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    own_ = root_ / "list generator";
    fs::create_directories(own_);
    SetAppPath(root_.string());
  }
  void TearDown() override { fs::remove_all(root_); }

  // A stand-in MAME in folder mame/: its script body decides what each command line prints.
  // Every call appends its arguments, one call a line, to args.txt beside it.
  void FakeMame(const std::string& body, const std::string& folder = "mame",
                const std::string& exe = "mame") {
    fs::path dir = root_ / folder;
    fs::create_directories(dir);
    fs::path prog = dir / exe;
    Write(prog, "#!/bin/sh\nd=$(dirname \"$0\")\necho \"$*\" >> \"$d/args.txt\"\n" + body);
    fs::permissions(prog, fs::perms::owner_all);
    Config("[Config]\r\nextension=.zip\r\npath=" + dir.string() + "\r\nexe=" + exe + "\r\n");
  }
  void OldMame() {
    Write(root_ / "mame" / "li.txt", kListInfo);
    Write(root_ / "mame" / "ld.txt", kDetails);
    Write(root_ / "mame" / "gl.txt", kGamelist);
    FakeMame(
        "case \"$1\" in\n"
        "  -history_file) cat \"$d/li.txt\";;\n"
        "  -listdetails) cat \"$d/ld.txt\";;\n"
        "  -gamelist) cat \"$d/gl.txt\";;\n"
        "  *) exit 6;;\n"
        "esac\n");
  }
  // Today's MAME: no -listinfo; -listxml prints xml.txt and then runs tail (if any).
  void NewMame(const std::string& xml, const std::string& tail = "") {
    Write(root_ / "mame" / "xml.txt", xml);
    FakeMame(
        "case \"$1\" in\n"
        "  -listxml) cat \"$d/xml.txt\"; " +
        tail +
        ";;\n"
        "  *) echo \"Error: unknown option: $1\" >&2; exit 6;;\n"
        "esac\n");
  }
  void Config(const std::string& text) { Write(root_ / "cfgs" / "mame.cfg", text); }
  void Dat(const std::string& name, const std::string& text) { Write(own_ / "dats" / name, text); }

  RunReport Run() {
    Generator gen(own_, &view_);
    return gen.Run();
  }
  std::vector<std::string> Masterlist() { return Lines(Read(root_ / "masterlist.lst")); }
  std::vector<std::string> PhaseLog() { return Lines(Read(own_ / "tallyforgelog.txt")); }

  fs::path root_, own_;
  Recorder view_;
};

TEST_F(GeneratorRun, OldMameListsAndEveryDatMergeIntoOneSortedCatalogue) {
  OldMame();
  Dat("neb.dat",
      "clrmamepro (\n\tname \"Nebula\"\n)\n\ngame (\n\tname kof98\n\tdescription "
      "\"King of Fighters\"\n\tdriver ( status good )\n)\n");
  Dat("VPLauncher.Dat", "Addams Family\\\\x\\y\\1992\\Bally\\Historic\n");
  Dat("notes.txt", "game (\nname ignored\n)\n");
  RunReport rep = Run();
  EXPECT_EQ(rep.ExitCode(), 0) << (rep.problems.empty() ? "" : rep.problems[0]);
  EXPECT_EQ(rep.mameRecords, 3u);
  EXPECT_EQ(Masterlist(),
            (std::vector<std::string>{
                "Addams Family|Addams Family|1992|Bally|Addams Family|VisualPinball|"
                "Pinball \\ Simulation|????||na|na|na|na|",
                "kof98|King of Fighters|????||kof98|Nebula|????/????|????|| status good |na|na||",
                "neogeo|Neo-Geo|????||neogeo|MAME|????/????|TLTC|||na|na||",
                "pacman|Pac-Man|????||puckman|MAME|????/????|TLTC||"
                "Working No(1) Correct Colors Yes Sound Yes Flip Screen Yes|na|na|pacman.c|",
                "puckman|Puck Man|1980|Namco|puckman|MAME|????/????|TLTC||"
                "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
                "screen raster orientation vertical x 224 y 288|na|pacman.c|",
            }));
  // MAME was started three times with exactly these arguments, no shell in between (and
  // perhaps once more with -listxml, begun beside the first question and killed unread).
  auto calls = Lines(Read(root_ / "mame" / "args.txt"));
  std::erase(calls, "-listxml");
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "-history_file brakmoorinc.dat -mameinfo_file brakmoor123.dat -li",
                       "-listdetails", "-gamelist"}));
  EXPECT_EQ(Read(own_ / "listinfo.dat"), kListInfo);  // MAME's outputs stay
  EXPECT_EQ(PhaseLog(), (std::vector<std::string>{"Mame Data Extraction complete",
                                                  "Going to Parse Other Dats"}));
  EXPECT_TRUE(fs::exists(own_ / "catvers" / "catver.ini"));
  EXPECT_TRUE(fs::exists(own_ / "catvers" / "Nebulacatver.ini"));
  EXPECT_EQ(view_.captions.back(), "List Creation Complete");
  for (const char* c :
       {"Parsing MAME for listinfo......", "Parsing MAME for gamelist......",
        "Parsing MAME Dat File", "Parsing Nebula Dat File", "Parsing VisualPinball Dat File"}) {
    EXPECT_NE(std::find(view_.captions.begin(), view_.captions.end(), c), view_.captions.end())
        << c;
  }

  // A second run reads the category files the first one seeded; a dat without a header loses
  // its first ten lines to the header scan and uses catver.ini like MAME's list.
  Dat("neb.dat", "");
  Dat("plain.dat",
      "game (\nname lost\n)\n\n\n\n\n\n\n\ngame (\nname kept\n)\n\ngame (\nname two\n)\n");
  fs::remove(own_ / "dats" / "VPLauncher.Dat");
  RunReport again = Run();
  EXPECT_EQ(again.records, 5u);
  auto lines = Masterlist();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "kept||????||kept|MAME|???? / ????|????||na|na|na||");
  EXPECT_EQ(lines[1], "two||????||two|MAME|???? / ????|????||na|na|na||");
}

TEST_F(GeneratorRun, TodaysMameIsReadThroughListXml) {
  std::string xml;
  ReadWholeFile(std::string(TV_TEST_DIR) + "/fixtures/pacman_puckman_pong.xml", xml);
  NewMame(xml);
  Write(own_ / "catvers" / "catver.ini",
        "[Category]\npuckman=Maze\npong=Sports / Pong\n[VerAdded]\npuckman=.36\n");
  RunReport rep = Run();
  EXPECT_EQ(rep.ExitCode(), 0) << (rep.problems.empty() ? "" : rep.problems[0]);
  auto lines = Masterlist();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "pacman|Pac-Man (Midway)|1980|Namco (Midway license)|puckman|MAME|Maze|.36||"
            "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
            "screen raster orientation vertical x 224 y 288 freq 60.606061|"
            "players 2 control joy4way buttons 0 coins 2|pacman/pacman.cpp|");
  EXPECT_EQ(lines[1].substr(0, lines[1].find("||")),
            "pong|Pong (Rev E) [TTL]|1972|Atari|pong|MAME|Sports / Pong|TLTC");
  // Both started at once: the -listinfo question and the listing that is read.
  auto calls = Lines(Read(root_ / "mame" / "args.txt"));
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "-history_file brakmoorinc.dat -mameinfo_file brakmoor123.dat -li", "-listxml"}));
  EXPECT_FALSE(fs::exists(own_ / "listinfo.dat"));
  EXPECT_EQ(PhaseLog(), (std::vector<std::string>{"Mame Data Extraction complete",
                                                  "Going to Parse Other Dats"}));
}

// The first run shows the count only and keeps it; the next run measures its share against it
// and ends on a full bar. A listing that could not be used leaves the kept count alone.
TEST_F(GeneratorRun, ProgressIsEstimatedFromThePreviousRunsCount) {
  std::string xml;
  ReadWholeFile(std::string(TV_TEST_DIR) + "/fixtures/pacman_puckman_pong.xml", xml);
  NewMame(xml);
  Run();
  ASSERT_FALSE(view_.progress.empty());
  EXPECT_LT(view_.progress.front().share, 0);
  EXPECT_EQ(view_.progress.front().machines, 1u);
  EXPECT_EQ(ReadLastCount(own_), 3u);

  view_.progress.clear();
  Run();
  ASSERT_EQ(view_.progress.size(), 4u);
  EXPECT_EQ(view_.progress[0].expected, 3u);
  EXPECT_NEAR(view_.progress[0].share, 1.0 / 3, 1e-9);
  EXPECT_EQ(view_.progress.back().share, 1);

  NewMame(xml, "exit 3");
  Run();
  EXPECT_EQ(ReadLastCount(own_), 3u);
}

// When MAME's answer cannot be used, the catalogue the cabinet has stays; without one, what
// could be read is written.
TEST_F(GeneratorRun, UnusableMameOutputKeepsThePreviousCatalogue) {
  std::string xml;
  ReadWholeFile(std::string(TV_TEST_DIR) + "/fixtures/pacman_puckman_pong.xml", xml);
  const std::string cut = xml.substr(0, xml.find("<machine name=\"pong\""));
  struct Case {
    std::string xml, tail, problem;
  } cases[] = {
      {cut, "exit 0", "XML error"},         // cut off
      {cut, "kill -SEGV $$", "XML error"},  // crashed while writing
      {xml, "exit 3", "exit code 3"},       // complete text, but MAME failed
      {"", "exit 0", "XML error"},          // nothing at all
      {"<mame build=\"x\"></mame>", "exit 0", "MAME listed no games"},
  };
  for (const auto& c : cases) {
    NewMame(c.xml, c.tail);
    Dat("a.dat", kOtherDat);
    Write(root_ / "masterlist.lst", "old|Old||||MAME||||||||\r\n");
    RunReport rep = Run();
    EXPECT_TRUE(rep.keptPrevious) << c.problem;
    EXPECT_EQ(rep.ExitCode(), 2);
    EXPECT_EQ(Read(root_ / "masterlist.lst"), "old|Old||||MAME||||||||\r\n");
    ASSERT_FALSE(rep.problems.empty());
    EXPECT_NE(rep.problems[0].find(c.problem), std::string::npos) << rep.problems[0];
    EXPECT_NE(view_.captions.back().find("List Not Replaced"), std::string::npos);
    EXPECT_NE(Read(own_ / "tallyforgelog.txt").find(c.problem), std::string::npos);

    fs::remove(root_ / "masterlist.lst");
    rep = Run();
    EXPECT_TRUE(rep.masterListWritten);
    EXPECT_EQ(rep.ExitCode(), 1);
    EXPECT_EQ(Masterlist().front().substr(0, 8), "datgame|");
  }
}

// -listxml is started beside the -listinfo question; a MAME that answers the question has it
// stopped, so no MAME is left running (each would hold hundreds of megabytes on the cabinet).
TEST_F(GeneratorRun, OldMameLeavesNoListXmlRunning) {
  Write(root_ / "mame" / "li.txt", kListInfo);
  FakeMame(
      "case \"$1\" in\n"
      "  -history_file) cat \"$d/li.txt\";;\n"
      "  -listxml) echo $$ > \"$d/listxml.pid\"; exec sleep 600;;\n"
      "  *) exit 6;;\n"
      "esac\n");
  RunReport rep = Run();
  EXPECT_EQ(rep.mameRecords, 3u);
  std::string pid = Trim(Read(root_ / "mame" / "listxml.pid"));
  if (!pid.empty()) {  // it may have been stopped before it even began
    EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "MAME -listxml still running";
  }
}

TEST_F(GeneratorRun, MameThatCannotBeStartedIsReportedAndTheCatalogueKept) {
  OldMame();
  fs::permissions(root_ / "mame" / "mame", fs::perms::owner_read | fs::perms::owner_write);
  Write(root_ / "masterlist.lst", "old\r\n");
  RunReport rep = Run();
  EXPECT_TRUE(rep.keptPrevious);
  EXPECT_EQ(Read(root_ / "masterlist.lst"), "old\r\n");
  EXPECT_EQ(view_.alerts, std::vector<std::string>{"Error Accessing Mame"});
  ASSERT_FALSE(rep.problems.empty());
  EXPECT_NE(rep.problems[0].find("Cannot start MAME"), std::string::npos) << rep.problems[0];
}

TEST_F(GeneratorRun, ConfigurationsThatNameNoUsableMame) {
  struct Case {
    std::string cfg;
    bool usable;
  } cases[] = {
      {"exe=nothing\r\npath=" + (root_ / "mame").string() + "\r\nEXE = mame\r\n", true},
      {"path=" + (root_ / "mame").string() + "\r\nexe=mame.exe\r\n", false},
      {"path=\r\nexe=mame\r\n", false},
      {"exe=mame\r\n", false},
      {"path" + (root_ / "mame").string() + "\r\nexe=mame\r\n", false},
      {"path=" + (root_ / "mame").string() + "\r\n", false},
      {"path=" + (root_ / "nowhere").string() + "\r\nexe=mame\r\n", false},
  };
  for (const auto& c : cases) {
    OldMame();
    Config(c.cfg);
    Dat("a.dat", kOtherDat);
    Write(root_ / "masterlist.lst", "old\r\n");
    RunReport rep = Run();
    auto lines = Masterlist();
    EXPECT_EQ(lines.size(), c.usable ? 4u : 1u) << c.cfg;
    if (!c.usable) {
      EXPECT_EQ(lines[0].substr(0, 8), "datgame|");
      EXPECT_EQ(rep.ExitCode(), 1);
      EXPECT_EQ(PhaseLog().front(), "Bats Complete, Initial File Open");
      EXPECT_NE(std::find(view_.captions.begin(), view_.captions.end(),
                          "MAME.exe missing, searching for other dats...."),
                view_.captions.end());
    }
  }
  // Without mame.cfg the outputs of an earlier run are read again; without those, no MAME.
  fs::remove(root_ / "cfgs" / "mame.cfg");
  EXPECT_EQ(Run().mameRecords, 3u);
  fs::remove(own_ / "listinfo.dat");
  EXPECT_EQ(Run().mameRecords, 0u);
  EXPECT_EQ(PhaseLog().front(), "Bats Complete, Initial File Open");
}

TEST_F(GeneratorRun, NoConfiguredValueReachesAShell) {
  const std::string folder = "my mame $(touch pwned1)";
  const std::string exe = "mame;touch pwned2";
  Write(root_ / folder / "xml.txt",
        "<mame><machine name=\"a\"><description>A</description>"
        "</machine></mame>");
  FakeMame(
      "case \"$1\" in -listxml) cat \"$d/xml.txt\";; *) echo 'Error: unknown option: x' >&2; exit "
      "6;; esac\n",
      folder, exe);
  RunReport rep = Run();
  EXPECT_EQ(rep.ExitCode(), 0) << (rep.problems.empty() ? "" : rep.problems[0]);
  EXPECT_EQ(Masterlist().size(), 1u);
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    EXPECT_NE(e.path().filename(), "pwned1");
    EXPECT_NE(e.path().filename(), "pwned2");
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned1"));
}

TEST_F(GeneratorRun, ProgramRunsSilentlyAndEndsByItself) {
  OldMame();
  const std::string prog = std::string(TV_BINARY_DIR) + "/bin/tallyforge";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + prog + "' -S --dir '" +
                          own_.string() + "' </dev/null >'" + (root_ / "out.txt").string() +
                          "' 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(root_ / "out.txt");
  EXPECT_EQ(Masterlist().size(), 3u);
  EXPECT_NE(Read(root_ / "out.txt").find("List Creation Complete"), std::string::npos);

  // "- s" or a word without "-" is no silent switch: the program waits for the operator, and
  // ends when there is no one (standard input closed) without running.
  fs::remove(root_ / "masterlist.lst");
  const std::string interactive = "env -u DISPLAY -u WAYLAND_DISPLAY '" + prog + "' s --dir '" +
                                  own_.string() + "' </dev/null >/dev/null 2>&1";
  status = std::system(interactive.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(fs::exists(root_ / "masterlist.lst"));
}

}  // namespace
}  // namespace tv::gen
