// dirs.ini blocks, the two readers and the visible list.
#include "frontend/core/vdirs.h"

#include <gtest/gtest.h>

#include "frontend/core/search.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// A sample dirs.ini with CRLF endings: a [Dirs] section the readers pass over, then two [path]
// blocks of five lines each (logo, caption, clones, search, filters) inside the [startvd] list.
constexpr std::string_view kExample =
    "[Dirs]\r\n"
    "roms=\\roms\\;D:\\more\\\r\n"
    "Primary Artwork Dir=\\artwork\\\r\n"
    "[startvd]\r\n"
    "[path]\r\n"
    "logo=mame.png\r\n"
    "caption=All Games\r\n"
    "clones=0\r\n"
    "search:5=MAME\r\n"
    "filters:9=*Working No*;6=*Mahjong*\r\n"
    "[path]\r\n"
    "logo=\r\n"
    "caption=My Favorites\r\n"
    "clones=1\r\n"
    "search:FAVORITES\r\n"
    "filters:\r\n"
    "[/startvd]\r\n";

// Turns a parse result into its captions, so each grammar case can be checked with one vector
// comparison.
std::vector<std::string> Captions(const std::vector<VdirBlock>& blocks) {
  std::vector<std::string> out;
  for (const auto& b : blocks) out.push_back(b.caption);
  return out;
}

TEST(VdirBlocks, TheExampleReadsAsTwoDirectories) {
  auto blocks = ParseVdirBlocks(kExample, true);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].logo, "mame.png");
  EXPECT_EQ(blocks[0].caption, "All Games");
  EXPECT_EQ(blocks[0].clones, 0);
  EXPECT_EQ(blocks[0].search, "5=MAME");
  EXPECT_EQ(blocks[0].filters, "9=*Working No*;6=*Mahjong*");
  EXPECT_EQ(blocks[1].search, "FAVORITES");
  EXPECT_EQ(blocks[1].clones, 1);
  // Passing false selects the quick reader; it finds the same blocks and captions as the full
  // reader.
  auto quick = ParseVdirBlocks(kExample, false);
  ASSERT_EQ(quick.size(), 2u);
  EXPECT_EQ(quick[1].caption, "My Favorites");
  EXPECT_EQ(quick[1].search, "");  // the quick reader does not look at lines 4 and 5
}

// The full reader accepts upper-case [STARTVD] and [PATH] tags, while the quick reader only knows
// the lower-case ones; in the second case the quick reader therefore keeps only "Low". Each block
// is read as the five lines after its [path] tag.
TEST(VdirBlocks, GrammarCases) {
  struct Case {
    std::string_view text;
    std::vector<std::string> full, quick;
  } cases[] = {
      // Upper-case tags: built by the full reader only.
      {"[STARTVD]\n[PATH]\nl=\nc=Up\nn=1\ns:5=A\nf:\n[/STARTVD]\n", {"Up"}, {}},
      {"[startvd]\n[PATH]\nl=\nc=Up\nn=1\ns:x\nf:\n[path]\nl=\nc=Low\nn=1\ns:x\nf:\n[/startvd]",
       {"Up", "Low"},
       {"Low"}},
      // Blanks and notes between blocks are skipped; lines are trimmed.
      {"; note\n[startvd]\n\n  [path]  \n l=a \n\tc=One \nn=0\ns:x\nf:\nnote\n[path]\nl=\nc=Two\n"
       "n=0\ns:x\nf:\n[/startvd]\n",
       {"One", "Two"},
       {"One", "Two"}},
      // Cut short by the end of the file: not built. No start tag: nothing.
      {"[startvd]\n[path]\nl=\nc=Short\nn=0\ns:x\n", {}, {}},
      {"[path]\nl=\nc=Loose\nn=0\ns:x\nf:\n", {}, {}},
      // No closing tag: the readers stop at the end of the file.
      {"[startvd]\n[path]\nl=\nc=Open\nn=0\ns:x\nf:", {"Open"}, {"Open"}},
      // Blocks after the closing tag do not belong to the list of directories.
      {"[startvd]\n[path]\nl=\nc=In\nn=0\ns:x\nf:\n\n[/startvd]\n[path]\nl=\nc=Out\nn=0\ns:x\nf:\n",
       {"In"},
       {"In"}},
      // A block with too few lines takes the next block's lines.
      {"[startvd]\n[path]\nl=\nc=A\n[path]\nl=\nc=B\nn=0\ns:x\nf:\n[/startvd]\n", {"A"}, {"A"}},
  };
  // Every text goes through both readers, and the text is printed when a comparison fails.
  for (const auto& c : cases) {
    EXPECT_EQ(Captions(ParseVdirBlocks(c.text, true)), c.full) << c.text;
    EXPECT_EQ(Captions(ParseVdirBlocks(c.text, false)), c.quick) << c.text;
  }
}

// Logo, caption and clones are split on '=' and search and filters on ':', so "search:1=Street
// Fighter II: The World" keeps everything between the first two colons. A line with no separator
// gives an empty value, and a clones value that is not a number reads as 0.
TEST(VdirBlocks, ValuesAreTheTextBetweenTheFirstTwoSeparators) {
  auto b = ParseVdirBlocks(
      "[startvd]\n[path]\nlogo=a=b\ncaption\nclones=x\nsearch:1=Street Fighter II: The World\n"
      "filters\n[/startvd]\n",
      true);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].logo, "a");
  EXPECT_EQ(b[0].caption, "");
  EXPECT_EQ(b[0].clones, 0);
  EXPECT_EQ(b[0].search, "1=Street Fighter II");
  EXPECT_EQ(b[0].filters, "");
  // Only lines that are exactly "[path]" after trimming are counted: the first two lines count,
  // while the upper-case tag and the tag followed by text do not, giving 2.
  EXPECT_EQ(CountPathLines("[path]\n [path]\n[PATH]\n[path] x\n"), 2);
}

// Directory 0 keeps records whose field 5 matches Custom and drops the one whose field 0 is b, so
// only Alpha is cached in lists/0.lst. Directory 1, whose search is "favorites", becomes
// FavoriteDir and takes its entries from lists/favorites.lst.
TEST(Vdirs, FullReaderBuildsCachesAndFindsTheFavorites) {
  TempApp app;
  app.Write("masterlist.lst", "a|Alpha|||a|Custom||||||||\r\nb|Beta|||b|Custom||||||||\r\n");
  app.Write("lists/favorites.lst", "b|Beta|||b|Custom||||||||F\r\n");
  app.Write("dirs.ini",
            "[startvd]\n[path]\nl=\nc=All\nn=1\ns:5=Custom\nf:0=b\n"
            "[path]\nl=fav.png\nc=Fav\nn=1\ns:favorites\nf:\n[/startvd]\n");
  CatalogueLists lists;
  FindArraySizes(lists);
  ReadMasterTable(lists);
  SearchContext ctx({});
  std::vector<std::string> texts;
  // The callback receives one progress text per directory, ending in that directory's index.
  ASSERT_EQ(OpenVdirs(lists, ctx, [&](const std::string& t) { texts.push_back(t); }),
            VdirsStatus::kOk);
  EXPECT_EQ(texts, (std::vector<std::string>{"Checking \r\nVDirectory\r\n0",
                                             "Checking \r\nVDirectory\r\n1"}));
  EXPECT_EQ(lists.FavoriteDir, 1);
  EXPECT_EQ(lists.LastDir, 1);
  EXPECT_EQ(lists.DirSearch[1], "favorites");
  EXPECT_EQ(app.Read("lists/0.lst"), "a|Alpha|||a|Custom||||||||\r\n");
  // The favorites directory gets no cache file; its one entry carries the F flag from
  // favorites.lst.
  EXPECT_FALSE(app.Exists("lists/1.lst"));
  EXPECT_EQ(lists.Entry(1, 0)[kFavorite], "F");
}

// The quick reader needs no master table. It fills the per-directory logo, caption and clones
// arrays by block index and leaves CurrentDir as it was.
TEST(Vdirs, QuickReaderFillsHeadersFromCurrentDir) {
  TempApp app;
  app.Write("dirs.ini", kExample);
  CatalogueLists lists;
  lists.CurrentDir = 0;
  ASSERT_EQ(OpenVdirsInitial(lists), VdirsStatus::kOk);
  EXPECT_EQ(lists.LastDir, 1);
  EXPECT_EQ(lists.DirLogo[0], "mame.png");
  EXPECT_EQ(lists.DirCaption[1], "My Favorites");
  EXPECT_EQ(lists.DirClones[1], 1);
  EXPECT_EQ(lists.CurrentDir, 0);
}

// The TempApp folder is empty, so both readers must report the missing dirs.ini; OpenVdirs is
// given an empty callback.
TEST(Vdirs, MissingDirsIniIsReported) {
  TempApp app;
  CatalogueLists lists;
  SearchContext ctx({});
  EXPECT_EQ(OpenVdirsInitial(lists), VdirsStatus::kDirsIniMissing);
  EXPECT_EQ(OpenVdirs(lists, ctx, {}), VdirsStatus::kDirsIniMissing);
}

// N caps the visible items, so three records with N = 2 show "One" and "Two". Directory 1, which
// Dimension(1) creates but leaves empty, shows the placeholder with noGames set and selection 0.
// With showPath false, setPathCaption is not set.
TEST(PopulateList, ItemsAndNoGamesAvailable) {
  CatalogueLists lists;
  lists.N = 2;
  lists.Dimension(1);
  lists.DirCaption[0] = "All";
  for (auto d : {"One", "Two", "Three"}) {
    GameRecord r;
    r[kRom] = "x";
    r[kDescription] = d;
    lists.dirs[0].push_back(r);
  }
  VisibleList v = populateList(lists, {});
  EXPECT_EQ(v.items, (std::vector<std::string>{"One", "Two"}));  // below N
  EXPECT_EQ(v.pathCaption, "All");
  EXPECT_FALSE(v.noGames);
  lists.CurrentDir = 1;
  v = populateList(lists, {.showPath = false});
  EXPECT_EQ(v.items, std::vector<std::string>{"No Games Available"});
  EXPECT_TRUE(v.noGames);
  EXPECT_FALSE(v.setPathCaption);
  EXPECT_EQ(v.selected, 0);
}

// A png logo is found whatever the case of its file name, and a non-png name is returned without
// checking that the file exists. When there is no usable logo, default.png is used only with
// LogoGeneration on and when the file exists; without generation the logo is hidden. showLogo
// false and an empty logo both count as no logo.
TEST(PopulateList, LogoChoice) {
  TempApp app;
  app.Touch("logos/Mame.PNG");
  const std::string logos = (app.dir() / "logos").string();
  struct Case {
    std::string_view logo;
    bool showLogo, generation, defaultExists;
    std::string image;  // relative to the logos folder, "" for none
    bool prepare, hide;
  } cases[] = {
      {"mame.png", true, true, false, "Mame.PNG", true, false},
      {"gone.jpg", true, false, false, "gone.jpg", false, false},  // not a png: found anyway
      {"gone.png", true, true, true, "default.png", true, false},
      {"gone.png", true, true, false, "", false, false},
      {"gone.png", true, false, true, "", false, true},
      {"mame.png", false, true, true, "default.png", true, false},
      {"mame.png", false, false, true, "", false, true},
      {"", true, true, true, "default.png", true, false},
      {"", true, false, true, "", false, true},
  };
  for (const auto& c : cases) {
    // default.png is removed before each case so that one case's file cannot leak into the next.
    std::filesystem::remove(app.path("logos/default.png"));
    if (c.defaultExists) app.Touch("logos/default.png");
    CatalogueLists lists;
    lists.Dimension(0);
    lists.DirLogo[0] = std::string(c.logo);
    VisibleList v = populateList(
        lists, {.showPath = true, .showLogo = c.showLogo, .LogoGeneration = c.generation});
    std::string expected = c.image.empty() ? "" : logos + "/" + c.image;
    EXPECT_EQ(v.LogoImage, expected) << c.logo << " " << c.showLogo << c.generation;
    EXPECT_EQ(v.prepareLogo, c.prepare) << c.logo;
    EXPECT_EQ(v.hideLogo, c.hide) << c.logo;
  }
}

}  // namespace
}  // namespace tv
