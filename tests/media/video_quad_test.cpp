// A decoded video picture reaches the screen: in the snapshot's rectangle, or over the whole
// window with its shape kept.
#include <gtest/gtest.h>

#include "frontend/renderer/video_quad.h"
#include "platform/window.h"
#include "tests/media/fixtures.h"

namespace tv {
namespace {

struct Rgb {
  int r, g, b;
};

class VideoQuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.hidden = true;
    o.preview = true;
    o.width = kWidth;
    o.height = kHeight;
    if (!window.Open(o)) GTEST_SKIP() << "no GL window: " << window.Error();
    ASSERT_TRUE(canvas.Init());
  }
  Rgb At(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  static bool Red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
  static bool Black(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }

  static constexpr int kWidth = 200, kHeight = 120;
  Window window;
  GlCanvas canvas;
  Settings settings;
  MediaEngine engine{settings};
  VideoQuad quad;
};

TEST_F(VideoQuadTest, PreviewPictureFillsTheSnapshotRectangleOnly) {
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("red.mpg").string(), VideoOwner::kMain));
  ASSERT_TRUE(tvtest::WaitFor([&] { return quad.Update(engine); }));
  canvas.Begin(kWidth, kHeight);
  canvas.Clear(0, 0, 0);
  quad.DrawFor(engine, canvas, {40, 30, 80, 60}, kWidth, kHeight);
  auto px = canvas.ReadPixels(kWidth, kHeight);
  EXPECT_TRUE(Red(At(px, 80, 60)));
  EXPECT_TRUE(Red(At(px, 42, 32)));
  EXPECT_TRUE(Black(At(px, 38, 60)));
  EXPECT_TRUE(Black(At(px, 125, 95)));
  EXPECT_TRUE(Black(At(px, 5, 5)));
}

TEST_F(VideoQuadTest, FullScreenClipCoversTheWindowKeepingItsShape) {
  engine.FullScreen = true;
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("red.mpg").string(), VideoOwner::kMain));
  ASSERT_TRUE(tvtest::WaitFor([&] { return quad.Update(engine); }));
  canvas.Begin(kWidth, kHeight);
  canvas.Clear(0, 0, 255);
  quad.DrawFor(engine, canvas, {40, 30, 80, 60}, kWidth, kHeight);
  auto px = canvas.ReadPixels(kWidth, kHeight);
  // 64 x 48 scaled to 160 x 120, centred: black bars of 20 pixels left and right.
  EXPECT_TRUE(Black(At(px, 5, 60)));
  EXPECT_TRUE(Black(At(px, 195, 60)));
  EXPECT_TRUE(Red(At(px, 25, 2)));
  EXPECT_TRUE(Red(At(px, 175, 117)));

  engine.StopMovie();  // a stopped video leaves nothing behind
  quad.Update(engine);
  EXPECT_FALSE(quad.HasPicture());
}

}  // namespace
}  // namespace tv
