// The real front end, headless on a fake clock, is fully connected: every command of the key
// dispatch, every life-cycle step and collaborator hook, and every timer that runs from the cover
// to the exit has a handler.
#include <gmock/gmock.h>

#include <set>

#include "frontend/root/app_root.h"
#include "tests/renderer/front_end_fixture.h"

namespace tv::testing {
namespace {

using ::testing::IsEmpty;

class ConnectedTest : public FrontEndTest {};

TEST_F(ConnectedTest, EveryCommandStepAndRunningTimerHasAHandler) {
  App app(clock_);
  const auto start = clock_.Now();
  AppRoot root(app);
  EXPECT_THAT(UnconnectedHooks(root.Parts()), IsEmpty());
  // The input menu's screens, and the second display shown again after a font change.
  const MenuCommands& menus = root.forms().menus.commands;
  EXPECT_TRUE(menus.OpenKeyboard && menus.OpenMouse && menus.OpenJoystick);
  EXPECT_TRUE(menus.OpenLink && menus.ReshowInfo);

  // Timers seen running without a tick, from the cover through a few moves to the exit.
  std::set<std::string> idle;
  app.loop.Add("test: timers without a tick", 20, true, [&] {
    for (const std::string& name : TimersWithoutTick(app.loop)) idle.insert(name);
  });
  PressAt(app, 4000, SDL_SCANCODE_DOWN, SDLK_DOWN);
  PressAt(app, 4500, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  PressAt(app, 5000, SDL_SCANCODE_F1, SDLK_F1);
  // The first Escape closes the About box, the second ends the front end.
  PressAt(app, 10'000, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PressAt(app, 11'000, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  app.loop.Add("test: give up", 600'000, true, [&app] { app.loop.Quit(); });
  EXPECT_EQ(root.Run(), 0);
  EXPECT_TRUE(app.life.StartupDone);
  EXPECT_LT(clock_.Now() - start, 600'000) << "the front end did not end on Escape";
  EXPECT_THAT(idle, IsEmpty());
}

}  // namespace
}  // namespace tv::testing
