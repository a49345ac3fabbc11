// The launcher inside the front end's state: the selected entry and its placeholder values, the
// status label, the hooks it installs, and keys held across the return.
#include "frontend/launcher/app_launch_host.h"

#include <gmock/gmock.h>

#include "frontend/core/app.h"
#include "frontend/root/wiring.h"
#include "launcher_fixture.h"

namespace tv::testing {
namespace {

TEST(AppLaunchHost, SelectedEntryStatusAndHooks) {
  FakeClock clock;
  App app(clock);
  app.lists.EnsureDir(1);
  app.lists.CurrentDir = 1;
  app.lists.DirCaption[1] = "Sports";
  app.lists.dirs[1].push_back(Entry({"pong", "Pong", "1972"}));
  app.settings.RomDirs = {"/roms/"};
  app.settings.xres = 1280;
  AppLaunchHost host(app);

  app.ListIndex = -1;
  EXPECT_FALSE(host.SelectedTarget());
  app.ListIndex = 0;
  auto t = host.SelectedTarget();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->entry[kRom], "pong");
  EXPECT_EQ(t->values.caption, "Sports");
  EXPECT_EQ(t->values.dirnum, 1);
  EXPECT_EQ(t->values.xres, 1280);
  EXPECT_EQ(ExpandSelected("%#8% %caption", t->entry, t->values), "/roms/pong Sports");

  host.ShowStatus("Get Ready");
  EXPECT_EQ(app.model.status.caption, "Get Ready");
  EXPECT_TRUE(app.model.status.visible);
  host.HideStatus();
  EXPECT_FALSE(app.model.status.visible);

  LauncherRuntime runtime(app);
  InputCommands commands;
  InstallLauncher(runtime, &commands);
  EXPECT_TRUE(app.hooks.RunScreenSaver && app.hooks.StartCompanion && app.hooks.StartStartUpApp &&
              app.hooks.RunShutDownApp);
  EXPECT_TRUE(commands.RunEmu && commands.RandomSelect && commands.LaunchCompanion);
  EXPECT_TRUE(app.loop.Get("TimSendData").OnTick);
}

TEST(AppLaunchHost, KeysHeldAcrossTheReturnAreSwallowedUntilReleased) {
  FakeClock clock;
  App app(clock);
  AppLaunchHost host(app);
  host.SetHeldKeys({40});  // Return held while the game ended
  EXPECT_TRUE(host.SwallowHeldRepeat(40, true, true));
  EXPECT_FALSE(host.SwallowHeldRepeat(41, true, false));  // other keys pass
  EXPECT_TRUE(host.SwallowHeldRepeat(40, false, false));  // its release is dropped too
  EXPECT_FALSE(host.SwallowHeldRepeat(40, true, false));  // a new press launches again
}

}  // namespace
}  // namespace tv::testing
