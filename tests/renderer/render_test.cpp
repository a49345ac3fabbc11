// Frames drawn by the renderer (offscreen GL, Mesa), read back and compared with expected
// pixels: blend modes, element order, overlay position, the text list against a reference picture.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/core/app.h"
#include "frontend/core/render_input.h"
#include "frontend/renderer/renderer.h"
#include "platform/window.h"
#include "shared/paths.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// The frame is 160 x 120 pixels, so at 15 window units to a pixel a full-window box is 2400 x 1800
// units, and At reads rows of kW * 4 bytes.
constexpr int kW = 160, kH = 120;
// The clear colour for every test that keeps it, so a probe where nothing is drawn reads {0, 0,
// 255}.
constexpr int32_t kBlue = 0xff0000;  // Windows colour: blue 255

// Ints rather than bytes, so EXPECT_NEAR can take differences that go below zero.
struct Rgb {
  int r, g, b;
};

// One hidden preview window and one folder of test pictures serve the whole suite, while each test
// gets a fresh App and Renderer in SetUp.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps test processes running at the same time from sharing
    // or deleting each other's pictures.
    dir_ = fs::temp_directory_path() / ("tv-render-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SetAppPath(dir_.string());
    // Each value is one ARGB word: 0x80ffffff is white at alpha 128, which blend mode 1 mixes half
    // and half with blue to {128, 128, 255}.
    Picture("white.png", 8, 8, [](int, int) { return 0xffffffffu; });
    Picture("halfwhite.png", 8, 8, [](int, int) { return 0x80ffffffu; });
    Picture("grey.png", 8, 8, [](int, int) { return 0xff808080u; });
    Picture("red.png", 8, 8, [](int, int) { return 0xffff0000u; });
    Picture("green.png", 8, 8, [](int, int) { return 0xff00ff00u; });
    // Left half opaque black, right half white.
    Picture("keyed.png", 8, 8, [](int x, int) { return x < 4 ? 0xff000000u : 0xffffffffu; });
    window_ = new Window;
    WindowOptions o;
    o.preview = true;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    ASSERT_TRUE(window_->Open(o)) << window_->Error();
  }
  static void TearDownTestSuite() {
    delete window_;
    fs::remove_all(dir_);
  }

  // Writes a PNG of w x h whose pixel (x, y) is argb(x, y).
  template <typename Fn>
  static void Picture(const std::string& name, int w, int h, Fn argb) {
    // ARGB8888 lets argb's result be stored as a single uint32 per pixel; rows are reached through
    // pitch because it may be wider than w * 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
            argb(x, y);
    IMG_SavePNG(s, (dir_ / name).c_str());
    SDL_FreeSurface(s);
  }
  static std::string File(const std::string& name) { return (dir_ / name).string(); }

  // Each test starts from the same model: blue background, 15 units to a pixel, every element id 0
  // to 7 in the z-order, and no list slots or highlight picture.
  void SetUp() override {
    app_ = std::make_unique<App>();
    ScreenModel& m = app_->model;
    m.UnitsPerPixel = 15;
    m.backgroundColour = kBlue;
    m.zorder = {0, 1, 2, 3, 4, 5, 6, 7};
    m.list.slots.clear();
    m.highlight.picture.clear();
    app_->settings.MaxTexSize = 256;
    // The renderer is built after the model is set up, and Create(kW, kH) sizes the frame that At
    // and ReadPixels read back.
    renderer_ = std::make_unique<Renderer>(RenderInputOf(*app_));
    ASSERT_TRUE(renderer_->Create(kW, kH));
  }
  // The renderer goes first, before app_, from which it was built.
  void TearDown() override { renderer_.reset(); }

  // An element covering the window (window units: 15 to a pixel).
  Element& Show(ElementId id, const std::string& picture, int16_t blend, int alpha = 255,
                int32_t tint = 0xffffff) {
    // Both box and image cover the whole window (2400 x 1800 units), so every probe column falls
    // on the picture; the element is returned for tests that change it further.
    Element& e = app_->model.element(id);
    e.visible = true;
    e.picture = File(picture);
    e.box = e.image = Rect{0, 0, kW * 15, kH * 15};
    e.effect = EffectRecord{blend, alpha, tint};
    return e;
  }

  // Reads the whole frame on each call; pixel (80, 60) starts at byte (60 * 160 + 80) * 4 = 38720,
  // and its first three bytes are taken as red, green and blue.
  Rgb At(int x, int y) {
    auto px = renderer_->ReadPixels();
    const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }

  // A tolerance of 3 per channel absorbs rounding, such as 127 instead of 128 from an alpha of
  // 128/255.
  static void ExpectNear(Rgb got, Rgb want, const std::string& what, int tol = 3) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
  }

  static fs::path dir_;
  static Window* window_;
  std::unique_ptr<App> app_;
  std::unique_ptr<Renderer> renderer_;
};
fs::path RenderTest::dir_;
Window* RenderTest::window_ = nullptr;

// For mode 2, grey over blue matches src * src + dst * (1 - src) in each channel: red 128 * 0.5 =
// 64, blue 64 + 255 * 0.5 ≈ 191. Tint 255 is red in the Windows byte order.
TEST_F(RenderTest, BlendModesOverTheBackground) {
  struct Case {
    const char* what;
    const char* picture;
    int16_t blend;
    int alpha;
    int32_t tint;
    int x;  // probe column
    Rgb want;
  } cases[] = {
      {"0 replaces, alpha has no effect", "white.png", 0, 128, 0xffffff, 80, {255, 255, 255}},
      {"0 ignores the texture's alpha", "halfwhite.png", 0, 255, 0xffffff, 80, {255, 255, 255}},
      {"1 blends by texture alpha", "halfwhite.png", 1, 255, 0xffffff, 80, {128, 128, 255}},
      {"1 ignores the vertex alpha", "white.png", 1, 0, 0xffffff, 80, {255, 255, 255}},
      {"2 blends by colour", "grey.png", 2, 255, 0xffffff, 80, {64, 64, 191}},
      {"3 blends by AlphaValue", "white.png", 3, 128, 0xffffff, 80, {128, 128, 255}},
      {"3 with alpha 0 is invisible", "white.png", 3, 0, 0xffffff, 80, {0, 0, 255}},
      {"4 keys out black", "keyed.png", 4, 255, 0xffffff, 20, {0, 0, 255}},
      {"4 keeps the rest", "keyed.png", 4, 255, 0xffffff, 140, {255, 255, 255}},
      {"red tint on white", "white.png", 0, 255, 255, 80, {255, 0, 0}},
  };
  // Every case reuses the SnapShot element. Column 20 maps to texture column 20 * 8 / 160 = 1 of
  // keyed.png, which is black, and column 140 maps to column 7, which is white.
  for (const Case& c : cases) {
    Show(ElementId::SnapShot, c.picture, c.blend, c.alpha, c.tint);
    renderer_->RenderFrame(true);
    ExpectNear(At(c.x, 60), c.want, c.what);
  }
}

// Later entries in zorder are drawn over earlier ones: in {1, 3, 0} the logo (0) comes last, so
// the probe reads white.
TEST_F(RenderTest, ElementsFollowTheZorderString) {
  Show(ElementId::SnapShot, "red.png", 0);
  Show(ElementId::Marquee, "green.png", 0);
  Show(ElementId::Logo, "white.png", 0);
  struct Case {
    std::vector<int> order;
    Rgb want;
  } cases[] = {
      {{3, 1}, {255, 0, 0}},  // snapshot drawn over the marquee
      {{1, 3}, {0, 255, 0}},  // marquee over the snapshot
      {{}, {0, 0, 255}},      // nothing listed, nothing drawn
      {{1, 3, 0}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    app_->model.zorder = c.order;
    renderer_->RenderFrame(true);
    // The message gives only the list's size, so the first two cases, both of size 2, share a
    // message.
    ExpectNear(At(80, 60), c.want, "order of " + std::to_string(c.order.size()));
  }
  // Restarting draws no element; blank frames show only the clear colour.
  app_->render.Restarting = true;
  renderer_->RenderFrame(true);
  ExpectNear(At(80, 60), {0, 0, 255}, "restarting");
  app_->render.Restarting = false;
  app_->render.BlankFrames = true;
  renderer_->RenderFrame(true);
  // Blank frames read differently from the plain clear colour of {0, 0, 255}, so this check tells
  // them apart from a frame where nothing was drawn.
  ExpectNear(At(80, 60), {0, 0, 80}, "blank frames");
}

// A two-line list with an opaque overlay: behind the list the text shows, in front it is hidden.
TEST_F(RenderTest, OverlayInFrontOfOrBehindTheList) {
  // The overlay is opaque green with a white tint, so it hides anything behind it, and white
  // pixels can come only from the text.
  ScreenModel& m = app_->model;
  m.pictures.overlay = dir_ / "green.png";
  m.overlayEffect = EffectRecord{0, 255, 0xffffff};
  ListSlot slot;
  slot.label.rect = Rect{0, 0, kW * 15, kH * 15};
  slot.label.caption = "MMMMMMMM";
  slot.label.font = FontSpec{"DejaVu Sans", 40, true};
  slot.label.colour = 0xffffff;
  slot.label.alignment = Align::Centre;
  m.list.slots = {slot};
  m.scheme.HighlightedFontAlpha = 255;
  // Counts pixels whose three channels are all above 200, which only the white caption can give.
  auto white_pixels = [&] {
    auto px = renderer_->ReadPixels();
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4)
      if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++n;
    return n;
  };
  m.scheme.InFrontOfList = 0;
  renderer_->RenderFrame(true);
  EXPECT_GT(white_pixels(), 100);
  m.scheme.InFrontOfList = 1;
  renderer_->RenderFrame(true);
  EXPECT_EQ(white_pixels(), 0);
}

// Compares with the stored reference picture; TV_UPDATE_REFERENCES=1 writes it anew.
TEST_F(RenderTest, TextListMatchesTheReferencePicture) {
  // At 15 units to a pixel, the four slots are 140 x 25 pixels at y = 10, 35, 60 and 85; slot 1 is
  // bold, has its own colour and is the centre slot.
  ScreenModel& m = app_->model;
  m.backgroundColour = 0x301010;
  const char* names[] = {"Pong", "Pong Doubles", "Rebound", "Breakout"};
  for (int i = 0; i < 4; ++i) {
    ListSlot s;
    s.label.rect = Rect{150, 150 + i * 375, 2100, 375};
    s.label.caption = names[i];
    s.label.font = FontSpec{"DejaVu Sans", 12, i == 1};
    s.label.colour = i == 1 ? 3981055 : 12632256;
    s.label.alignment = i == 3 ? Align::Right : Align::Left;
    m.list.slots.push_back(s);
  }
  m.list.centreSlot = 1;
  m.highlight.picture = dir_ / "halfwhite.png";
  m.highlight.colour = 0x00ffff;  // yellow tint
  m.scheme.HighlightedFontAlpha = 230;
  renderer_->RenderFrame(true);
  auto px = renderer_->ReadPixels();

  const fs::path ref = fs::path(TV_TEST_DIR) / "reference" / "text_list.png";
  // Any value of the variable, including 0, rewrites the reference before the comparison.
  if (std::getenv("TV_UPDATE_REFERENCES")) {
    // The surface wraps px in place; on a little-endian machine, ABGR8888 bytes run R, G, B, A,
    // which is the order At reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ABGR8888);
    fs::create_directories(ref.parent_path());
    IMG_SavePNG(s, ref.c_str());
    SDL_FreeSurface(s);
  }
  // The reference is loaded even right after being written, so an update run also checks that the
  // stored file reads back.
  SDL_Surface* loaded = IMG_Load(ref.c_str());
  ASSERT_NE(loaded, nullptr) << ref;
  // Converting to the frame's byte order lets differing compare bytes one for one; rows are
  // stepped by pitch.
  SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(want->w, kW);
  ASSERT_EQ(want->h, kH);
  // Font rasterising may differ slightly between versions: count clearly different pixels.
  auto differing = [&](const std::vector<uint8_t>& frame) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint8_t* a = &frame[(y * kW + x) * 4];
        const uint8_t* b = static_cast<uint8_t*>(want->pixels) + y * want->pitch + x * 4;
        // d is at most 765; a shift of 25 in each channel (75) counts, but 20 in each (60) does
        // not, since the test is strictly above 60.
        const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        if (d > 60) ++n;
      }
    return n;
  };
  // Far less than one line of list text may differ: a frame without one line must fail.
  constexpr int kTolerance = 60;
  // Blanking the caption of slot 2 and drawing again checks that kTolerance is tight enough to
  // catch one missing line of text.
  const int same = differing(px);
  m.list.slots[2].label.caption.clear();
  renderer_->RenderFrame(true);
  const int lineMissing = differing(renderer_->ReadPixels());
  SDL_FreeSurface(want);
  EXPECT_LT(same, kTolerance) << "pixels differing from " << ref;
  EXPECT_GE(lineMissing, kTolerance) << "a missing line of " << lineMissing << " pixels passes";
}

// A bare RenderFrame returns true only when it draws, so ten calls on an unchanged model draw
// nothing and load no texture.
TEST_F(RenderTest, StillFramesAreSkippedAndPicturesLoadOnce) {
  Show(ElementId::SnapShot, "red.png", 0);
  EXPECT_TRUE(renderer_->RenderFrame());
  const long loads = renderer_->TexturesLoaded();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(renderer_->RenderFrame());
  EXPECT_EQ(renderer_->FramesDrawn(), 1);
  EXPECT_EQ(renderer_->TexturesLoaded(), loads);
  // A change of the model shows at the next frame; the picture is loaded only when it changes.
  app_->model.element(ElementId::SnapShot).picture = File("green.png");
  EXPECT_TRUE(renderer_->RenderFrame());
  ExpectNear(At(80, 60), {0, 255, 0}, "new picture");
  EXPECT_EQ(renderer_->TexturesLoaded(), loads + 1);
  // Going back to red.png loads nothing, because the first frame already loaded it.
  app_->model.element(ElementId::SnapShot).picture = File("red.png");
  EXPECT_TRUE(renderer_->RenderFrame());
  EXPECT_EQ(renderer_->TexturesLoaded(), loads + 1);  // still cached
  // A missing or broken picture leaves the element undrawn.
  app_->model.element(ElementId::SnapShot).picture = File("nothing-here.png");
  EXPECT_TRUE(renderer_->RenderFrame());
  ExpectNear(At(80, 60), {0, 0, 255}, "missing picture");
}

// frame.png sits inside skinFolder, while red.png does not; after ReleaseGameTextures only the
// snapshot counts as a new load.
TEST_F(RenderTest, ReleasingGameTexturesKeepsTheSkinsPictures) {
  const fs::path skin = dir_ / "skin";
  fs::create_directories(skin);
  fs::copy_file(dir_ / "white.png", skin / "frame.png", fs::copy_options::overwrite_existing);
  app_->model.skinFolder = skin;
  Show(ElementId::Logo, "skin/frame.png", 0);
  Show(ElementId::SnapShot, "red.png", 0);
  EXPECT_TRUE(renderer_->RenderFrame());
  const long loads = renderer_->TexturesLoaded();
  renderer_->ReleaseGameTextures();
  EXPECT_TRUE(renderer_->RenderFrame());
  EXPECT_EQ(renderer_->TexturesLoaded(), loads + 1) << "only the game's snapshot loads again";
  ExpectNear(At(80, 60), {255, 0, 0}, "the snapshot is drawn again");
}

// With the second argument true, the name is cut before its bracketed part, but a name that would
// be cut to nothing stays whole; the third argument wraps the result in asterisks.
TEST(ImageSlotName, TruncatesAndMarksFavorites) {
  EXPECT_EQ(ImageSlotName("Pac-Man (Midway)", true, false), "Pac-Man");
  EXPECT_EQ(ImageSlotName("Pac-Man (Midway)", true, true), "*Pac-Man*");
  EXPECT_EQ(ImageSlotName("Pac-Man (Midway)", false, false), "Pac-Man (Midway)");
  EXPECT_EQ(ImageSlotName("(prototype)", true, false), "(prototype)");
}
// No window or Create here: BuildFrame lists drawing operations without drawing. The 150-unit
// widths come out as 10 pixels and the 15-unit offset as x 1, which the filter and checks rely on.
TEST(FormLayerOrder, FormsAreDrawnAfterTheMainFrameInStackOrder) {
  App app;
  Renderer renderer(RenderInputOf(app));
  FormView low, high;
  low.rect = Rect{0, 0, 150, 150};
  high.rect = Rect{15, 15, 150, 150};
  low.framed = high.framed = false;
  renderer.FormLayers = [&] { return std::vector<const FormView*>{&low, &high}; };
  const auto ops = renderer.BuildFrame();
  // The last two background fills are the forms', bottom one first.
  std::vector<PixelRect> fills;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::kFill && op.rect.w == 10) fills.push_back(op.rect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].x, 0);
  EXPECT_EQ(fills[1].x, 1);
}

TEST_F(RenderTest, FormsCoverTintOrShowThroughTheFrameBehind) {
  constexpr int32_t kWhite = 0xffffff, kRed = 0x0000ff;
  // In Windows order this is blue 250, green 250, red 170; ANDed with blue {0, 0, 255} it gives
  // {0, 0, 250}, since 255 & 250 = 250.
  const int32_t glass = 250 * 65536 + 250 * 256 + 170;
  struct Case {
    const char* what;
    int32_t behind;  // the main window's colour
    FormEffect effect;
    int opacity;
    int32_t tint;
    Rgb want;
  } cases[] = {
      {"an opaque form hides the frame", kBlue, FormEffect::kNone, 255, 0, {255, 0, 0}},
      {"opacity 128 mixes with the frame", kBlue, FormEffect::kOpacity, 128, 0, {128, 0, 127}},
      {"the tint ANDs the white frame", kWhite, FormEffect::kTint, 255, glass, {170, 250, 250}},
      {"the tint ANDs the blue frame", kBlue, FormEffect::kTint, 255, glass, {0, 0, 250}},
  };
  for (const Case& c : cases) {
    app_->model.backgroundColour = c.behind;
    FormView view;
    // The form covers pixels 40 to 120 across and 30 to 90 down, so (80, 60) is inside it and (10,
    // 10) is outside.
    view.rect = Rect{40 * 15, 30 * 15, 80 * 15, 60 * 15};
    view.background = kRed;
    view.framed = false;
    view.effect = c.effect;
    view.opacity = c.opacity;
    view.tint = c.tint;
    renderer_->FormLayers = [&] { return std::vector<const FormView*>{&view}; };
    renderer_->RenderFrame(true);
    ExpectNear(At(80, 60), c.want, c.what);
    ExpectNear(At(10, 10), c.behind == kBlue ? Rgb{0, 0, 255} : Rgb{255, 255, 255},
               std::string(c.what) + ": outside the form");
  }
}

}  // namespace
}  // namespace tv
