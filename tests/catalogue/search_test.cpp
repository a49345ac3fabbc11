// Search terms, clone setting, filters, ROM presence and the sort of a built list.
#include "frontend/core/search.h"

#include <gtest/gtest.h>

#include <functional>

#include "shared/paths.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// Nine records. puckman and pacmanf name pacman in field 4, and baddie has "WORKING NO" in field
// 9. cdgame's emulator keeps ROMs on a CD, the path-named entry uses "Custom", and "Vanished" has
// no configuration file.
constexpr std::string_view kCatalogue =
    "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1||good|raster|joy4way|pacman.c|\r\n"
    "puckman|Puck Man|1980|Namco|pacman|MAME|Maze|.1||good|raster|joy4way|pacman.c|\r\n"
    "pacmanf|Pac-Man (fast)|1980|Namco|pacman|MAME|Maze|.1||good|raster|joy4way|pacman.c|\r\n"
    "galaga|Galaga|1981|Namco|galaga|MAME|Shooter|.1||good|raster|joy2way|galaga.c|\r\n"
    "baddie|Bad Game|1999|Nobody|baddie|MAME|Misc|.2||Preliminary WORKING NO|raster|joy|x.c|\r\n"
    "absent|Absent|1990|Nobody|absent|MAME|Misc|.2||good|raster|joy|x.c|\r\n"
    "cdgame|CD Game|1995|Disc|cdgame|cdemu|Misc|.2||good|raster|joy|x.c|\r\n"
    "C:\\Games\\thing.exe|Thing|||C:\\Games\\thing.exe|Custom|||||||\r\n"
    "nocfg|No Cfg|||nocfg|Vanished|||||||\r\n";

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Write("masterlist.lst", kCatalogue);
    app_.Write("cfgs/mame.cfg", "[Config]\r\nextension=.zip\r\n");
    // The configuration file name is upper-case while the entries' field 5 is lower-case.
    app_.Write("cfgs/CDEMU.cfg", "[Config]\r\nextension=.iso\r\nroms are on a cd=1\r\n");
    // roms0 holds GALAGA.ZIP in upper case and roms2 holds Puckman.zip, so matching file names
    // ignores case. absent has no ROM file anywhere.
    for (auto f : {"roms0/pacman.zip", "roms0/GALAGA.ZIP", "roms0/baddie.zip", "roms0/puckman.zip",
                   "roms0/nocfg.zip", "roms1/pacmanf.zip", "roms1/galaga.zip", "roms2/pacman.zip",
                   "roms2/Puckman.zip"}) {
      app_.Touch(f);
    }
    std::filesystem::create_directories(app_.path("roms1/absent.zip"));  // a folder is no ROM
    // The folders are given with and without a trailing backslash. Folder indexes 0 to 2 follow
    // this order.
    romDirs_ = {ResolveAppPath("\\roms0"), ResolveAppPath("\\roms1\\"), ResolveAppPath("\\roms2")};
    // N comes from FindMasterListSize, 9 here.
    lists_.N = FindMasterListSize(lists_);
    ReadMasterTable(lists_);
    // Directories 0 to 3 are sized, and the tests build into 0 to 2.
    lists_.Dimension(3);
  }

  // "rom:field8" of every entry of directory d.
  std::vector<std::string> Listed(int d) const {
    std::vector<std::string> out;
    for (int64_t e = 0; e < lists_.Count(d); ++e) {
      out.push_back(std::string(lists_.Entry(d, e)[kRom]) + ":" +
                    std::string(lists_.Entry(d, e)[kRomFolder]));
    }
    return out;
  }

  TempApp app_;
  std::vector<std::string> romDirs_;
  CatalogueLists lists_;
};

using V = std::vector<std::string>;

TEST_F(SearchTest, TermsClonesFiltersAndPresence) {
  // In the first row, with clones 0, puckman and pacmanf are left out, absent has only a folder,
  // and galaga is found as GALAGA.ZIP in folder 0. Values compare without case, so "mame" works.
  // Filters remove matches: "*Working No*" drops baddie despite the different case, and "3=namco"
  // leaves only baddie.
  struct Case {
    std::string_view search;
    int16_t clones;
    std::string_view filters;
    V expected;
  } cases[] = {
      {"5=MAME", 0, "", {"baddie:0", "galaga:0", "pacman:0"}},
      {"5=mame", 1, "", {"baddie:0", "galaga:0", "pacman:0", "pacmanf:1", "puckman:0"}},
      {"5=MAME", 0, "9=*Working No*", {"galaga:0", "pacman:0"}},
      {"5=MAME", 0, " 9 = *working no* ;", {"galaga:0", "pacman:0"}},
      {"5=MAME", 0, "3=namco", {"baddie:0"}},
      {"5=MAME", 0, "12=*pac", {"baddie:0", "galaga:0"}},  // leading star only: prefix
      {"0=puckman", 0, "0=puckman", {"puckman:0"}},        // a ROM name lists clones, unfiltered
      {"1=puck man", 0, "3=Namco", {"puckman:0"}},         // an exact description likewise
      {"1=Pac*", 0, "", {"pacman:0"}},                     // a star follows the clone setting
      {"1=Pac*", 1, "", {"pacman:0", "pacmanf:1"}},
      {"1=Pac*", 0, "0=pacman", {}},                               // ... and the filters
      {"6=Maze*", 1, "", {"pacman:0", "pacmanf:1", "puckman:0"}},  // a prefix that is the value
      {"1=Pac-Man*", 1, "", {"pacman:0", "pacmanf:1"}},
      {"1=*.*",
       1,
       "",
       {"baddie:0", "cdgame:CD", "galaga:0", "pacman:0", "pacmanf:1", "puckman:0",
        "C:\\Games\\thing.exe:"}},
      {"1=*man*", 1, "", {}},  // contains: exact case
      {"1=*Man*", 1, "", {"pacman:0", "pacmanf:1", "puckman:0"}},
      {"1=*Pac-Man", 1, "", {}},  // a value that only starts with a star is compared as it is
      {"8=1", 0, "0=galaga", {"cdgame:CD", "galaga:1"}},  // ROM folder term: unfiltered
      {"8=1", 1, "", {"cdgame:CD", "galaga:1", "pacmanf:1"}},
      {"8=7", 1, "", {"cdgame:CD"}},
      {"5=cdemu", 1, "", {"cdgame:CD"}},
      {"5=Custom", 1, "", {"C:\\Games\\thing.exe:"}},
      {"5=Vanished", 1, "", {}},  // no configuration: looked for without an extension
      {"5=MAME;0=pacman",
       1,
       "",
       {"baddie:0", "galaga:0", "pacman:0", "pacman:0", "pacmanf:1", "puckman:0"}},
      {"MAME;99=x;x=1;;", 1, "", {}},
  };
  for (const auto& c : cases) {
    CatalogueLists fresh = lists_;  // field 8 is filled in the master table: start afresh
    // The copy taken here is swapped back after the case, so every case starts from the table as
    // loaded.
    std::swap(fresh, lists_);
    SearchContext ctx(romDirs_);
    lists_.CurrentDir = 1;
    // Several terms append their matches, so pacman appears twice. Terms without "=", with field
    // 99, with a non-number index, or empty add nothing. A field 5 with no configuration finds
    // nothing, since only nocfg.zip exists.
    SetupLists(lists_, ctx, c.search, c.clones, c.filters);
    // "8=1" lists the ROMs present in folder 1 plus cdgame, whose field 8 is "CD". "8=7" names no
    // folder, leaving only cdgame. The custom entry is listed with an empty field 8.
    EXPECT_EQ(Listed(1), c.expected) << c.search << " clones " << c.clones << " / " << c.filters;
    // EntryCount holds the number of entries built, here the expected list's length.
    EXPECT_EQ(ctx.EntryCount, static_cast<int64_t>(c.expected.size()));
    std::swap(fresh, lists_);
  }
}

TEST_F(SearchTest, FirstRomFolderIsKeptUntilAFolderTermSetsAnother) {
  SearchContext ctx(romDirs_);
  lists_.CurrentDir = 0;
  // pacman exists in roms0 and roms2, and the first folder sets its field 8 to 0.
  SetupLists(lists_, ctx, "0=pacman", 1, "");
  lists_.CurrentDir = 1;
  // The folder term looks in roms2 and writes 2 into field 8 of each ROM found there, Puckman.zip
  // included.
  SetupLists(lists_, ctx, "8=2", 1, "");
  lists_.CurrentDir = 2;
  SetupLists(lists_, ctx, "0=pacman", 1, "");
  EXPECT_EQ(Listed(0), V{"pacman:0"});  // present in folders 0 and 2: the first wins
  EXPECT_EQ(Listed(1), (V{"cdgame:CD", "pacman:2", "puckman:2"}));
  EXPECT_EQ(Listed(2), V{"pacman:2"});  // the folder term changed the catalogue's value
}

TEST_F(SearchTest, EachFolderIsListedAndEachConfigurationReadOnce) {
  SearchContext ctx(romDirs_);
  lists_.CurrentDir = 0;
  // The first build lists each ROM folder and reads each configuration into ctx.
  SetupLists(lists_, ctx, "1=*.*", 1, "");
  // Removing a file and changing the extension after the first build change nothing in the second,
  // so both builds list the same entries.
  std::filesystem::remove(app_.path("roms0/pacman.zip"));
  app_.Write("cfgs/mame.cfg", "[Config]\r\nextension=.7z\r\n");
  lists_.CurrentDir = 1;
  SetupLists(lists_, ctx, "1=*.*", 1, "");
  EXPECT_EQ(Listed(0), Listed(1));
}

TEST_F(SearchTest, ADirectoryHoldsAtMostNPlusOneEntries) {
  SearchContext ctx(romDirs_);
  lists_.CurrentDir = 0;
  // The same term twice doubles each match. The build stops at N + 1 entries, so 4 are dropped.
  SetupLists(lists_, ctx, "1=*.*;1=*.*", 1, "");  // 14 matches, N = 9
  EXPECT_EQ(lists_.Count(0), 10);
}

TEST(SetupLists, SortedByDescriptionWithTheFirstCopyInEveryPosition) {
  TempApp app;
  app.Write("masterlist.lst",
            "a|Same|||a|Custom\r\nb|same|||b|Custom\r\nc|Same|||c|Custom\r\nd||||d|Custom\r\n"
            "e|Alpha|||e|Custom\r\n");
  CatalogueLists lists;
  FindMasterListSize(lists);
  ReadMasterTable(lists);
  SearchContext ctx({});
  // Field 5 matches all five records, and "0=c" adds c again, so the found order is a, b, c, d, e,
  // c.
  SetupLists(lists, ctx, "5=Custom;0=c", 1, "");
  // Sorting ignores case and keeps ties in found order: Alpha, Same, same, Same, Same. A slot
  // whose description is byte-for-byte equal to an earlier one takes that first record, so both
  // later "Same" slots show a, while "same" keeps b. d has no description and comes last.
  std::string roms;
  for (int64_t e = 0; e < lists.Count(0); ++e) roms += lists.Entry(0, e)[kRom];
  EXPECT_EQ(roms, "eabaad");  // entries without a description follow the sorted ones
}

TEST(SetupLists, BuiltListsSortLikeTheEntrySort) {
  // Descriptions that agree in their first bytes, differ in case only, or are the start of
  // another: a built list must come out as SortByDescription orders the entries found.
  const std::vector<std::string> descs = {"Street Fighter II",
                                          "street fighter ii",
                                          "Street Fighter",
                                          "Street Fighter II Turbo",
                                          "STREET FIGHTER II",
                                          "Street Fighter II",
                                          "Street Fighter Alpha",
                                          "Street Fighter II: CE",
                                          "Street",
                                          "street fighter ii turbo",
                                          "",
                                          "Street Fighter II\x01",
                                          "Street Fighter II\x7f",
                                          "street fighter \xe9",
                                          "Street Fighter \xc9",
                                          "ab",
                                          "a",
                                          "abc"};
  TempApp app;
  std::string catalogue;
  std::vector<GameRecord> records;
  // Record i has ROM "g" plus i, description descs[i] and field 5 "Custom". records keeps the
  // parsed form for the hand-run terms.
  for (size_t i = 0; i < descs.size(); ++i) {
    std::string line =
        "g" + std::to_string(i) + "|" + descs[i] + "|||g" + std::to_string(i) + "|Custom";
    catalogue += line + "\r\n";
    records.push_back(ParseRecordLine(line));
  }
  app.Write("masterlist.lst", catalogue);
  CatalogueLists lists;
  FindMasterListSize(lists);
  ReadMasterTable(lists);
  struct Case {
    std::string_view search;
    std::vector<std::function<bool(const GameRecord&)>> terms;  // the same terms, by hand
  } cases[] = {
      {"5=Custom", {[](const GameRecord&) { return true; }}},
      {"1=*Fighter II*;0=g3;5=Custom",
       {[](const GameRecord& r) { return r[kDescription].find("Fighter II") != std::string::npos; },
        [](const GameRecord& r) { return r[kRom] == "g3"; },
        [](const GameRecord&) { return true; }}},
  };
  for (const auto& c : cases) {
    std::vector<GameRecord> found;
    for (const auto& term : c.terms) {
      for (const auto& r : records) {
        // Each hand-run term adds records only while fewer than N + 1 have been found.
        if (term(r) && static_cast<int64_t>(found.size()) < lists.N + 1) {
          found.push_back(r);
        }
      }
    }
    // The expected order is SortByDescription applied to what the terms found.
    SortByDescription(found);
    V want;
    for (const auto& e : found) want.push_back(e[kRom]);

    SearchContext ctx({});
    lists.CurrentDir = 0;
    // With clones on, the built list must match the hand-built one entry for entry.
    SetupLists(lists, ctx, c.search, 1, "");
    V roms;
    for (int64_t e = 0; e < lists.Count(0); ++e) roms.emplace_back(lists.Entry(0, e)[kRom]);
    EXPECT_EQ(roms, want) << c.search;
  }
}

TEST(NameSet, HoldsEveryNameOnceThroughGrowth) {
  NameSet set;
  EXPECT_FALSE(set.Contains("a.zip"));
  // 5000 distinct names force the set to grow.
  for (int i = 0; i < 5000; ++i) set.Insert("rom" + std::to_string(i) + ".zip");
  set.Insert("rom7.zip");  // twice
  set.Insert("");
  // The repeated name is stored once and the empty name counts as one more: 5000 + 1.
  EXPECT_EQ(set.size(), 5001u);
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.Contains("rom" + std::to_string(i) + ".zip")) << i;
  // Lookups are exact: a longer or shorter name, a trailing space or another case is not found.
  for (std::string_view absent : {"rom5000.zip", "rom1.zi", "om1.zip", "rom1.zip ", "ROM1.ZIP"}) {
    EXPECT_FALSE(set.Contains(absent)) << absent;
  }
  EXPECT_TRUE(set.Contains(""));
}

TEST(SortByDescription, IgnoresCaseAndTheFirstCopyWins) {
  auto make = [](std::string rom, std::string desc) {
    GameRecord r;
    r[kRom] = std::move(rom);
    r[kDescription] = std::move(desc);
    return r;
  };
  std::vector<GameRecord> e{make("x", "Zed"), make("y", "alpha"), make("z", "Zed"), make("w", ""),
                            make("v", "Alpha")};
  SortByDescription(e);
  std::vector<std::string> roms;
  for (const auto& r : e) roms.push_back(r[kRom]);
  // "alpha" and "Alpha" tie when case is ignored and stay in input order. The second "Zed" slot
  // shows x, the first record with that exact description, and the empty description sorts last.
  EXPECT_EQ(roms, (V{"y", "v", "x", "x", "w"}));
}

}  // namespace
}  // namespace tv
