/*
 * Tests ChooseAppFolder, which picks the folder the programs keep their settings in. A portable
 * copy or build tree uses the programs' own folder, and an installed copy uses torvalle under
 * XDG_DATA_HOME, filled on first start from the installed defaults. Each Tree makes a fresh
 * temporary root, points XDG_DATA_HOME at root/data and undoes both when destroyed, so a case sees
 * only the files it wrote. The checks cover the chosen path, the note (empty unless copying the
 * defaults failed) and the absence of any leftover torvalle.partial copy.
 */
#include "shared/user_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tv {
namespace {

struct Tree {
  Tree() {
    std::string templ = (fs::temp_directory_path() / "tv-userfolder-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, which is why templ.data() is passed; on
    // failure root stays empty.
    if (::mkdtemp(templ.data())) root = templ;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  ~Tree() {
    ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    // Creates every missing parent, so rel may name a file any depth below root.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(root / rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root;
};

// The first case writes FrontEnd.ini in mixed case and still expects the programs' own folder,
// even with installed defaults present. The second finds frontend.ini one folder up yet keeps the
// generator's own folder. The last shows dirs.ini beside bin also marks an installed copy.
TEST(UserFolder, WhichFolderTheProgramsUse) {
  struct Case {
    const char* name;
    const char* programs;            // the programs' folder, below the tree
    std::vector<const char*> files;  // files made before the choice
    const char* expected;            // the chosen folder, below the tree
  } cases[] = {
      {"portable copy: its own folder holds frontend.ini",
       "cab",
       {"cab/FrontEnd.ini", "usr/share/torvalle/app/frontend.ini"},
       "cab"},
      {"the generator in the list generator folder of a portable copy",
       "cab/List Generator",
       {"cab/frontend.ini"},
       "cab/List Generator"},
      {"build tree: nothing installed beside it", "build/bin", {}, "build/bin"},
      {"installed under /usr",
       "usr/lib/torvalle",
       {"usr/share/torvalle/app/frontend.ini"},
       "data/torvalle"},
      {"installed with the programs in bin",
       "opt/bin",
       {"opt/share/torvalle/app/dirs.ini"},
       "data/torvalle"},
  };
  for (const auto& c : cases) {
    Tree t;
    fs::create_directories(t.root / c.programs);
    for (const char* f : c.files) t.Write(f, "x");
    std::string note;
    EXPECT_EQ(ChooseAppFolder(t.root / c.programs, &note), t.root / c.expected) << c.name;
    // None of these cases copies anything that can fail, so no note is expected.
    EXPECT_EQ(note, "") << c.name;
  }
}

TEST(UserFolder, FirstStartCopiesTheDefaultsOnceAndKeepsTheUsersChanges) {
  Tree t;
  t.Write("usr/share/torvalle/app/frontend.ini", "[Zarvane]\nxres=0\n");
  t.Write("usr/share/torvalle/app/themes/Torvalle/theme.ini", "skin");
  fs::create_directories(t.root / "usr/share/torvalle/app/lists");
  // A first start cut short left its temporary copy behind.
  t.Write("data/torvalle.partial/frontend.ini", "torn");
  const fs::path programs = t.root / "usr/lib/torvalle";
  fs::create_directories(programs);

  ASSERT_EQ(ChooseAppFolder(programs, nullptr), t.root / "data/torvalle");
  EXPECT_EQ(t.Read("data/torvalle/frontend.ini"), "[Zarvane]\nxres=0\n");
  EXPECT_EQ(t.Read("data/torvalle/themes/Torvalle/theme.ini"), "skin");
  EXPECT_TRUE(fs::is_directory(t.root / "data/torvalle/lists"));
  // The torn frontend.ini in the leftover partial copy must not survive: the result holds the
  // defaults and the partial folder is gone.
  EXPECT_FALSE(fs::exists(t.root / "data/torvalle.partial"));

  // The user edits the copy; a second start must see the folder as already made and leave the edit
  // alone.
  t.Write("data/torvalle/frontend.ini", "[Zarvane]\nxres=1280\n");
  ASSERT_EQ(ChooseAppFolder(programs, nullptr), t.root / "data/torvalle");
  EXPECT_EQ(t.Read("data/torvalle/frontend.ini"), "[Zarvane]\nxres=1280\n");
}

TEST(UserFolder, ADefaultFolderThatCannotBeCopiedStillGivesTheUserAFolder) {
  Tree t;
  t.Write("usr/share/torvalle/app/frontend.ini", "x");
  // A special file cannot be copied (for root as for anyone): the copy fails half way.
  ASSERT_EQ(::mkfifo((t.root / "usr/share/torvalle/app/pipe").c_str(), 0600), 0);
  const fs::path programs = t.root / "usr/lib/torvalle";
  fs::create_directories(programs);
  std::string note;
  // The copy fails on the pipe, yet the user still gets the data folder, a note explains the
  // failure, and no partial copy is left.
  EXPECT_EQ(ChooseAppFolder(programs, &note), t.root / "data/torvalle");
  EXPECT_NE(note, "");
  EXPECT_TRUE(fs::is_directory(t.root / "data/torvalle"));
  EXPECT_FALSE(fs::exists(t.root / "data/torvalle.partial"));
}

}  // namespace
}  // namespace tv
