// The game list report, plain and from template.txt.
#include "frontend/report/print_list.h"

#include <gtest/gtest.h>

#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// List 2 holds the games: game i has rom "rom" + i, description "Game " + i and year 1980 + i, so
// game 2 is rom2, Game 2, 1982.
CatalogueLists ListOf(int games) {
  CatalogueLists lists;
  lists.N = 100;
  lists.Dimension(2);
  lists.CurrentDir = 2;
  lists.DirCaption[2] = "Maze Games";
  for (int i = 0; i < games; ++i) {
    GameRecord r;
    r[kRom] = "rom" + std::to_string(i);
    r[kDescription] = "Game " + std::to_string(i);
    r[kYear] = std::to_string(1980 + i);
    lists.dirs[2].push_back(r);
  }
  return lists;
}

// selectedRom shows up in every entry of the template test as "(selected rom1)".
PlaceholderValues Values(const CatalogueLists& lists) {
  PlaceholderValues v;
  v.caption = lists.DirCaption[2];
  v.dirnum = 2;
  v.selectedRom = "rom1";
  return v;
}

TEST(PrintList, PlainReportWithoutTemplate) {
  TempApp app;
  CatalogueLists lists = ListOf(25);
  // Without template.txt the report goes to gamelist.txt; the 39 characters checked are the whole
  // header: the title, the list number 2 after two spaces, and three line ends.
  PrintResult r = PrintList(lists, 25, Values(lists));
  ASSERT_TRUE(r.ok) << r.message;
  std::string text = app.Read("gamelist.txt");
  EXPECT_EQ(text.substr(0, 39), "Game List Generated from Vdir:  2\r\n\r\n\r\n");
  EXPECT_NE(text.find("\r\nGame 24\r\n\r\n\r\nFor a total of 25games.\r\n"), std::string::npos);
  // A list showing "No Games Available" counts one entry with empty fields.
  CatalogueLists empty = ListOf(0);
  // A count of 1 with no games still gives one entry, made of three empty lines.
  EXPECT_EQ(PlainReportText(empty, 1),
            "Game List Generated from Vdir:  2\r\n\r\n\r\n\r\n\r\n\r\nFor a total of 1games.\r\n");
}

// The first line of the template names the output file, with %caption giving Maze Games.txt. Lines
// outside the markers are dropped, and each block's output starts with a line end.
TEST(PrintList, TemplateBlocksEachStartOnAFreshLine) {
  TempApp app;
  app.Write("template.txt",
            "%caption.txt\r\nignored\r\n[start]\r\nList %dirnum: %caption\r\n[/start]\r\n"
            "ignored\r\n[entry]\r\n%#1%tab%#2\r\n  by %#0 (selected %)\r\n[/entry]\r\n"
            "[end]\r\nEnd of %caption\r\n[/end]\r\ntrailing\r\n");
  CatalogueLists lists = ListOf(3);
  PrintResult r = PrintList(lists, 3, Values(lists));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(r.file.filename(), "Maze Games.txt");
  EXPECT_EQ(app.Read("Maze Games.txt"),
            "\r\nList 2: Maze Games\r\n"
            "\r\nGame 0\t1980\r\n  by rom0 (selected rom1)\r\n"
            "\r\nGame 1\t1981\r\n  by rom1 (selected rom1)\r\n"
            "\r\nGame 2\t1982\r\n  by rom2 (selected rom1)\r\n"
            "\r\nEnd of Maze Games\r\n");
  // No games: one entry block with empty values.
  CatalogueLists empty = ListOf(0);
  // Lines may end in \n alone, but the output still uses \r\n; the single empty entry turns <%#1>
  // into <>.
  ReportTemplate t =
      ParseReportTemplate("x\n[start]\n[/start]\n[entry]\n<%#1>\n[/entry]\n[end]\n[/end]\n");
  EXPECT_EQ(TemplateReportText(t, empty, 1, Values(empty)), "\r\n\r\n<>\r\n\r\n");
}

// Blocks before the first missing marker are still output. Markers match case-sensitively, so
// [START] counts as missing and yields an empty report.
TEST(PrintList, MissingMarkersNeverReadPastTheEnd) {
  struct Case {
    std::string_view text;
    std::string report;
    std::vector<std::string> missing;
  } cases[] = {
      {"out.txt\n[start]\nH\n[/start]\n[entry]\nE %#0\n",
       "\r\nH\r\n\r\nE rom0\r\n",
       {"[/entry]", "[end]", "[/end]"}},
      {"out.txt\n[start]\nH\n",
       "\r\nH\r\n",
       {"[/start]", "[entry]", "[/entry]", "[end]", "[/end]"}},
      {"out.txt\n", "", {"[start]", "[/start]", "[entry]", "[/entry]", "[end]", "[/end]"}},
      {"", "", {"[start]", "[/start]", "[entry]", "[/entry]", "[end]", "[/end]"}},
      {"out.txt\n[START]\nH\n[/START]\n[entry]\nE\n[/entry]\n[end]\n[/end]\n",
       "",
       {"[start]", "[/start]", "[entry]", "[/entry]", "[end]", "[/end]"}},
  };
  CatalogueLists lists = ListOf(1);
  for (const auto& c : cases) {
    ReportTemplate t = ParseReportTemplate(c.text);
    EXPECT_EQ(TemplateReportText(t, lists, 1, Values(lists)), c.report) << c.text;
    EXPECT_EQ(t.missingMarkers, c.missing) << c.text;
  }
  TempApp app;
  app.Write("template.txt", "out.txt\n[start]\nH\n");
  // A missing marker does not fail the print: ok stays true, the parsed part is written, and the
  // message names only the first missing marker.
  PrintResult r = PrintList(lists, 1, Values(lists));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.message, "template.txt lacks the line [/start]");
  EXPECT_EQ(app.Read("out.txt"), "\r\nH\r\n");
}

// Slashes in the game's text become underscores, so the file stays in the app folder as
// .._.._etc_x.txt.
TEST(PrintList, CatalogueTextCannotMoveTheReportElsewhere) {
  TempApp app;
  app.Write("template.txt", "%#1.txt\n[start]\n[/start]\n[entry]\n[/entry]\n[end]\n[/end]\n");
  CatalogueLists lists = ListOf(1);
  GameRecord first = lists.dirs[2][0].Record();
  first[kDescription] = "../../etc/x";
  lists.dirs[2].clear();
  lists.dirs[2].push_back(first);
  PrintResult r = PrintList(lists, 1, Values(lists));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.file.parent_path(), app.dir());
  EXPECT_EQ(r.file.filename(), ".._.._etc_x.txt");

  // An empty first line gives no file name, so the print fails with a message.
  app.Write("template.txt", "\n[start]\n[/start]\n");
  r = PrintList(lists, 1, Values(lists));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
}

}  // namespace
}  // namespace tv
