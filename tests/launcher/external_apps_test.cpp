// The operator's programs: start-up, shut-down, screen saver and the companion modes, each
// played by the recording program.
#include "frontend/launcher/external_apps.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "frontend/core/process_helpers.h"
#include "launcher_fixture.h"
#include "platform/process.h"
#include "shared/safe_file.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;

// Copies the recording program into apps/helper, so every test starts it from a known folder.
// TearDown kills every handle left in AppHandles, so helpers kept sleeping by RECORDER_SLEEP_MS do
// not outlive the test.
class ExternalAppsTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    fs::create_directories(root / "apps");
    fs::copy_file(TV_RECORDER, root / "apps" / "helper");
  }
  void TearDown() override {
    for (int64_t h : H().app().life.AppHandles) KillApp(h);
    LauncherTest::TearDown();
  }
  // Records of programs that run beside the front end appear once they have started.
  std::vector<Recorded> WaitForRecords(size_t n) {
    // Polls up to 500 times, 10 ms apart (about 5 s), and returns whatever has been recorded by
    // then, so a short result fails the caller's size check instead of hanging.
    for (int i = 0; i < 500 && Records().size() < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Records();
  }
  std::vector<std::string> Args(const Recorded& r) {
    // Drops argv[0], the program's own path.
    return std::vector<std::string>(r.argv.begin() + 1, r.argv.end());
  }
  void Select(const std::string& rom, const std::string& description) {
    // Only the ROM, the description and the emulator field are filled. The rom also goes into
    // field 4, and the emulator is MAME.
    H().target = LaunchTarget{Entry({rom, description, "", "", rom, "MAME"}), {}};
  }
  std::string Apps() { return (root / "apps").string(); }
};

TEST_F(ExternalAppsTest, StartUpApplicationWaitedForOrKeptInSlotZero) {
  Settings& s = H().app().settings;
  // The folder has no final separator and the configured name has ".exe", while the file on disk
  // is plain "helper". The single record shows both are accepted.
  s.StartUpAppPath = Apps();  // no final separator
  s.StartUpAppExe = "helper.exe";
  // The quoted "b c" arrives as one argument.
  s.StartUpAppCLO = "-a \"b c\"";
  s.WaitUntilAppFinishes = true;
  Launcher launcher(H());
  ExternalApps apps(H(), launcher);
  apps.RunStartUpApp();
  auto recs = Records();  // waited for: the record is there at once
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_THAT(Args(recs[0]), ElementsAre("-a", "b c"));
  EXPECT_EQ(fs::path(recs[0].cwd), fs::canonical(root / "apps"));
  // When the program is waited for, slot 0 keeps 0 because no running handle is kept.
  EXPECT_EQ(H().app().life.AppHandles[0], 0);

  s.WaitUntilAppFinishes = false;
  ::setenv("RECORDER_SLEEP_MS", "10000", 1);
  apps.RunStartUpApp();
  ::unsetenv("RECORDER_SLEEP_MS");
  EXPECT_GT(H().app().life.AppHandles[0], 0);
  EXPECT_EQ(WaitForRecords(2).size(), 2u);

  s.StartUpAppExe = "missing";
  // Slot 0 is cleared first, so the check below cannot pass on the previous run's handle.
  H().app().life.AppHandles[0] = 0;
  apps.RunStartUpApp();
  EXPECT_EQ(H().app().life.AppHandles[0], 0);
}

TEST_F(ExternalAppsTest, ShutDownApplicationIsWaitedFor) {
  Settings& s = H().app().settings;
  // A trailing backslash on the folder is accepted as well.
  s.ShutDownAppPath = Apps() + "\\";
  s.ShutDownAppExe = "helper";
  s.ShutDownAppCLO = "";
  Launcher launcher(H());
  ExternalApps(H(), launcher).RunShutDownApp();
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_TRUE(Args(recs[0]).empty());
}

TEST_F(ExternalAppsTest, ScreenSaverRunsFullScreenAndTheFrontEndComesBack) {
  Settings& s = H().app().settings;
  s.ScreenSaverPath = Apps();
  s.ScreenSaverName = "helper";
  // After the saver, the countdown is reset to ScreenSaverRate, 5 here, and the saver's timer runs
  // again. The saver gets "/s", the host is asked for a 500 ms delay, and input is flushed last.
  s.ScreenSaverRate = 5;
  H().app().life.ScreenSaverCountdown = 0;
  Launcher launcher(H());
  ExternalApps apps(H(), launcher);
  apps.RunScr();
  auto recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_THAT(Args(recs[0]), ElementsAre("/s"));
  EXPECT_THAT(H().delays, ElementsAre(500));
  EXPECT_EQ(H().app().life.ScreenSaverCountdown, 5);
  EXPECT_TRUE(H().app().loop.Get("timScr").Enabled());
  EXPECT_THAT(H().calls, ::testing::Contains("release"));
  EXPECT_EQ(H().calls.back(), "flush");

  // Without its program nothing happens but the countdown timer running again.
  ResetHost();
  H().app().settings.ScreenSaverName = "gone";
  H().app().life.ScreenSaverCountdown = 0;
  Launcher launcher2(H());
  ExternalApps(H(), launcher2).RunScr();
  EXPECT_TRUE(H().app().loop.Get("timScr").Enabled());
  EXPECT_TRUE(H().calls.empty());
  EXPECT_EQ(H().app().life.ScreenSaverCountdown, 0);
}

TEST_F(ExternalAppsTest, CompanionModes) {
  ::setenv("RECORDER_SLEEP_MS", "10000", 1);
  Settings& s = H().app().settings;
  s.CommunicationAppPath = Apps();
  s.CommunicationAppExe = "helper";
  // %#0 and the quoted %#1 become two arguments: the ROM name and the description.
  s.DataToSend = "%#0 \"%#1\"";
  // WaitUntil becomes the interval of the settling timer.
  s.WaitUntil = 100;
  s.TextPathandName = (root / "selected.txt").string();
  Launcher launcher(H());
  ExternalApps apps(H(), launcher);
  apps.InstallCompanionTimer();
  Timer& timer = H().app().loop.Get("TimSendData");

  // Mode 2: started with the data, restarted for every settled selection.
  s.CommunicationMode = 2;
  // The description's shell characters reach the program as one plain argument.
  Select("pacman", "Pac-Man; $(rm x)");
  apps.StartCompanionApp();
  EXPECT_EQ(timer.Interval(), 100);
  auto recs = WaitForRecords(1);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_THAT(Args(recs[0]), ElementsAre("pacman", "Pac-Man; $(rm x)"));
  const int64_t first = H().app().life.AppHandles[1];
  Select("galaga", "Galaga");
  // This enable stands for a cursor movement. After one 100 ms interval the timer fires once,
  // restarts the companion with the new selection and turns itself off.
  timer.Enable();  // the command dispatch after a movement
  H().app().loop.RunFor(100);
  EXPECT_FALSE(timer.Enabled());
  recs = WaitForRecords(2);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_THAT(Args(recs[1]), ElementsAre("galaga", "Galaga"));
  EXPECT_NE(H().app().life.AppHandles[1], first);
  EXPECT_FALSE(ProcessRunning(static_cast<pid_t>(first)));

  // Mode 3: started without arguments; the data goes to the file after each settled movement.
  fs::remove(record);
  s.CommunicationMode = 3;
  Select("dkong", "Donkey Kong");
  apps.StartCompanionApp();
  recs = WaitForRecords(1);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_TRUE(Args(recs[0]).empty());
  std::string text;
  ReadWholeFile(root / "selected.txt", text);
  // The data is written with a CRLF line ending.
  EXPECT_EQ(text, "dkong \"Donkey Kong\"\r\n");
  Select("mspacman", "Ms. Pac-Man");
  timer.Enable();
  // At 99 ms the file still holds the previous selection; the last millisecond makes it fire.
  H().app().loop.RunFor(99);
  ReadWholeFile(root / "selected.txt", text);
  EXPECT_EQ(text, "dkong \"Donkey Kong\"\r\n");
  H().app().loop.RunFor(1);
  ReadWholeFile(root / "selected.txt", text);
  EXPECT_EQ(text, "mspacman \"Ms. Pac-Man\"\r\n");
  EXPECT_EQ(Records().size(), 1u);  // not restarted

  // Mode 0: no data at start or on movement; the launch key restarts it with the data.
  fs::remove(record);
  s.CommunicationMode = 0;
  apps.StartCompanionApp();
  recs = WaitForRecords(1);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_TRUE(Args(recs[0]).empty());
  // In mode 0 this starts nothing; the second record comes from LaunchCompanion.
  apps.SendCompanionData();
  apps.LaunchCompanion();
  recs = WaitForRecords(2);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_THAT(Args(recs[1]), ElementsAre("mspacman", "Ms. Pac-Man"));

  // A companion that cannot start leaves -1 in its slot.
  s.CommunicationAppExe = "missing";
  apps.LaunchCompanion();
  // A failed companion start leaves -1 in its slot, unlike the start-up program's 0.
  EXPECT_EQ(H().app().life.AppHandles[1], -1);
  ::unsetenv("RECORDER_SLEEP_MS");
}

}  // namespace
}  // namespace tv::testing
