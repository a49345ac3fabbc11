// The block parser of the listinfo layout, with MAME's own output read in step with its
// -listdetails and -gamelist tables, and dat files.
#include "generator/listinfo.h"

#include <gtest/gtest.h>

#include "generator/categories.h"
#include "generator/dat_header.h"

namespace tv::gen {
namespace {

std::vector<GameRecord> ParseDat(const std::string& text, std::string emulator = "MAME") {
  StringLines in(text);
  ListInfoOptions opt;
  opt.emulator = emulator;
  std::vector<GameRecord> out;
  ParseListInfoBlocks(in, opt, out);
  return out;
}

TEST(GetSlot, TakesTheValueFromTheKeywordsLastCharacterToTheLineEnd) {
  const std::string block =
      "\r\nname pacman\r\ndescription Pac-Man (Midway)\r\nvideo ( screen raster x 224 y 288 )"
      "\r\nmanufacturer Namco";
  struct Case {
    const char* keyword;
    std::optional<std::string> value;
  } cases[] = {
      {"name ", "pacman"},
      {"description ", "Pac-Man (Midway)"},
      {"video (", "( screen raster x 224 y 288 )"},
      {"manufacturer ", "Namco"},  // last line, no line end after it
      {"year ", std::nullopt},
      {"screen", "n raster x 224 y 288 )"},  // in the middle of a line, from its last character
      {"Name ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSlot(block, c.keyword), c.value) << c.keyword;
}

TEST(ListInfoLine, CleaningAndExcludedLines) {
  EXPECT_EQ(CleanListInfoLine("\tdescription \"Pac-Man\"  \r"), "description Pac-Man");
  for (const char* kept : {"name pacman", "cloneof puckman", "game (", "resource (", "Rom x"}) {
    EXPECT_TRUE(KeptInBlock(kept)) << kept;
  }
  for (const char* dropped : {"", ")", "romof puckman", "rom ( name x )", "history blah",
                              "dipswitch ( )", "chip ( type cpu )"}) {
    EXPECT_FALSE(KeptInBlock(dropped)) << dropped;
  }
}

TEST(GameStatus, ReadsTheFourColumnsOfTheGamelistTable) {
  //                  1        10        20        30   37      45      53      61
  const std::string line =
      "| Pac-Man (Midway)                 |  Yes  |  No   |Partial|  Yes  | pacman   |";
  EXPECT_EQ(GameStatusFromLine(line),
            "Working Yes Correct Colors No Sound Partial Flip Screen Yes");
  EXPECT_EQ(GameStatusFromLine("short"), "Working  Correct Colors  Sound  Flip Screen ");
  EXPECT_EQ(DriverSourceFromLine("pacman   pacman.c   Z80"), "pacman.c");
  EXPECT_EQ(DriverSourceFromLine("x"), "");
}

// MAME's own output: a game, a resource separated by one line, a clone; lockstep files give one
// line per game and none for the resource.
TEST(ListInfo, MameListReadsTheOtherOutputsInStepAndSkipsResources) {
  StringLines in(
      "game (\n"
      "\tname puckman\n"
      "\tdescription \"Puck Man (Japan set 1)\"\n"
      "\tmanufacturer Namco\n"
      "\tvideo ( screen raster orientation vertical x 224 y 288 )\n"
      "\tinput ( players 2 control joy4way buttons 1 coins 2 )\n"
      ")\n"
      "\n"
      "resource (\n"
      "\tname neogeo\n"
      "\tdescription \"Neo-Geo\"\n"
      "\tyear 1990\n"
      ")\n"
      "\n"
      "game (\n"
      "\tname pacman\n"
      "\tdescription \"Pac-Man (game ( Midway)\"\n"
      "\tyear 1980\n"
      "\tcloneof puckman\n"
      "\tromof puckman\n"
      "\trom ( name pacman.6e size 4096 )\n"
      ")\n");
  StringLines details("header\n-----\npuckman  pacman.c   Z80\npacman   pacman.c   Z80\n");
  StringLines gamelist(
      "| Game Name |\n+----+\n"
      "| Puck Man                         |  Yes  |  Yes  |  Yes  |  Yes  | puckman  |\n"
      "| Pac-Man                          |  No(1)|  Yes  |  No   |  Yes  | pacman   |\n");
  std::string skip;
  details.ReadLine(skip);
  details.ReadLine(skip);
  ASSERT_TRUE(SkipGamelistHeader(gamelist));
  CategoryFile cats;
  CategoryTables tables;
  tables.category["puckman"] = "Maze";
  tables.verAdded["pacman"] = ".36";
  cats.UseTables(tables);
  ListInfoOptions opt;
  opt.mameList = true;
  opt.emulator = "MAME";
  opt.categories = &cats;
  opt.lockstep = {&details, &gamelist};
  std::vector<GameRecord> out;
  ListInfoCounts counts = ParseListInfoBlocks(in, opt, out);

  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(counts.resources, 1u);
  EXPECT_EQ(counts.lockstepMissing, 0u);
  EXPECT_TRUE(details.AtEnd());
  EXPECT_TRUE(gamelist.AtEnd());
  EXPECT_EQ(FormatRecordLine(out[0]),
            "puckman|Puck Man (Japan set 1)|????|Namco|puckman|MAME|Maze|TLTC||"
            "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
            "screen raster orientation vertical x 224 y 288|"
            "players 2 control joy4way buttons 1 coins 2|pacman.c|");
  EXPECT_EQ(FormatRecordLine(out[1]), "neogeo|Neo-Geo|1990||neogeo|MAME|TLTC|TLTC|||na|na||");
  // The clone takes its parent's category; "romof" never becomes the parent; a "game (" inside
  // a later block is just text.
  EXPECT_EQ(FormatRecordLine(out[2]),
            "pacman|Pac-Man (game ( Midway)|1980||puckman|MAME|Maze|.36||"
            "Working No(1) Correct Colors Yes Sound No Flip Screen Yes|na|na|pacman.c|");
}

TEST(ListInfo, ShortLockstepFilesLeaveNaAndCountTheGames) {
  StringLines in("game (\nname a\n)\n\ngame (\nname b\n)\n");
  StringLines details("a  a.c\n");
  StringLines gamelist("");
  ListInfoOptions opt;
  opt.mameList = true;
  opt.emulator = "MAME";
  opt.lockstep = {&details, &gamelist};
  std::vector<GameRecord> out;
  ListInfoCounts counts = ParseListInfoBlocks(in, opt, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(counts.lockstepMissing, 2u);
  EXPECT_EQ(out[1][kDriverSource], "");
  EXPECT_EQ(out[1][kDriverStatus], "na");
  // No lockstep files at all behaves the same.
  StringLines again("game (\nname a\n)\n");
  opt.lockstep = {};
  out.clear();
  EXPECT_EQ(ParseListInfoBlocks(again, opt, out).lockstepMissing, 1u);
}

TEST(ListInfo, DatDriverVideoAndInputLoseTheirParentheses) {
  auto out = ParseDat(
      "game (\n"
      "\tname a\n"
      "\tdriver ( status good color good sound good )\n"
      "\tvideo ( screen raster )\n"
      ")\n"
      "\n"
      "game (\n"
      "\tname b\n"
      "\tvideo (\n"  // one character left: nothing inside
      ")\n");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0][kDriverStatus], " status good color good sound good ");
  EXPECT_EQ(out[0][kVideo], "screen raster");
  EXPECT_EQ(out[0][kInput], "na");
  EXPECT_EQ(out[1][kDriverStatus], "na");
  EXPECT_EQ(out[1][kVideo], "");
  EXPECT_EQ(out[0][kDriverSource], "");
  EXPECT_EQ(out[0][kCategory], "");  // no category file given
}

// The line after ")" is read and never kept: with no separating line the next block's opening
// line is lost, so a resource is not recognised; with one it is.
TEST(ListInfo, SeparatorLineDecidesWhetherAResourceIsSeen) {
  const std::string first = "game (\nname a\n)\n";
  const std::string res = "resource (\nname bios\n)\n";
  StringLines details("\n\n\n\n");
  StringLines gamelist("\n\n\n\n");
  auto parse = [&](const std::string& text) {
    StringLines in(text);
    ListInfoOptions opt;
    opt.mameList = true;
    opt.lockstep = {&details, &gamelist};
    std::vector<GameRecord> out;
    return ParseListInfoBlocks(in, opt, out).resources;
  };
  EXPECT_EQ(parse(first + "\n" + res), 1u);
  EXPECT_EQ(parse(first + res), 0u);
  EXPECT_EQ(parse(res), 0u);  // the first block's opening line is never part of its text
}

TEST(ListInfo, FileEndsAndStrayLines) {
  // No closing line: the block still becomes a record.
  auto cut = ParseDat("game (\nname a\nyear 1999");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0][kRom], "a");
  EXPECT_EQ(cut[0][kYear], "1999");
  // Lines after the last block give one more record without a name (dropped when written).
  auto stray = ParseDat("game (\nname a\n)\n\nfoo\nbar\n");
  ASSERT_EQ(stray.size(), 2u);
  EXPECT_EQ(stray[1][kRom], "");
  EXPECT_EQ(MasterListText(stray), "a||????||a|MAME||||na|na|na||\r\n");
  // CR-only line ends read like any other.
  auto cr = ParseDat("game (\rname a\rdescription A\r)\r\rgame (\rname b\r)\r");
  ASSERT_EQ(cr.size(), 2u);
  EXPECT_EQ(cr[1][kRom], "b");
  EXPECT_EQ(cr[1][kCloneOf], "b");
  EXPECT_EQ(cr[1][kYear], "????");
  // Nothing at all.
  EXPECT_TRUE(ParseDat("").empty());
}

TEST(DatHeader, NamesTheEmulatorOrFallsBackToMame) {
  struct Case {
    const char* text;
    const char* emulator;
    const char* nextLine;  // what the game parser reads next
  } cases[] = {
      {"clrmamepro (\n\tname \"Nebula\"\n\tdescription x\n)\n", "Nebula", "\tdescription x"},
      {"\n\nCLRMAMEPRO (\nNAME   Some Emu  \n)\n", "Some Emu", ")"},
      {"clrmamepro (\n\tdescription x\n)\ngame (\nname a\n)\n", "MAME", "game ("},
      {"game (\nname a\n)\n", "MAME", ""},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nclrmamepro (\nname late\n)\n", "MAME", "clrmamepro ("},
  };
  for (const auto& c : cases) {
    StringLines in(c.text);
    EXPECT_EQ(ScanDatHeader(in), c.emulator) << c.text;
    std::string next;
    in.ReadLine(next);
    EXPECT_EQ(next, c.nextLine) << c.text;
  }
}

}  // namespace
}  // namespace tv::gen
