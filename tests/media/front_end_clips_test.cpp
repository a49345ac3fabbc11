// Clips in the running front end (real decoding, dummy sound, offscreen video): the intro is
// drawn while it plays, and the launch clip's wait shows the pulsing "Loading".
#include <gtest/gtest.h>

#include "tests/media/fixtures.h"
#include "tests/renderer/front_end_fixture.h"

namespace tv {
namespace {

class FrontEndClipsTest : public testing::FrontEndTest {};

// The red MPEG becomes the skin's intro. The hook samples the centre pixel of each newly drawn
// frame, but only while the cover is visible and a video is playing.
TEST_F(FrontEndClipsTest, IntroIsDrawnWhileItPlays) {
  tvtest::CopyFixture("red.mpg", dir_ / "themes" / "Torvalle" / "intro.mpeg");
  App app(clock_);
  bool red_seen = false;
  long last_frames = 0;
  app.loop.Add("test: look at the cover", 10, true, [&] {
    if (!app.renderer || !app.life.CoverVisible || !app.life.VideoPlaying) return;
    // Skipping frames already checked avoids reading pixels again for an unchanged frame. Once red
    // has been seen, no further frames are read.
    if (app.renderer->FramesDrawn() == last_frames || red_seen) return;
    last_frames = app.renderer->FramesDrawn();
    const std::vector<uint8_t> px = app.renderer->ReadPixels();
    // Byte offset of the centre pixel in the row-major buffer of 4 bytes per pixel. For an 800x600
    // frame this is (300*800+400)*4 = 961600.
    const size_t centre = (static_cast<size_t>(app.renderer->Height() / 2) *
                               static_cast<size_t>(app.renderer->Width()) +
                           static_cast<size_t>(app.renderer->Width() / 2)) *
                          4;
    // The size check keeps an empty or short read from being indexed.
    red_seen =
        px.size() > centre + 2 && px[centre] > 200 && px[centre + 1] < 60 && px[centre + 2] < 60;
  });
  EXPECT_EQ(Run(app), 0);
  EXPECT_NE(IndexOf(app, "timresize"), std::string::npos);
  EXPECT_TRUE(red_seen);
}

TEST_F(FrontEndClipsTest, LaunchClipWaitPulsesLoading) {
  tvtest::CopyFixture("tone.mp3", dir_ / "themes" / "Torvalle" / "com.mp3");
  Write("cfgs/mame.cfg", "[Config]\r\nextension=.zip\r\npath=/bin/\r\nexe=true\r\n");
  IniWrite(dir_ / "frontend.ini", "Keys", "UiSelect", "49");  // 1
  App app(clock_);
  std::string longest;
  // Keeps the longest caption seen, which catches the widest phase of the pulsing text.
  app.loop.Add("test: read the status", 10, true, [&] {
    if (app.model.status.caption.size() > longest.size()) longest = app.model.status.caption;
  });
  // Presses 1 at 5000 on the test clock. UiSelect was bound to that key above.
  PressAt(app, 5000, SDL_SCANCODE_1, SDLK_1);
  EXPECT_EQ(Run(app), 0);
  EXPECT_GE(longest.size(), std::string("..Loading..").size()) << longest;
  // Loading must start right where the leading dots end, so the dots only pad the front of the
  // word.
  EXPECT_EQ(longest.find("Loading"), longest.find_first_not_of('.')) << longest;
  EXPECT_FALSE(app.loop.Get("timhigh2").Enabled());
}

}  // namespace
}  // namespace tv
