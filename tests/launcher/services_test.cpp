// The Windows command-line splitting, the drive table from volume labels, the power-off error
// texts and the process layer.
#include <gmock/gmock.h>
#include <unistd.h>

#include "frontend/core/command_line.h"
#include "frontend/core/process_helpers.h"
#include "launcher_fixture.h"
#include "platform/power.h"
#include "platform/process.h"
#include "platform/volumes.h"
#include "shared/safe_file.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Quotes switch quoting on and off without ending an argument, so a"b c"d becomes the single
// argument ab cd. Backslashes are literal unless a run of them comes before a quote: in "dir\\"
// the two become one and the quote then closes the argument. A doubled quote inside quotes gives
// one literal quote. Shell characters such as $( ) and backticks pass through unchanged.
TEST(SplitWindowsCommandLine, QuotingRules) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"", {}},
      {"  -a\t-b  ", {"-a", "-b"}},
      {R"(-rompath "C:\My Roms" -x)", {"-rompath", R"(C:\My Roms)", "-x"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("")", {""}},
      {R"(a\\b \"q\" x\\\"y)", {R"(a\\b)", R"("q")", R"(x\"y)"}},
      {R"("dir\\" next)", {R"(dir\)", "next"}},
      {R"("say ""hi"" now")", {R"(say "hi" now)"}},
      {R"(C:\emu\mame.exe)", {R"(C:\emu\mame.exe)"}},
      {"$(id) `id` ;x", {"$(id)", "`id`", ";x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(SplitWindowsCommandLine(c.text), ElementsAreArray(c.args));
  }
  // Written back and split again, any argument comes back unchanged.
  for (std::string arg : {"", "plain", "two words", R"(a"b)", R"(end\)", R"(x\"y z)"}) {
    // QuoteWindowsArgument must produce text that SplitWindowsCommandLine turns back into exactly
    // one argument equal to the input, including the empty one and trailing or quote-adjacent
    // backslashes.
    EXPECT_THAT(SplitWindowsCommandLine(QuoteWindowsArgument(arg)), ElementsAre(arg));
  }
}

// The quotes around --n=% are removed by the split, while the quotes and spaces inside the
// substituted value survive and do not split it. This shows that values are put in only after the
// text is split.
TEST(SplitAndExpand, PlaceholderValuesNeverSplit) {
  auto expand = [](std::string_view t) {
    std::string s(t);
    // Each % is replaced. The value contains no %, so the loop ends once every placeholder has
    // been replaced.
    for (size_t p; (p = s.find("%")) != std::string::npos;) s.replace(p, 1, "a b \"c\"");
    return s;
  };
  EXPECT_THAT(SplitAndExpand(R"(-x % "--n=%")", expand),
              ElementsAre("-x", "a b \"c\"", "--n=a b \"c\""));
}

class VolumeTest : public LauncherTest {};

TEST_F(VolumeTest, DriveTableFromLabelsAndMounts) {
  // Fake devices, a by-label folder of links to them and a mounts file.
  fs::create_directories(root / "dev");
  for (const char* d : {"sdb1", "sdc1", "sr0"}) WriteText(root / "dev" / d, "");
  fs::create_directories(root / "by-label");
  // The link name carries an escaped space (\x20) and the mounts line an octal one (\040). Both
  // must decode to a real space, as the expected root "/media/op/Games Disc/" and label "GAMES
  // DISC" show.
  fs::create_symlink("../dev/sdb1", root / "by-label" / "Games\\x20Disc");
  fs::create_symlink("../dev/sr0", root / "by-label" / "LONGVOLUMELABEL2");
  const std::string dev = (root / "dev").string();
  WriteText(root / "mounts",
            "proc /proc proc rw 0 0\n" + dev + "/sdb1 /media/op/Games\\040Disc ext4 rw 0 0\n" +
                dev + "/sdc1 /mnt/usb vfat rw 0 0\n" + dev + "/sdb1 /srv/bind ext4 rw 0 0\n" + dev +
                "/sr0 /media/cdrom iso9660 ro 0 0\n");
  DriveTable t = ReadDriveTableFrom(root / "by-label", root / "mounts");
  // Three entries, in mounts-file order: the proc line is not a device under dev and gives no
  // entry. sdb1's second mount at /srv/bind adds nothing, so its first mount point is kept. sdc1
  // has no label link and is shown as "(NO LABEL)". Roots end with "/".
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].root, "/media/op/Games Disc/");
  EXPECT_EQ(t[0].label, "GAMES DISC");
  EXPECT_EQ(t[1].root, "/mnt/usb/");
  EXPECT_EQ(t[1].label, "(NO LABEL)");
  EXPECT_EQ(t[2].label, "LONGVOLUMELABEL2");

  // Lookups now use a copy of t. The empty source set at the end of the test undoes this for later
  // tests.
  SetDriveTableSource([t] { return t; });
  struct Case {
    const char* text;
    const char* path;
    bool found;
  };
  // The part before the first backslash is matched against labels without regard to case. That
  // backslash is dropped because the root already ends in "/", and any later backslashes are kept
  // as they are. Unmatched, empty-label and Unix paths come back unchanged with found false.
  const Case cases[] = {
      {"games disc", "/media/op/Games Disc/", true},
      {"Games Disc\\roms\\", "/media/op/Games Disc/roms\\", true},
      {"(no label)\\x", "/mnt/usb/x", true},
      {"longvolumelabel2\\", "/media/cdrom/", true},
      {"MISSING\\roms\\", "MISSING\\roms\\", false},
      {"\\roms\\", "\\roms\\", false},
      {"/home/op/roms/", "/home/op/roms/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VolumeResolution r = ResolveVolume(c.text);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(ResolveVolumePath(c.text), c.path);
  }
  SetDriveTableSource({});
}

// An access refusal and a plain failure each get their own error number and text, and the
// backend's message is appended to that text. A default answer means success and gives no error.
TEST(ShutDownSystem, RefusalsCarryTheirNumbersAndTexts) {
  SetPowerOffBackend([] {
    return PowerOffAnswer{PowerOffAnswer::Kind::kAccessDenied,
                          "Interactive authentication required."};
  });
  auto e = ShutDownSystem();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number, 0x8004062Eu);
  EXPECT_EQ(e->description,
            "Can't enable shutdown: You do not have the privileges to shutdown this system. "
            "[Interactive authentication required.]");
  EXPECT_THAT(e->source, ::testing::EndsWith(".mShutDown"));

  SetPowerOffBackend([] { return PowerOffAnswer{PowerOffAnswer::Kind::kFailed, "busy"}; });
  e = ShutDownSystem();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number, 0x8004062Bu);
  EXPECT_EQ(e->description, "ShutdownSystem failed: busy");

  SetPowerOffBackend([] { return PowerOffAnswer{}; });
  EXPECT_FALSE(ShutDownSystem());
  // Clears the backend so that later tests are not given the fake answers.
  SetPowerOffBackend({});
}

class ProcessTest : public LauncherTest {};

TEST_F(ProcessTest, StdoutRedirectWaitAndKill) {
  ::setenv("RECORDER_STDOUT", "hello", 1);
  // The variable is set before spawning so that the child inherits it.
  pid_t pid = SpawnProcess({TV_RECORDER}, {.cwd = root, .stdout_file = root / "out.txt"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitProcess(pid), 0);
  std::string out;
  ReadWholeFile(root / "out.txt", out);
  EXPECT_EQ(out, "hello\n");
  ::unsetenv("RECORDER_STDOUT");

  ::setenv("RECORDER_SLEEP_MS", "20000", 1);
  // The variable can be removed right after the launch because the child already holds its own
  // copy of the environment.
  pid = static_cast<pid_t>(LaunchProcess({TV_RECORDER, {}}, root));
  ::unsetenv("RECORDER_SLEEP_MS");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(ProcessRunning(pid));
  // False means the 20 ms wait ran out while the child was still sleeping.
  EXPECT_FALSE(WaitProcessFor(pid, std::chrono::milliseconds(20)));
  KillApp(pid);
  EXPECT_FALSE(ProcessRunning(pid));

  std::string error;
  // A spawn failure returns -1 and fills the error text.
  EXPECT_EQ(SpawnProcess({(root / "missing").string()}, {}, &error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(LaunchProcess({"no-such-program-here", {}}, root), -1);
  KillApp(-1);  // empty slots do nothing
  KillApp(0);
}

TEST_F(ProcessTest, FindProgramLooksInTheFolderWithoutCaseThenOnPath) {
  fs::create_directories(root / "Emu");
  fs::copy_file(TV_RECORDER, root / "Emu" / "MyEmu");
  WriteText(root / "Emu" / "notexec", "");
  // The name matches without regard to case and ".exe" is ignored, so myemu.exe finds MyEmu. A
  // leading backslash path with no folder is found under the fixture root. A file that is not
  // executable is never returned.
  EXPECT_EQ(FindProgram("myemu.exe", root / "Emu"), root / "Emu" / "MyEmu");
  EXPECT_EQ(FindProgram("\\emu\\myemu", {}), root / "Emu" / "MyEmu");
  EXPECT_EQ(FindProgram("notexec", root / "Emu"), std::nullopt);
  auto sh = FindProgram("sh", root);
  ASSERT_TRUE(sh);
  EXPECT_EQ(sh->filename(), "sh");
  // sh is found on PATH only when the name contains no folder part.
  EXPECT_EQ(FindProgram("sub/sh", root), std::nullopt);
}

}  // namespace
}  // namespace tv::testing
