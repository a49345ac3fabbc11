// The catalogue and the cached list files in memory.
#include "frontend/core/catalogue.h"

#include <gtest/gtest.h>

#include "frontend/core/list_files.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

// Each case must give the same count from CountLines and from walking the lines with ForEachLine.
// A CR LF pair ends one line, a lone CR or LF ends one line each, and an unterminated last line
// still counts. So "a\r\r\nb" is "a", an empty line, then "b", giving 3, while "a\r\n\r\n" is 2
// because no text follows the second pair.
TEST(ListFiles, CountsLinesAsTheReadersSeeThem) {
  struct Case {
    std::string_view text;
    int64_t lines;
  } cases[] = {
      {"", 0},       {"a", 1},      {"a\r\n", 1},        {"a\r\nb", 2}, {"a\r\n\r\n", 2},
      {"a\nb\n", 2}, {"a\rb\r", 2}, {"\r\n\r\n\r\n", 3}, {"a\n\nb", 3}, {"a\r\r\nb", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountLines(c.text), c.lines) << c.text;
    int64_t seen = 0;
    // The comma operator bumps the counter and then yields true, so the visitor never asks to stop
    // and must still see exactly the counted lines.
    ForEachLine(c.text, [&](std::string_view) { return ++seen, true; });
    EXPECT_EQ(seen, c.lines) << c.text;
  }
}

TEST(ListFiles, CountsTheLinesOfAFileReadInBlocks) {
  TempApp app;
  // Short texts, and long ones whose CR LF, lone CR or last line falls on a block's edge.
  const std::string block(64 * 1024 - 1, 'x');
  // block is 65535 bytes. In block + "\r\nb\r\n" the CR is byte 65535 counting from zero and its
  // LF is byte 65536. block + "x" + block is 131071 bytes with no break at all, and the last case
  // ends with LF, CR LF, CR.
  for (const std::string& text :
       {std::string(""), std::string("a\r\nb"), std::string("a\r"), block + "\r\nb\r\n",
        block + "\r" + block + "\rb", block + "x" + block, block + "\n\r\n\r"}) {
    app.Write("f.txt", text);
    // The file count is checked against the in-memory count of the same text, so a CR LF split
    // across two reads must still count once.
    EXPECT_EQ(CountFileLines(app.dir() / "f.txt"), CountLines(text)) << text.size();
  }
  // An unreadable file gives -1, which the empty-text case above keeps apart from a file of no
  // lines.
  EXPECT_EQ(CountFileLines(app.dir() / "missing.txt"), -1);
}

TEST(Catalogue, MasterTableKeepsNRecordsAndStopsAtABlankLine) {
  TempApp app;
  app.Write("masterlist.lst",
            "pac\"man\"|Pac\tMan|1980|Namco|pacman|MAME|a|b|c|d|e|f|g|h|extra|more\r\n"
            "galaga|Galaga|||galaga|MAME||||||||\r\n"
            "\r\n"
            "after|After the blank|||after|MAME||||||||\r\n");
  CatalogueLists lists;
  // The size comes from counting every line of the file, the blank one and the one after it
  // included, not from the records ReadMasterTable keeps.
  EXPECT_EQ(FindMasterListSize(lists), 4);
  ASSERT_TRUE(ReadMasterTable(lists));
  ASSERT_EQ(lists.master.size(), 2u);  // the blank line ends every scan
  const RecordView r = lists.master.Record(0);
  EXPECT_EQ(r[kRom], "pacman");          // double quotes dropped
  EXPECT_EQ(r[kDescription], "PacMan");  // tabs dropped
  EXPECT_EQ(r[kFavorite], "h");          // field 13 kept, later fields dropped
  // Freeing the master table leaves it empty, as the rebuild test also expects after a full
  // rebuild.
  KillMasterlist(lists);
  EXPECT_TRUE(lists.master.empty());
}

TEST(Catalogue, MasterTableReadsEveryLineAsTheRecordReaderDoes) {
  // Each line as the plain record reader sees it is what the table must give, field by field
  // and as a written line, whatever the line's shape.
  const std::string longField(70000, 'x');  // beyond 64 KiB: field offsets need 32 bits
  const std::vector<std::string> lines = {
      "pacman|Pac-Man|1980|Namco|pacman|MAME|Maze|.1||good|raster|joy4way|pacman.c|",
      "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p",  // more than 14 fields
      "solo",
      "two|fields",
      "\"quoted\"|Tab\tbed|\t|\"|x||||8 value|",
      "long|" + longField + "|1990||long|MAME|||kept|||||",
      "long2|d||||MAME|||" + longField + "|w|v|i|s|F|extra",
      "|||",  // an empty field 0 ends the table
      "never|read",
  };
  std::string text;
  // Terminators rotate by index: i % 3 == 0 gets CR LF, 1 gets LF and 2 gets a lone CR. So "solo"
  // ends in CR, and the long rows at 5 and 6 end in CR and CR LF.
  for (size_t i = 0; i < lines.size(); ++i)
    text += lines[i] + (i % 3 == 1 ? "\n" : i % 3 ? "\r" : "\r\n");
  MasterTable table;
  // The limit is 100, but the "|||" row at index 7 has an empty field 0. Loading therefore stops
  // with 7 records, and "never|read" is not kept.
  table.Load(text, 100);
  ASSERT_EQ(table.size(), 7u);
  for (size_t r = 0; r < table.size(); ++r) {
    GameRecord want = ParseRecordLine(lines[r]);
    // ParseRecordLine is the reference: the table must match it both as a whole record and through
    // Field for every index below kFieldCount, the 70000-byte fields included.
    EXPECT_EQ(table.Record(r), want) << lines[r].substr(0, 40);
    for (int f = 0; f < kFieldCount; ++f) EXPECT_EQ(table.Field(r, f), want[f]) << r << ":" << f;
    std::string line;
    // AppendLine is passed the row's current folder id and must write exactly what
    // FormatRecordLine writes, followed by CR LF.
    table.AppendLine(line, r, table.RomFolderId(r));
    EXPECT_EQ(line, FormatRecordLine(want) + "\r\n") << lines[r].substr(0, 40);
  }

  // Field 8 changed while lists are built: an entry keeps the value it took.
  for (size_t r = 0; r < table.size(); ++r) {
    // RomFolderId is read before the change. After SetField the row reads "1", but Record(r,
    // before) still rebuilds the old record, so a list entry that took the earlier id keeps its
    // old field 8.
    uint32_t before = table.RomFolderId(r);
    const GameRecord old = table.Record(r).Record();
    table.SetField(r, kRomFolder, "1");
    EXPECT_EQ(table.Field(r, kRomFolder), "1");
    EXPECT_EQ(table.Record(r)[kRomFolder], "1");
    EXPECT_EQ(table.Record(r, before), old);
    GameRecord want = ParseRecordLine(lines[r]);
    want[kRomFolder] = "1";
    std::string line;
    // The line written after the change uses the new id and carries "1" in field 8, with every
    // other field as parsed.
    table.AppendLine(line, r, table.RomFolderId(r));
    EXPECT_EQ(line, FormatRecordLine(want) + "\r\n") << lines[r].substr(0, 40);
  }

  // All nine lines are counted, "|||" and "never|read" included.
  EXPECT_EQ(table.LineCount(), CountLines(text));  // the lines after the stop count too
  // Reloading replaces the earlier rows: with limit 2 only the first two lines are kept.
  table.Load(text, 2);                             // at most limit records
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.LineCount(), CountLines(text));
  // Row 1 came from a 16-field line, but its field 15 reads empty because only kFieldCount fields
  // are kept. Row 5 is past the two loaded rows and reads empty too.
  EXPECT_EQ(table.Field(1, 15), "");
  EXPECT_EQ(table.Field(5, 0), "");
}

TEST(Catalogue, MissingCatalogueGivesNoRows) {
  TempApp app;
  CatalogueLists lists;
  // With no masterlist.lst in the app folder the size is 0 and ReadMasterTable returns false.
  EXPECT_EQ(FindMasterListSize(lists), 0);
  EXPECT_FALSE(ReadMasterTable(lists));
}

TEST(Catalogue, ArraySizesCountListFilesAndLowerCasePathLines) {
  TempApp app;
  app.Write("masterlist.lst", "a|A||||||||||||\r\nb|B||||||||||||\r\n");
  struct Case {
    int lstFiles;
    std::string_view dirs;
    int d;
  } cases[] = {
      {0, "", 1},
      {2, "[startvd]\n[path]\n[/startvd]\n", 3},                // 2 files: D = 3
      {0, "[startvd]\n [path] \n[path]\n[PATH]\n[path]\n", 4},  // 3 lower-case lines > 1
      {1, "[path]\n[path]\n", 2},                               // 2 lines are not more than 1 + 1
  };
  for (const auto& c : cases) {
    // The lists folder is wiped before each case, so the count of list files, whose upper-case
    // extension still counts, comes only from that case.
    std::filesystem::remove_all(app.path("lists"));
    for (int i = 0; i < c.lstFiles; ++i) app.Touch("lists/" + std::to_string(i) + ".LST");
    app.Write("dirs.ini", c.dirs);
    CatalogueLists lists;
    EXPECT_EQ(FindArraySizes(lists), c.d) << c.dirs;
    // The two catalogue lines fix N at 2, whatever dirs.ini holds.
    EXPECT_EQ(lists.N, 2);
    // Both arrays get d + 1 slots, so directory indexes 0 through d are valid.
    EXPECT_EQ(lists.dirs.size(), static_cast<size_t>(c.d) + 1);
    EXPECT_EQ(lists.DirCaption.size(), static_cast<size_t>(c.d) + 1);
  }
}

TEST(Catalogue, CachedListsLoadUpToNAndTheFirstEmptyRomName) {
  TempApp app;
  app.Write("masterlist.lst", "1\r\n2\r\n3\r\n");  // N = 3
  app.Write("lists/0.lst", "a|A\r\nb|B\r\nc|C\r\nd|D\r\n");
  app.Write("lists/1.lst", "a|A\r\n|no name\r\nc|C\r\n");
  CatalogueLists lists;
  FindArraySizes(lists);
  lists.CurrentDir = 0;
  // loadIntoArray reads the file named after CurrentDir, here lists/0.lst, stopping after three of
  // its four entries.
  ASSERT_TRUE(loadIntoArray(lists));
  EXPECT_EQ(lists.Count(0), 3);  // entries beyond N are not loaded
  lists.CurrentDir = 1;
  ASSERT_TRUE(loadIntoArray(lists));
  // List 1 stops at its second line, whose ROM field is empty, so the third line "c|C" is never
  // loaded though it has a name.
  EXPECT_EQ(lists.Count(1), 1);
  EXPECT_EQ(lists.Entry(1, 1)[kRom], "");  // reads past the end give empty fields
  EXPECT_EQ(lists.Entry(7, 0)[kRom], "");
}

TEST(Catalogue, WriteListsWritesAtMostNEntriesWithCrLf) {
  TempApp app;
  CatalogueLists lists;
  lists.N = 2;
  // Dimension(1) gives slots 0 and 1, and only CurrentDir's list is written.
  lists.Dimension(1);
  lists.CurrentDir = 1;
  for (auto rom : {"a", "b", "c"}) {
    GameRecord r;
    r[kRom] = rom;
    r[kFavorite] = "F";
    lists.dirs[1].push_back(r);
  }
  ASSERT_TRUE(WriteLists(lists));  // creates the lists folder
  // N is 2, so "c" is dropped. Each line has 14 fields, so the mark in field 13 follows the ROM
  // name and 13 bars.
  EXPECT_EQ(app.Read("lists/1.lst"), "a|||||||||||||F\r\nb|||||||||||||F\r\n");
}

TEST(Catalogue, ClearArraysKeepsOnlyTheFavorites) {
  TempApp app;
  for (auto name : {"0.lst", "1.LST", "favorites.lst", "notes.txt"})
    app.Touch("lists/" + std::string(name));
  // Every .lst file is deleted, whatever the case of its extension, except the favorites file.
  // Other extensions are left alone, and the returned collection is empty in this run.
  EXPECT_TRUE(clearArrays().empty());
  EXPECT_FALSE(app.Exists("lists/0.lst"));
  EXPECT_FALSE(app.Exists("lists/1.LST"));
  EXPECT_TRUE(app.Exists("lists/favorites.lst"));
  EXPECT_TRUE(app.Exists("lists/notes.txt"));
}

TEST(Catalogue, FavoritesInAnotherCaseSurviveTheClearing) {
  TempApp app;
  app.Write("lists/Favorites.lst", "a|A\r\n");
  // The favorites name is matched without regard to case, and the file's contents are untouched.
  clearArrays();
  EXPECT_EQ(app.Read("lists/Favorites.lst"), "a|A\r\n");
}

TEST(Catalogue, StartUpLoadingFollowsTheFilesAndTheFavoritesDirectory) {
  TempApp app;
  app.Write("masterlist.lst", "1\r\n2\r\n3\r\n4\r\n");
  app.Write("lists/0.lst", "a|A\r\n");
  app.Write("lists/2.lst", "c|C\r\n");
  app.Write("lists/4.lst", "e|E\r\n");  // after the gap at 3: never reached
  app.Write("lists/favorites.lst", "f|F1\r\n\r\n  \r\ng|\"G\"\t\r\n");
  CatalogueLists lists;
  // Setting FavoriteDir before loading makes directory 1 come from favorites.lst; there is no
  // 1.lst.
  lists.FavoriteDir = 1;
  FindArraySizes(lists);
  // Directories load from 0 upward and stop at the first one without a file. 0 and 2 have files, 1
  // is the favorites and 3 has none, so LastDir is 2 and 4.lst is not read.
  LoadCachedLists(lists);
  EXPECT_EQ(lists.LastDir, 2);
  EXPECT_EQ(lists.CurrentDir, 0);
  EXPECT_EQ(lists.Entry(0, 0)[kRom], "a");
  ASSERT_EQ(lists.Count(1), 2);  // blank favorites lines are skipped, nothing is removed
  // Favorites lines keep their double quotes and tabs, unlike list files, whose quotes are
  // dropped.
  EXPECT_EQ(lists.Entry(1, 1)[kDescription], "\"G\"\t");
  EXPECT_EQ(lists.Entry(2, 0)[kRom], "c");
  EXPECT_EQ(lists.Count(4), 0);
}

TEST(Catalogue, CachedListsAreSplitWhenFirstUsedAsTheyWereAtStart) {
  TempApp app;
  app.Write("masterlist.lst", "1\r\n2\r\n3\r\n");
  struct Case {
    std::string text;
    bool hasEntries;
  } cases[] = {
      {"a|A\r\nb|B\r\n", true},     {"", false},       {"\r\na|A\r\n", false},
      {"\"\t|A\r\nb|B\r\n", false}, {"\"a\"|A", true}, {"|x\r\n", false},
  };
  // Files 0.lst to 5.lst are written, one per case, so loading runs up to LastDir 5.
  for (size_t i = 0; i < std::size(cases); ++i)
    app.Write("lists/" + std::to_string(i) + ".lst", cases[i].text);
  CatalogueLists lists;
  FindArraySizes(lists);
  LoadCachedLists(lists);
  ASSERT_EQ(lists.LastDir, static_cast<int16_t>(std::size(cases) - 1));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int d = static_cast<int>(i);
    // Loading keeps each list unparsed, and HasEntries decides from the first line alone without
    // parsing it. An empty file or a blank first line gives no entries. So does a first ROM field
    // made only of a quote and a tab, both of which are dropped. A last line without a terminator
    // still counts.
    EXPECT_TRUE(lists.dirs[i].Deferred()) << i;
    EXPECT_EQ(lists.HasEntries(d), cases[i].hasEntries) << i;
    EXPECT_TRUE(lists.dirs[i].Deferred()) << i;  // answered from the first line
  }
  // A list file replaced after the start: the list still reads as it was found.
  ReplaceFileContents(app.dir() / "lists" / "0.lst", "z|Z\r\n");
  // Count forces the parse and clears Deferred. It gives 2, from the text held since loading.
  ASSERT_EQ(lists.Count(0), 2);
  EXPECT_FALSE(lists.dirs[0].Deferred());
  EXPECT_EQ(lists.Entry(0, 1)[kDescription], "B");
  EXPECT_EQ(lists.Entry(4, 0)[kRom], "a");  // quotes removed
  // After parsing, a non-zero count agrees with every HasEntries answer given before.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lists.Count(static_cast<int>(i)) > 0, cases[i].hasEntries) << i;
}

TEST(Catalogue, PlaceholdersOnlyWhenDirectoryZeroIsEmpty) {
  CatalogueLists lists;
  // Dimension(2) gives directories 0 to 2, and only directory 1 is filled.
  lists.Dimension(2);
  GameRecord r;
  r[kRom] = "a";
  lists.dirs[1].push_back(r);
  // An empty directory 0 triggers placeholders, and both empty directories, 0 and 2, get one.
  // Directory 1 keeps its own entry.
  AddPlaceholderEntries(lists);
  EXPECT_EQ(lists.Entry(0, 0)[kRom], "fnf");
  EXPECT_EQ(lists.Entry(0, 0)[kDescription], "No Roms Found For This List");
  EXPECT_EQ(lists.Entry(1, 0)[kRom], "a");
  EXPECT_EQ(lists.Entry(2, 0)[kRom], "fnf");

  CatalogueLists full;
  full.Dimension(1);
  full.dirs[0].push_back(r);
  AddPlaceholderEntries(full);
  // Here directory 0 has an entry, so the empty directory 1 gets no placeholder.
  EXPECT_EQ(full.Count(1), 0);
}

}  // namespace
}  // namespace tv
