/*
 * Checks master-list text. MasterListText drops records without a rom name, sorts the rest and
 * writes each as bar-ended fields followed by a CRLF. ParseRecordLine and FormatRecordLine read
 * and write one such line. Rec fills the common fields and makes each record its own clone-of.
 */
#include "shared/record.h"

#include <gtest/gtest.h>

#include "shared/text.h"

namespace tv {
namespace {

GameRecord Rec(std::string rom, std::string desc, std::string year = "", std::string maker = "") {
  GameRecord r;
  r[kRom] = rom;
  r[kDescription] = desc;
  r[kYear] = year;
  r[kManufacturer] = maker;
  r[kCloneOf] = rom;
  return r;
}

TEST(MasterList, PacmanLine) {
  GameRecord r = Rec("pacman", "Pac-Man", "1980", "Namco");
  r[kEmulator] = "MAME";
  r[kCategory] = "Maze";
  r[kVerAdded] = ".36";
  r[kDriverStatus] = "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes";
  r[kVideo] = "V";
  r[kInput] = "I";
  r[kDriverSource] = "pacman.c";
  // Empty fields keep their bars, as after ".36", so every field stays at its place in the line.
  EXPECT_EQ(MasterListText({r}),
            "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.36||Working Yes Correct Colors Yes Sound "
            "Yes Flip Screen Yes|V|I|pacman.c|\r\n");
  EXPECT_EQ(CollectionKey(r).substr(0, 9), "|Pac-Man|");
  // Formatting a record and then parsing the line gives back the same record.
  EXPECT_EQ(ParseRecordLine(FormatRecordLine(r)), r);
}

TEST(MasterList, OrderAndDroppedRecords) {
  std::vector<GameRecord> in = {Rec("b2", "Same", "1982"),
                                Rec("abd", "ABD"),
                                Rec("", "No name"),
                                Rec("b1", "Same", "1981", "Zed"),
                                Rec("b0", "Same", "1981", "Acme"),
                                Rec("abc", "abc"),
                                Rec("g4", "Galaxian Part 4"),
                                Rec("g", "Galaxian")};
  std::string text = MasterListText(in);
  std::vector<std::string> roms;
  for (auto line : Split(text, '\n')) {
    // The piece after the final "\n" is empty, and it is skipped here.
    if (!line.empty()) roms.push_back(Split(line, '|')[0]);
  }
  // The order shows the sort: by description without regard to case ("abc" before "ABD"), then by
  // year (1981 before 1982), then by maker ("Acme" before "Zed"). The record "No name" has no rom
  // and is gone.
  EXPECT_EQ(roms, (std::vector<std::string>{"abc", "abd", "g", "g4", "b0", "b1", "b2"}));
  // No records give empty text, not a lone line end.
  EXPECT_EQ(MasterListText({}), "");
}

TEST(MasterList, ValuesCannotBreakTheLine) {
  GameRecord r = Rec("x", "A|B\r\nC^D");
  // A "|" becomes "/", CR and LF each become a space, and "^" stays.
  EXPECT_EQ(MasterListText({r}), "x|A/B  C^D|||x|||||||||\r\n");
  // Sorted by the values as written: "a/" (from "a|") sorts before "a0".
  EXPECT_EQ(MasterListText({Rec("y", "a0"), Rec("x", "a|")}),
            "x|a/|||x|||||||||\r\ny|a0|||y|||||||||\r\n");
}

TEST(MasterList, AnyNumberOfRecords) {
  // More than the old 32,767-record limit, given in reverse order.
  std::vector<GameRecord> in;
  const int n = 40000;
  // Titles are zero-padded, so their text order is their number order, and the reversed input must
  // come out with r0 first.
  for (int i = n - 1; i >= 0; --i) {
    char title[16];
    std::snprintf(title, sizeof title, "Game %05d", i);
    in.push_back(Rec("r" + std::to_string(i), title));
  }
  std::string text = MasterListText(std::move(in));
  std::vector<std::string_view> lines = SplitView(text, '\n');
  // Each line keeps its "\r", because the split is at "\n" only.
  ASSERT_EQ(lines.size(), static_cast<size_t>(n) + 1);  // the last line end leaves one ""
  EXPECT_EQ(lines[0], "r0|Game 00000|||r0|||||||||\r");
  EXPECT_EQ(lines[n - 1].substr(0, 7), "r39999|");
}

TEST(RecordLine, ReadingRule) {
  struct Case {
    const char* line;
    int field;
    const char* expected;
  } cases[] = {
      {"a|\"Quoted\"\t|1980\r\n", 1, "Quoted"},             // quotes and tabs removed
      {"a|b|c|d|e|f|g|h|i|j|k|l|m|n|extra|more", 13, "n"},  // beyond 14 dropped
      {"a|b", 5, ""},                                       // missing fields empty
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRecordLine(c.line)[c.field], c.expected) << c.line;
  // The raw reader keeps the quotes that ParseRecordLine strips.
  EXPECT_EQ(ParseRecordLineRaw("a|\"q\"|c\r\n")[1], "\"q\"");
}

}  // namespace
}  // namespace tv
