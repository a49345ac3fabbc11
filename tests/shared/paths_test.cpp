/*
 * Checks the path helpers for the frontend's Windows-style folder text. SetAppPath and
 * InitAppFolder set one shared application folder, which AppPath returns and which ResolveAppPath
 * puts before a leading backslash. NativePath turns that text into a POSIX path, and
 * FindFileNoCase and FileExistsNoCase look a path up without regard to case. TempDir gives a test
 * its own folder and removes it afterwards.
 */
#include "shared/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tv {
namespace {

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "tv-paths-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, and path_ is set only when it succeeds.
    if (::mkdtemp(templ.data())) path_ = templ;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal in ec instead of throwing from the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void Touch(const std::string& rel) const {
    fs::create_directories((path_ / rel).parent_path());
    std::ofstream(path_ / rel) << "x";
  }

 private:
  fs::path path_;
};

TEST(Paths, ResolveAppPath) {
  // The trailing slash is dropped, as AppPath shows.
  SetAppPath("/cab/");
  EXPECT_EQ(AppPath(), "/cab");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\\", "/cab\\\\"},  // the application folder itself
      {" \\roms ", "/cab\\\\roms\\"},
      {"roms", "roms\\"},
      {"C:\\MAME\\", "C:\\MAME\\"},
      {"/mnt/art", "/mnt/art\\"},
  };
  // A leading backslash puts the application folder and one more backslash before the text:
  // "\roms" becomes "/cab" + "\" + "\roms" + "\". Other text is only trimmed and given a closing
  // backslash if it lacks one.
  for (const auto& c : cases) EXPECT_EQ(ResolveAppPath(c.in), c.out) << '"' << c.in << '"';
  // NativePath collapses the doubled backslash, so both texts name the same real folder.
  EXPECT_EQ(NativePath(ResolveAppPath("\\")), fs::path("/cab/"));
  EXPECT_EQ(NativePath(ResolveAppPath("\\roms")), fs::path("/cab/roms/"));
}

TEST(Paths, NativePath) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Games\\\\mame\\", "/Games/mame/"},
      {"d:roms", "roms"},
      {"\\a/b", "/a/b"},
      {"rel\\x.png", "rel/x.png"},
      {"/cab\\\\themes\\Neon\\", "/cab/themes/Neon/"},
  };
  // A drive letter and its colon are dropped, every backslash becomes a slash, and a run of
  // separators becomes one.
  for (const auto& c : cases) EXPECT_EQ(NativePath(c.in), fs::path(c.out)) << c.in;
}

TEST(Paths, FindFileNoCaseFollowsChangesOfTheFolder) {
  TempDir t;
  t.Touch("Themes/Neon/Background.JPG");
  const std::string base = t.path().string();
  auto found = FindFileNoCase(base + "\\themes\\NEON\\background.jpg");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, t.path() / "Themes/Neon/Background.JPG");
  EXPECT_FALSE(FindFileNoCase(base + "\\themes\\neon\\later.png"));

  // The listing of Neon is cached now; a file added at once must still be found...
  t.Touch("Themes/Neon/Later.PNG");
  found = FindFileNoCase(base + "\\themes\\neon\\later.png");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, t.path() / "Themes/Neon/Later.PNG");
  // ...and a removed one no longer is.
  fs::remove(t.path() / "Themes/Neon/Later.PNG");
  EXPECT_FALSE(FindFileNoCase(base + "\\themes\\neon\\later.png"));
  EXPECT_FALSE(FileExistsNoCase(base + "\\nothing\\here"));
  EXPECT_TRUE(FileExistsNoCase(base + "/THEMES"));
  // A name read from a file may hold a NUL; the system would stop there and find "Themes/..".
  EXPECT_FALSE(FindFileNoCase(base + "/Themes/" + std::string("..\0x", 4)));
  EXPECT_FALSE(FindFileNoCase(t.path() / "Themes" / std::string("..\0x", 4)));
}

TEST(Paths, FindFileNoCasePrefersTheSameNameEveryTime) {
  TempDir t;
  t.Touch("a/snap.png");
  t.Touch("a/SNAP.png");
  // Of two names that differ only in case, the exact name wins, and "Snap.png", which matches
  // neither exactly, is expected to find "SNAP.png".
  EXPECT_EQ(FindFileNoCase(t.path().string() + "/a/snap.png"), t.path() / "a/snap.png");
  EXPECT_EQ(FindFileNoCase(t.path().string() + "/a/Snap.png"), t.path() / "a/SNAP.png");
}

TEST(Paths, InitAppFolder) {
  TempDir t;
  const std::string dir = t.path().string();
  std::string appdir = "--appdir";
  std::string prog = "torvalle";
  std::string value = dir + "/";
  std::string joined = "--appdir=" + dir;

  ::setenv("TORVALLE_HOME", "/elsewhere", 1);
  char* withFlag[] = {prog.data(), appdir.data(), value.data(), nullptr};
  // A value after "--appdir", or joined to it by "=", wins over TORVALLE_HOME, and the returned
  // folder has no trailing slash.
  EXPECT_EQ(InitAppFolder(3, withFlag), fs::path(dir));
  EXPECT_EQ(AppPath(), dir);
  char* withJoined[] = {prog.data(), joined.data(), nullptr};
  EXPECT_EQ(InitAppFolder(2, withJoined), fs::path(dir));

  char* plain[] = {prog.data(), nullptr};
  // Without the flag, the environment variable's folder is used as given.
  EXPECT_EQ(InitAppFolder(1, plain), fs::path("/elsewhere"));
  ::unsetenv("TORVALLE_HOME");
  // Else the running program's own folder.
  EXPECT_EQ(InitAppFolder(1, plain), fs::read_symlink("/proc/self/exe").parent_path());
  // "--appdir" without a folder is no choice.
  char* dangling[] = {prog.data(), appdir.data(), nullptr};
  // TORVALLE_HOME is unset by now, so a dangling flag falls through to the running program's
  // folder.
  EXPECT_EQ(InitAppFolder(2, dangling), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace tv
