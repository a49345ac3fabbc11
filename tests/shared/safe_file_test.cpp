/*
 * Checks crash-safe writes. ReplaceFileContents and SafeFileWriter write a temporary file in the
 * target's folder and rename it over the target only on commit, so the old contents survive any
 * failure before that. SafeFileBatch stages several files, with Add or with Begin, Write and End,
 * and renames them all in Commit. RemoveStaleTemporaryFiles and commits sweep away the temporary
 * files of killed writers. File-size limits, dropped writers and forked processes play the part of
 * full disks, crashes and other running programs, and entry counts show whether a temporary file
 * stayed behind.
 */
#include "shared/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // Counts every entry, so a leftover temporary file shows as one more.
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
  // The mode set between the two writes must survive the replacement.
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
  // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the test
  // process.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  // With a 4096-byte limit, the 1 MiB write stops part-way, before any rename.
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
    // The writer is dropped without Commit, so the target keeps "keep", and the count shows its
    // temporary file removed.
    SafeFileWriter w(f);
    w.Write("half of a new fi");
  }  // never committed: a power cut before the rename
  EXPECT_EQ(Read(f), "keep");
  EXPECT_EQ(EntriesInDir(), 1u);
  // A missing parent folder is not created, so the write fails.
  EXPECT_FALSE(ReplaceFileContents(dir_ / "no" / "such" / "folder.txt", "x"));
  std::string s = "stale";
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing", s));
  // A failed read leaves the output empty rather than keeping "stale".
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(ReadWholeFile(dir_, s));  // a folder is no file
}

TEST_F(SafeFileTest, ALinkedFileIsReplacedBehindItsLink) {
  fs::create_directories(dir_ / "real");
  fs::path target = dir_ / "real" / "frontend.ini";
  ASSERT_TRUE(ReplaceFileContents(target, "a"));
  fs::create_symlink(target, dir_ / "frontend.ini");
  // The link stays a link, and the new contents go into the file it points to.
  ASSERT_TRUE(ReplaceFileContents(dir_ / "frontend.ini", "b"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "frontend.ini"));
  EXPECT_EQ(Read(target), "b");
}

TEST_F(SafeFileTest, BatchReplacesEveryFileOrLeavesItAsItWas) {
  fs::create_directories(dir_ / "lists");
  fs::path kept = dir_ / "lists" / "0.lst";
  ASSERT_TRUE(ReplaceFileContents(kept, "old 0"));
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  // A folder named 1.lst makes that file's rename fail while the rest of the batch still commits.
  fs::create_directories(dir_ / "lists" / "1.lst");  // a folder in the way: its rename fails
  {
    SafeFileBatch never;
    // Add writes its temporary file at once but renames nothing.
    ASSERT_TRUE(never.Add(kept, "half of a new list"));
    EXPECT_EQ(Read(kept), "old 0");  // nothing is replaced before the commit
  }                                  // a power cut before the commit
  EXPECT_EQ(Read(kept), "old 0");
  auto inLists = [&] {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_ / "lists")) ++n;
    return n;
  };
  EXPECT_EQ(inLists(), 2u);  // 0.lst and the folder 1.lst: the temporary file is gone

  SafeFileBatch batch;
  std::string error;
  ASSERT_TRUE(batch.Add(kept, "new 0"));
  // A missing folder fails at Add, with the file's name in the error, and the batch does not count
  // it, so size is 4 after five calls.
  EXPECT_FALSE(batch.Add(dir_ / "no" / "such" / "folder.lst", "x", &error));
  EXPECT_NE(error.find("folder.lst"), std::string::npos) << error;
  ASSERT_TRUE(batch.Add(dir_ / "lists" / "1.lst", "blocked"));
  ASSERT_TRUE(batch.Add(dir_ / "lists" / "2.lst", std::string(300000, 'y')));
  ASSERT_TRUE(batch.Add(dir_ / "frontend.ini", "other folder"));
  EXPECT_EQ(batch.size(), 4u);
  auto failures = batch.Commit();
  ASSERT_EQ(failures.size(), 1u);
  // The index is the position among the files the batch kept: 1.lst was the second, because the
  // failed Add took no place.
  EXPECT_EQ(failures[0].index, 1u);
  EXPECT_EQ(failures[0].file, dir_ / "lists" / "1.lst");
  EXPECT_NE(failures[0].message.find("1.lst"), std::string::npos);
  EXPECT_EQ(batch.size(), 0u);

  EXPECT_EQ(Read(kept), "new 0");
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(dir_ / "lists" / "2.lst"), std::string(300000, 'y'));
  // A file new to its folder gets owner read-write and read for group and others, while the
  // replaced 0.lst kept its own mode.
  EXPECT_EQ(fs::status(dir_ / "lists" / "2.lst").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(Read(dir_ / "frontend.ini"), "other folder");
  EXPECT_TRUE(fs::is_directory(dir_ / "lists" / "1.lst"));
  EXPECT_EQ(inLists(), 3u);  // 0.lst, the folder 1.lst, 2.lst: no temporary file left
}

TEST_F(SafeFileTest, BatchFileWrittenPieceByPiece) {
  ASSERT_TRUE(ReplaceFileContents(dir_ / "a.lst", "old a"));
  ASSERT_TRUE(ReplaceFileContents(dir_ / "b.lst", "old b"));
  SafeFileBatch batch;
  ASSERT_TRUE(batch.Begin(dir_ / "a.lst"));
  for (int i = 0; i < 3; ++i) batch.Write("piece " + std::to_string(i) + "\n");
  ASSERT_TRUE(batch.End());
  ASSERT_TRUE(batch.Begin(dir_ / "b.lst"));
  batch.Write("never ended");
  // A Begin while a file is still open drops that file, so b.lst keeps its old contents.
  ASSERT_TRUE(batch.Begin(dir_ / "c.lst"));  // b.lst is left out
  batch.Write("c");
  ASSERT_TRUE(batch.End());
  ASSERT_TRUE(batch.Begin(dir_ / "d.lst"));
  batch.Write("still open at the commit");
  // A file still open at Commit is left out, so d.lst never appears.
  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_EQ(Read(dir_ / "a.lst"), "piece 0\npiece 1\npiece 2\n");
  EXPECT_EQ(Read(dir_ / "b.lst"), "old b");
  EXPECT_EQ(Read(dir_ / "c.lst"), "c");
  EXPECT_FALSE(fs::exists(dir_ / "d.lst"));
  EXPECT_EQ(EntriesInDir(), 3u);
  EXPECT_FALSE(batch.End());  // nothing begun
}

TEST_F(SafeFileTest, BatchFileThatCannotBeWrittenIsLeftOut) {
  fs::path f = dir_ / "3.lst";
  ASSERT_TRUE(ReplaceFileContents(f, "old contents"));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  SafeFileBatch batch;
  std::string error;
  // Add writes at once, so the size limit fails it here and not at Commit, and the later small Add
  // still succeeds.
  bool big = batch.Add(f, std::string(1 << 20, 'x'), &error);
  bool little = batch.Add(dir_ / "4.lst", "fits");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(big);
  EXPECT_NE(error.find("3.lst"), std::string::npos) << error;
  EXPECT_TRUE(little);
  EXPECT_TRUE(batch.Commit().empty());
  // The failed file is not in the batch, so Commit leaves its old contents.
  EXPECT_EQ(Read(f), "old contents");
  EXPECT_EQ(Read(dir_ / "4.lst"), "fits");
  EXPECT_EQ(EntriesInDir(), 2u);
}

// A writer killed before its rename leaves its temporary file; the next commit in that folder, or
// the sweep a program makes at start, removes it, but never the file of a writer still running.
TEST_F(SafeFileTest, TemporaryFilesOfKilledWritersAreRemovedLater) {
  // Counts the files whose names start with "." + name + ".tmp-", the form a writer's temporary
  // file takes.
  auto tempsOf = [&](const char* name) {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir_))
      n += e.path().filename().string().rfind(std::string(".") + name + ".tmp-", 0) == 0;
    return n;
  };
  // Killed in the middle of a save: its file stays behind (no destructor runs).
  pid_t killed = ::fork();
  // The child makes its temporary file, and SIGKILL then ends it before any destructor runs.
  if (killed == 0) {
    SafeFileWriter w(dir_ / "killed.ini");
    w.Write("half");
    ::raise(SIGKILL);
  }
  ::waitpid(killed, nullptr, 0);
  // Still saving while the others sweep.
  int go[2];
  // The pipe keeps the second writer open: its child blocks on read until the parent sends a byte.
  ASSERT_EQ(::pipe(go), 0);
  pid_t running = ::fork();
  if (running == 0) {
    SafeFileWriter w(dir_ / "running.ini");
    char c;
    ::close(go[1]);
    (void)!::read(go[0], &c, 1);
    ::_exit(w.Commit() ? 0 : 1);
  }
  ::close(go[0]);
  // The sweep below removes neither name: one has the leading dot but belongs to no writer, and
  // the other lacks the dot.
  std::ofstream(dir_ / ".old.ini.tmp-AbC123") << "a name without a writer";
  std::ofstream(dir_ / "shown.tmp-1-AbC123") << "not a temporary file";
  while (tempsOf("running.ini") == 0) ::usleep(1000);
  // The loop above waited until the running writer's temporary file existed, so the sweep sees
  // both a live writer's file and a killed one's.
  ASSERT_EQ(tempsOf("killed.ini"), 1u);

  ASSERT_TRUE(ReplaceFileContents(dir_ / "other.ini", "x"));
  // Only the killed writer's file goes, and the file of the writer whose process still runs stays.
  EXPECT_EQ(tempsOf("killed.ini"), 0u);
  EXPECT_EQ(tempsOf("running.ini"), 1u);
  EXPECT_EQ(tempsOf("old.ini"), 1u);
  EXPECT_TRUE(fs::exists(dir_ / "shown.tmp-1-AbC123"));

  // The byte releases the running writer, which commits and exits with 0.
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = -1;
  ::waitpid(running, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(dir_ / "running.ini"));
  // No writer's temporary file is left, so the sweep reports 0, and it again leaves the two odd
  // names alone.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_), 0);
}

}  // namespace
}  // namespace tv
