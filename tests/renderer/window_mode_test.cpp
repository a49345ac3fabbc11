// The window's display-mode change after a game: the desktop's mode (0) is left alone, a mode is
// set on the window and made exclusive full screen. (The headless display used here takes any
// mode; a refused one is tried under X in tests/e2e.)
#include <gtest/gtest.h>

#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/window.h"

namespace tv {
namespace {

TEST(WindowMode, ZeroIsLeftAloneAndAModeIsSetFullScreen) {
#ifdef __SANITIZE_ADDRESS__
  // Going full screen and back, the X libraries keep memory from code without frame pointers; the
  // leak checker's quick stack walk cannot name them to its suppressions, so this test is exempt
  // (windows are checked for leaks by the other tests that open them).
  __lsan::ScopedDisabler exempt;
#endif
  Window w;
  std::string error;
  EXPECT_FALSE(w.ChangeMode(DisplayMode{640, 480, 32, 60}, &error)) << "no window yet";
  EXPECT_FALSE(error.empty());

  WindowOptions o;
  o.hidden = true;
  ASSERT_TRUE(w.Open(o)) << w.Error();
  EXPECT_TRUE(w.ChangeMode(DisplayMode{0, 0, 0, 0}, &error));
  EXPECT_FALSE(w.ModeChanged()) << "0 is the desktop's mode: nothing to change";

  SDL_DisplayMode desk{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desk), 0);
  EXPECT_TRUE(
      w.ChangeMode(DisplayMode{desk.w, desk.h, 32, static_cast<float>(desk.refresh_rate)}, &error))
      << error;
  EXPECT_TRUE(w.ModeChanged());
}

}  // namespace
}  // namespace tv
