// Category files: the look-up rules and seeding.
#include "generator/categories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/safe_file.h"

namespace tv::gen {
namespace {
namespace fs = std::filesystem;

// With no parent the clone-of field is the rom itself, which is how a game marks itself as a
// parent.
GameRecord Game(std::string rom, std::string parent = {}) {
  GameRecord r;
  r[kRom] = rom;
  r[kCloneOf] = parent.empty() ? rom : parent;
  return r;
}

TEST(Categories, LookUpFollowsTheProfileRulesAndFallsBackToTheParent) {
  CategoryFile cats;
  cats.UseTables(
      ParseCategoryTables("[Category]\r\n"
                          "puckman = Maze \r\n"
                          "PACMAN=\"Maze / Quoted\"\r\n"
                          "pacman=Second key ignored\r\n"
                          "empty=\r\n"
                          ";galaga=Comment\r\n"
                          "long=" +
                          std::string(1200, 'x') +
                          "\r\n"
                          "[VerAdded]\r\n"
                          "puckman=.36\r\n"
                          "[Category]\r\n"
                          "galaga=Second section ignored\r\n"));
  struct Case {
    GameRecord game;
    const char* category;
    const char* version;
  } cases[] = {
      {Game("puckman"), "Maze", ".36"},
      {Game("pacman", "puckman"), "Maze / Quoted", ".36"},  // own category, parent's version
      {Game("mspacman", "puckman"), "Maze", ".36"},         // clone takes both from the parent
      {Game("galaga"), "???? / ????", "????"},
      {Game("clone", "empty"), "", "????"},  // present but empty: no further look-up
      {Game("empty", "puckman"), "", ".36"},
  };
  for (auto& c : cases) {
    cats.Lookup(c.game);
    EXPECT_EQ(c.game[kCategory], c.category) << c.game[kRom];
    EXPECT_EQ(c.game[kVerAdded], c.version) << c.game[kRom];
  }
  GameRecord l = Game("LONG");
  cats.Lookup(l);
  // The 1200-character value is cut to 999 characters.
  EXPECT_EQ(l[kCategory], std::string(999, 'x'));

  // MarkTooLate turns the placeholders of a game that was not found into "TLTC".
  MarkTooLate(cases[3].game);
  EXPECT_EQ(cases[3].game[kCategory], "TLTC");
  EXPECT_EQ(cases[3].game[kVerAdded], "TLTC");
}

TEST(Categories, FileNamePerEmulatorStaysInTheFolder) {
  // MAME uses the plain catver.ini, and other emulators put their name in front of it. The name
  // can never leave the folder: path parts are kept out, and the backslash becomes '_'.
  EXPECT_EQ(CategoryFileFor("cv", "MAME"), fs::path("cv/catver.ini"));
  EXPECT_EQ(CategoryFileFor("cv", "Nebula"), fs::path("cv/Nebulacatver.ini"));
  EXPECT_EQ(CategoryFileFor("cv", "../../etc/x").parent_path(), fs::path("cv"));
  EXPECT_EQ(CategoryFileFor("cv", "a\\b").filename(), "a_bcatver.ini");
}

TEST(Categories, MissingFileIsSeededOnceAndReadBack) {
  fs::path dir = fs::path(testing::TempDir()) / "tallyforge_seed";
  fs::remove_all(dir);
  CategoryFile first;
  // With no file, Prepare creates it and switches to seeding, and every look-up then returns the
  // seeded placeholders. Finish writes only "a" and "b": "A" matches "a" without regard to case,
  // and "bad=key" is left out.
  ASSERT_TRUE(first.Prepare(dir / "catvers", "Nebula"));
  EXPECT_TRUE(first.seeding());
  for (GameRecord g : {Game("a"), Game("b", "a"), Game("A"), Game("bad=key")}) {
    first.Lookup(g);
    EXPECT_EQ(g[kCategory],
              "???"
              "?/????");
    EXPECT_EQ(g[kVerAdded], "????");
    MarkTooLate(g);
    EXPECT_EQ(g[kCategory],
              "???"
              "?/????");  // a seeded category is not "TLTC"
  }
  ASSERT_TRUE(first.Finish());
  std::string text;
  ASSERT_TRUE(ReadWholeFile(dir / "catvers" / "Nebulacatver.ini", text));
  EXPECT_EQ(text,
            "\r\n[Category]\r\na=???"
            "?/????\r\nb=???"
            "?/????\r\n[VerAdded]\r\na=????\r\nb=????\r\n");

  CategoryFile second;
  ASSERT_TRUE(second.Prepare(dir / "catvers", "Nebula"));
  // The file now exists with content, so the second instance reads it instead of seeding.
  EXPECT_FALSE(second.seeding());
  GameRecord b = Game("b");
  second.Lookup(b);
  EXPECT_EQ(b[kCategory],
            "???"
            "?/????");
  EXPECT_EQ(b[kVerAdded], "????");
  fs::remove_all(dir);
}

// A run killed after creating the file (one empty line) and before writing its seeds: the next
// run seeds the file rather than reading it as a file without categories.
TEST(Categories, FileLeftBlankByACutOffRunIsSeededAgain) {
  fs::path dir = fs::path(testing::TempDir()) / "tallyforge_cut";
  fs::remove_all(dir);
  CategoryFile cut;
  ASSERT_TRUE(cut.Prepare(dir / "catvers", "MAME"));
  ASSERT_TRUE(cut.seeding());
  GameRecord lost = Game("a");
  // Prepare has already created the file, but Finish is never called.
  cut.Lookup(lost);  // never finished

  CategoryFile next;
  ASSERT_TRUE(next.Prepare(dir / "catvers", "MAME"));
  EXPECT_TRUE(next.seeding());
  GameRecord a = Game("a");
  next.Lookup(a);
  ASSERT_TRUE(next.Finish());
  std::string text;
  ASSERT_TRUE(ReadWholeFile(dir / "catvers" / "catver.ini", text));
  EXPECT_EQ(text,
            "\r\n[Category]\r\na=???"
            "?/????\r\n[VerAdded]\r\na=????\r\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv::gen
