#include "shared/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tv {
namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "tv-safe-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Read(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(ReadWholeFile(p, s));
    return s;
  }
  size_t EntriesInDir() {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  }
  fs::path dir_;
};

TEST_F(SafeFileTest, ReplacesAndKeepsTheMode) {
  fs::path f = dir_ / "frontend.ini";
  ASSERT_TRUE(ReplaceFileContents(f, "one"));
  fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(ReplaceFileContents(f, "two"));
  EXPECT_EQ(Read(f), "two");
  EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind
}

TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFile) {
  fs::path f = dir_ / "masterlist.lst";
  ASSERT_TRUE(ReplaceFileContents(f, "old contents"));
  // A full disk: the file size limit makes the write fail part-way.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool ok = ReplaceFileContents(f, std::string(1 << 20, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("masterlist.lst"), std::string::npos) << error;
  EXPECT_EQ(Read(f), "old contents");
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(SafeFileTest, UncommittedWriterAndMissingFolder) {
  fs::path f = dir_ / "lists.lst";
  ASSERT_TRUE(ReplaceFileContents(f, "keep"));
  {
    SafeFileWriter w(f);
    w.Write("half of a new fi");
  }  // never committed: a power cut before the rename
  EXPECT_EQ(Read(f), "keep");
  EXPECT_EQ(EntriesInDir(), 1u);
  EXPECT_FALSE(ReplaceFileContents(dir_ / "no" / "such" / "folder.txt", "x"));
  std::string s = "stale";
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing", s));
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(ReadWholeFile(dir_, s));  // a folder is no file
}

TEST_F(SafeFileTest, ALinkedFileIsReplacedBehindItsLink) {
  fs::create_directories(dir_ / "real");
  fs::path target = dir_ / "real" / "frontend.ini";
  ASSERT_TRUE(ReplaceFileContents(target, "a"));
  fs::create_symlink(target, dir_ / "frontend.ini");
  ASSERT_TRUE(ReplaceFileContents(dir_ / "frontend.ini", "b"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "frontend.ini"));
  EXPECT_EQ(Read(target), "b");
}

}  // namespace
}  // namespace tv
