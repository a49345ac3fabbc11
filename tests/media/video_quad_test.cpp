// A decoded video picture reaches the screen through the renderer: a preview in the snapshot's
// quad at the snapshot's place in the element order (elements drawn later stay over it), a
// full-screen clip over the whole frame with its shape kept.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "frontend/core/app.h"
#include "frontend/core/render_input.h"
#include "frontend/media/video_quad.h"
#include "frontend/renderer/renderer.h"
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
    Picture("green.png", 0xff00ff00u);
    Picture("blue.png", 0xff0000ffu);
    ScreenModel& m = app.model;
    m.UnitsPerPixel = 15;
    m.backgroundColour = 0;  // black
    // Snapshot 40,30 80x60 px (green); marquee 100,20 60x40 px (blue) overlapping its top right.
    Show(ElementId::SnapShot, "green.png", {40, 30, 80, 60});
    Show(ElementId::Marquee, "blue.png", {100, 20, 60, 40});
    m.list.slots.clear();
    renderer = std::make_unique<Renderer>(RenderInputOf(app));
    ASSERT_TRUE(renderer->Create(kWidth, kHeight));
    renderer->VideoUpdate = [this] { return quad.Update(engine); };
    renderer->DrawVideo = [this](GlCanvas& c, PixelRect r, int blend, Argb colour) {
      quad.DrawPreview(engine, c, r, blend, colour);
    };
    renderer->DrawVideoOver = [this](GlCanvas& c, int w, int h) { quad.DrawClip(engine, c, w, h); };
    renderer->VideoPicture = [this] { return quad.PreviewPicture(engine); };
  }
  void TearDown() override {
    quad.Release();
    renderer.reset();
  }

  void Picture(const std::string& name, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, (tmp.path / name).c_str());
    SDL_FreeSurface(s);
  }
  void Show(ElementId id, const std::string& picture, PixelRect px) {
    Element& e = app.model.element(id);
    e.visible = true;
    e.picture = (tmp.path / picture).string();
    e.box = e.image =
        Rect{int32_t(px.x * 15), int32_t(px.y * 15), int32_t(px.w * 15), int32_t(px.h * 15)};
    e.effect = EffectRecord{0, 255, 0xffffff};
  }
  // Renders frames until the video's first picture is on screen; the frame's pixels.
  std::vector<uint8_t> FrameWithVideo() {
    EXPECT_TRUE(tvtest::WaitFor([&] { return renderer->RenderFrame() && quad.HasPicture(); }));
    renderer->RenderFrame(true);
    return renderer->ReadPixels();
  }
  Rgb At(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  static bool Red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
  static bool Blue(Rgb c) { return c.r < 40 && c.g < 40 && c.b > 200; }
  static bool Black(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }

  static constexpr int kWidth = 200, kHeight = 120;
  tvtest::TempFolder tmp;
  Window window;
  App app;
  Settings settings;
  MediaEngine engine{settings};
  VideoQuad quad;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(VideoQuadTest, PreviewTakesTheSnapshotsPlaceInTheElementOrder) {
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("red.mpg").string(), VideoOwner::kMain));
  struct Case {
    std::vector<int> zorder;
    bool marquee_on_top;
  };
  for (const Case& c : {Case{{1, 3}, true}, Case{{3, 1}, false}}) {
    app.model.zorder = c.zorder;
    auto px = FrameWithVideo();
    EXPECT_TRUE(Red(At(px, 60, 70)));  // the snapshot's quad shows the video, not its picture
    EXPECT_TRUE(Red(At(px, 41, 31)));
    EXPECT_TRUE(Black(At(px, 38, 70)));  // nothing outside it
    EXPECT_TRUE(Black(At(px, 60, 93)));
    EXPECT_TRUE(Blue(At(px, 150, 25)));  // the marquee where it does not overlap
    // Where they overlap, the one drawn later wins.
    EXPECT_EQ(Blue(At(px, 110, 50)), c.marquee_on_top);
    EXPECT_EQ(Red(At(px, 110, 50)), !c.marquee_on_top);
  }
}

TEST_F(VideoQuadTest, PreviewTakesTheSnapshotsBlendAlphaAndTint) {
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("red.mpg").string(), VideoOwner::kMain));
  app.model.zorder = {1};
  app.model.backgroundColour = 0xff0000;  // blue (Windows colour order)
  struct Case {
    EffectRecord effect;
    Rgb want;  // at the snapshot's centre, over the blue background
  } cases[] = {
      {{0, 255, 0xffffff}, {255, 0, 0}},    // replaced, opaque
      {{3, 128, 0xffffff}, {128, 0, 127}},  // half over the background
      {{0, 255, 0x000000}, {0, 0, 0}},      // a black tint
  };
  for (const Case& c : cases) {
    app.model.element(ElementId::SnapShot).effect = c.effect;
    const Rgb got = At(FrameWithVideo(), 60, 60);
    EXPECT_NEAR(got.r, c.want.r, 24) << c.effect.BlendMode << "/" << c.effect.AlphaValue;
    EXPECT_NEAR(got.g, c.want.g, 24) << c.effect.BlendMode << "/" << c.effect.AlphaValue;
    EXPECT_NEAR(got.b, c.want.b, 24) << c.effect.BlendMode << "/" << c.effect.AlphaValue;
  }
}

TEST_F(VideoQuadTest, FullScreenClipCoversEverythingKeepingItsShape) {
  app.model.zorder = {1, 3};
  engine.FullScreen = true;
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("red.mpg").string(), VideoOwner::kMain));
  auto px = FrameWithVideo();
  // 64 x 48 scaled to 160 x 120, centred: black bars of 20 pixels left and right.
  EXPECT_TRUE(Black(At(px, 5, 60)));
  EXPECT_TRUE(Black(At(px, 195, 60)));
  EXPECT_TRUE(Red(At(px, 25, 2)));
  EXPECT_TRUE(Red(At(px, 150, 25)));  // over the marquee too
  EXPECT_TRUE(Red(At(px, 175, 117)));

  engine.StopMovie();  // a stopped video leaves nothing behind: the elements are back
  renderer->RenderFrame(true);
  px = renderer->ReadPixels();
  EXPECT_FALSE(quad.HasPicture());
  EXPECT_TRUE(Blue(At(px, 150, 25)));
  EXPECT_FALSE(Red(At(px, 60, 70)));
}

}  // namespace
}  // namespace tv
