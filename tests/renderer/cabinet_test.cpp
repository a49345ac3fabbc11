// The 3D cabinet at element 8: the front end in process on a fake clock (model choice, artwork
// refresh, main-loop frames) drawing into an offscreen GL window, read back pixel by pixel.
#include "frontend/renderer/cabinet.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "frontend/core/lifecycle.h"
#include "frontend/core/render_input.h"
#include "frontend/renderer/cabinet_scene.h"
#include "frontend/renderer/renderer.h"
#include "platform/window.h"
#include "shared/log.h"
#include "tests/fixtures/xfile.h"
#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;
using testing::Game;
using testing::XRect;
namespace fs = std::filesystem;

constexpr int kW = 160, kH = 120;
constexpr int32_t kBlue = 0xff0000;  // Windows colour: blue 255

struct Rgb {
  int r, g, b;
};

// An 8 x 8 picture of one colour, or of four: top-left, top-right, bottom-left, bottom-right.
void WritePicture(const fs::path& file, uint32_t argb, uint32_t tr = 0, uint32_t bl = 0,
                  uint32_t br = 0) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  if (tr || bl || br) {
    SDL_Rect r{4, 0, 4, 4};
    SDL_FillRect(s, &r, tr);
    r = SDL_Rect{0, 4, 4, 4};
    SDL_FillRect(s, &r, bl);
    r = SDL_Rect{4, 4, 4, 4};
    SDL_FillRect(s, &r, br);
  }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// Five side-by-side faces at the cabinet's place; at the start angle (180) face i's centre is at
// pixel column kColumn[i], row 60, and the model's +x side is on the screen's right.
const int kColumn[5] = {37, 52, 78, 98, 119};
std::vector<XRect> FiveFaces() {
  std::vector<XRect> faces;
  const char* textures[5] = {"C:\\Documents and Settings\\modeller\\Cabinets\\Side0.PNG",
                             "tex1.png", "glass.png", "screen.png", "marquee.png"};
  for (int i = 0; i < 5; ++i) {
    const float x0 = -50.f + 20.f * i;
    faces.push_back(XRect{x0, 30, x0 + 16, 70, 0, 1, 1, 1, 1, textures[i]});
  }
  return faces;
}

class CabinetTest : public AppFixture {
 protected:
  static void SetUpTestSuite() {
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
    window_ = nullptr;
  }

  void SetUp() override {
    AppFixture::SetUp();
    Settings& s = app.settings;
    s.FPS = 15;
    s.RotationStep = 0;
    s.MaxTexSize = 64;
    s.UseModels = true;
    s.ToggleSnap = false;
    primary = dir / "art";
    s.PrimaryArtworkDir = primary.string() + "\\";
    s.ArtworkDirs = {s.PrimaryArtworkDir};
    ScreenModel& m = app.model;
    m.UnitsPerPixel = 15;
    m.backgroundColour = kBlue;
    m.skinFolder = dir / "skin";
    fs::create_directories(m.skinFolder);
    for (ElementId id : {ElementId::SnapShot, ElementId::Marquee, ElementId::Model3D}) {
      m.element(id).visible = true;
      m.element(id).box = Rect{0, 0, 300, 300};
    }
    m.zorder = {0, 8};
    m.list.slots.clear();
    // The marquee red, with a white top-right quarter: the face must show it the right way round.
    WritePicture(primary / "marquees" / "pong.png", 0xffff0000, 0xffffffff, 0xffff0000, 0xffff0000);
    WritePicture(primary / "snap" / "pong.png", 0xff00ff00);
    SetList({Game("pong", "Pong")});
    renderer = std::make_unique<Renderer>(RenderInputOf(app));
    app.renderer = renderer.get();
    app.window = window_;
  }
  void TearDown() override {
    app.loop.Get("frame").Disable();
    app.renderer = nullptr;
    app.window = nullptr;
    renderer.reset();
    AppFixture::TearDown();
  }

  // models/NAME/NAME.x with its texture files.
  void WriteModel(const std::string& name, const std::string& bytes) {
    const fs::path folder = dir / "models" / name;
    fs::create_directories(folder);
    testing::WriteFile((folder / (name + ".x")).string(), bytes);
    WritePicture(folder / "side0.png", 0xffffff00);   // yellow
    WritePicture(folder / "TEX1.png", 0xff00ffff);    // cyan
    WritePicture(folder / "glass.png", 0x80ffffff);   // half-transparent white
    WritePicture(folder / "screen.png", 0xffff00ff);  // the faces' own pictures: magenta
    WritePicture(folder / "marquee.png", 0xffff00ff);
  }
  // The renderer starts as the front end's start-up ends: the artwork of the selection is due and
  // frames come from the "frame" timer. The first frame starts the model's load; the frame after
  // the load shows it.
  void Start() {
    app.model.artworkStale = true;
    RunRenderer(app);
    renderer->Model3D().WaitForLoad();
    Frames(1);
  }
  void Frames(int n) { app.loop.RunFor(FrameInterval(app.settings.FPS) * n); }

  Rgb At(int x, int y) {
    auto px = renderer->ReadPixels();
    const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  void ExpectNear(Rgb got, Rgb want, const std::string& what, int tol = 4) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
  }

  static Window* window_;
  fs::path primary;
  std::unique_ptr<Renderer> renderer;
};
Window* CabinetTest::window_ = nullptr;

TEST_F(CabinetTest, FacesShowTheMarqueeAndSnapshotAndSubsetNMinus3IsDrawnTwice) {
  WriteModel("pong", testing::XText(FiveFaces()));
  Start();
  // The marquee on the last subset, the snapshot on the one before, the own textures elsewhere
  // (subset 0's named with the modeller's full Windows path, found by its file name in any case);
  // the half-transparent subset 2 drawn twice covers three quarters of the blue.
  ExpectNear(At(kColumn[4] - 5, 68), {255, 0, 0}, "marquee on subset 4 (on the right)");
  ExpectNear(At(kColumn[3], 60), {0, 255, 0}, "snapshot on subset 3");
  // Neither mirrored nor upside down: the picture's top-right corner is the face's.
  ExpectNear(At(kColumn[4] + 5, 52), {255, 255, 255}, "marquee's top-right quarter");
  ExpectNear(At(kColumn[4] - 5, 52), {255, 0, 0}, "marquee's top-left quarter");
  ExpectNear(At(kColumn[4] + 5, 68), {255, 0, 0}, "marquee's bottom-right quarter");
  ExpectNear(At(kColumn[2], 60), {191, 191, 255}, "subset 2 twice", 6);
  ExpectNear(At(kColumn[1], 60), {0, 255, 255}, "subset 1's own texture");
  ExpectNear(At(kColumn[0], 60), {255, 255, 0}, "texture named with a full Windows path");
  ExpectNear(At(80, 20), {0, 0, 255}, "above the model");
  std::vector<int> order;
  for (const SubsetDraw& d : renderer->Model3D().LastDraws()) order.push_back(d.subset);
  EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0, 2}));

  // A preview video's picture replaces the snapshot on the screen face.
  TexturePtr video = LoadTexture(dir / "models" / "pong" / "side0.png", TextureRequest{});
  renderer->VideoPicture = [&] { return video.get(); };
  renderer->RenderFrame(true);  // each new video picture forces a frame
  ExpectNear(At(kColumn[3], 60), {255, 255, 0}, "video picture on the screen");
  renderer->VideoPicture = nullptr;
}

TEST_F(CabinetTest, NearerFacesHideFartherOnesWhateverTheirOrder) {
  // The marquee face (subset 1, drawn first) stands in front of the screen face (subset 0).
  WriteModel("pong", testing::XText({XRect{-30, 30, 30, 70, 0}, XRect{-10, 40, 10, 60, -20}}));
  Start();
  ExpectNear(At(80, 60), {255, 0, 0}, "the nearer marquee face");
  ExpectNear(At(60, 60), {0, 255, 0}, "the screen face beside it");
}

TEST_F(CabinetTest, DrawnOnlyAtElement8WithModelsOnAndThePreviewVisible) {
  WriteModel("pong", testing::XText(FiveFaces()));
  Start();
  struct Case {
    std::vector<int> order;
    bool useModels, preview, drawn;
  } cases[] = {
      {{0, 8}, true, true, true},
      {{0, 1, 2, 3, 4, 5, 6, 7}, true, true, false},
      {{0, 8}, false, true, false},
      {{0, 8}, true, false, false},
  };
  // The 2D snapshot and marquee quads (elements 1 and 3) stay in their small top-left boxes.
  for (const Case& c : cases) {
    app.model.zorder = c.order;
    app.settings.UseModels = c.useModels;
    app.model.element(ElementId::Model3D).visible = c.preview;
    renderer->RenderFrame(true);
    const Rgb want = c.drawn ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    ExpectNear(At(kColumn[4] - 5, 68), want,
               "order of " + std::to_string(c.order.size()) + (c.useModels ? "" : ", models off") +
                   (c.preview ? "" : ", preview hidden"));
  }
}

TEST_F(CabinetTest, TurnsByTheRotationStepEveryFrameAndStartsAt180AfterEachChoice) {
  WriteModel("pong", testing::XText(FiveFaces()));
  app.settings.RotationStep = 3;
  Start();  // the first frame with the model
  const Cabinet& cab = renderer->Model3D();
  EXPECT_FLOAT_EQ(cab.Angle(), 183);
  const long drawn = renderer->FramesDrawn();
  Frames(59);  // 3 degrees a frame at 15 frames a second: 360 is reached and becomes 0
  EXPECT_FLOAT_EQ(cab.Angle(), 0);
  Frames(60);  // a whole turn in 120 frames, 8 seconds
  EXPECT_FLOAT_EQ(cab.Angle(), 180);
  EXPECT_EQ(renderer->FramesDrawn() - drawn, 119);
  EXPECT_EQ(FrameInterval(15) * 120, 8040);

  // Another selection (even of the same model) turns it back to 180.
  app.model.artworkStale = true;
  Frames(1);
  EXPECT_FLOAT_EQ(cab.Angle(), 183);

  // Turning the other way wraps from 0 to 360.
  app.settings.RotationStep = -3;
  app.model.artworkStale = true;
  Frames(60);
  EXPECT_FLOAT_EQ(cab.Angle(), 360);
  Frames(1);
  EXPECT_FLOAT_EQ(cab.Angle(), 357);
}

TEST_F(CabinetTest, AMeshThatCannotBeLoadedIsTriedOnceUntilTheModelChanges) {
  WriteModel("pong", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;");
  WriteModel("breakout", testing::XText(FiveFaces()));
  Start();
  Frames(30);
  EXPECT_EQ(renderer->Model3D().LoadsTried(), 1);
  ExpectNear(At(kColumn[4], 60), {0, 0, 255}, "nothing drawn for the damaged model");
  // Choosing a game with another model loads that one.
  SetList({Game("breakout", "Breakout")});
  app.model.artworkStale = true;
  Frames(1);
  renderer->Model3D().WaitForLoad();
  Frames(1);
  EXPECT_EQ(renderer->Model3D().LoadsTried(), 2);
  ExpectNear(At(kColumn[1], 60), {0, 255, 255}, "the other model");
}

TEST_F(CabinetTest, FramesGoOnWhileAModelLoadsAndTheLastChosenOneAppearsWhole) {
  WriteModel("pong", testing::XText({XRect{-30, 30, 30, 70, 0}}));
  WriteModel("breakout", testing::XText(FiveFaces()));
  // Reads wait until the test lets them go, as a large model's would take their time.
  std::mutex m;
  std::condition_variable go;
  bool released = false;
  renderer->Model3D().SetReader([&](const CabinetRequest& r, const std::function<bool()>& stop,
                                    std::vector<PendingCacheEntry>* pending) {
    std::unique_lock<std::mutex> lock(m);
    go.wait(lock, [&] { return released; });
    lock.unlock();
    return ReadCabinetModel(r, stop, pending);
  });
  // The frames run on the test's thread: a load made in the frame would never end here.
  app.model.artworkStale = true;
  RunRenderer(app);
  Frames(5);
  EXPECT_GE(renderer->FramesDrawn(), 1);
  ExpectNear(At(80, 60), {0, 0, 255}, "no model while it loads");
  // Another game (another model) is chosen before the first model has been read.
  SetList({Game("breakout", "Breakout")});
  app.model.artworkStale = true;
  Frames(3);
  ExpectNear(At(80, 60), {0, 0, 255}, "no model while the next one loads");
  {
    std::lock_guard<std::mutex> lock(m);
    released = true;
  }
  go.notify_all();
  renderer->Model3D().WaitForLoad();
  // The model stands still (RotationStep 0): its arrival alone makes the next frame, and that
  // frame shows the last chosen game's model with every texture.
  Frames(1);
  EXPECT_EQ(renderer->Model3D().LoadsTried(), 2);
  ExpectNear(At(kColumn[4] - 5, 68), {255, 0, 255}, "breakout's marquee face, its own texture");
  ExpectNear(At(kColumn[1], 60), {0, 255, 255}, "subset 1's texture");
  ExpectNear(At(kColumn[0], 60), {255, 255, 0}, "subset 0's texture");
  ExpectNear(At(80, 20), {0, 0, 255}, "above the model");
}

TEST_F(CabinetTest, ADrawingErrorIsLoggedOnceAndTheModelLeftOut) {
  WriteModel("pong", testing::XText(FiveFaces()));
  const fs::path log = dir / "torvalle.log";
  OpenLog(log);
  // A picture whose texture no longer exists (as after a lost context).
  Texture lost(987654, 8, 8);
  renderer->VideoPicture = [&] { return &lost; };
  app.settings.RotationStep = 3;
  Start();
  Frames(20);
  renderer->VideoPicture = nullptr;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  size_t lines = 0;
  for (size_t at = text.str().find("drawing failed"); at != std::string::npos;
       at = text.str().find("drawing failed", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << text.str();
  ExpectNear(At(kColumn[4], 60), {0, 0, 255}, "model left out");
  OpenLog(fs::temp_directory_path() / "tv-cabinet-test.log");
}

TEST(CabinetModelFile, NamesAndDefaultLines) {
  const fs::path app = "/cab";
  struct Case {
    const char* name;
    const char* want;  // "" for none
  } cases[] = {
      {"upright", "/cab/models/upright/upright.x"},
      {"cab\\cab.x", "/cab/models/cab/cab.x"},
      {"neo/Neo.X", "/cab/models/neo/Neo.X"},
      {"", ""},
      {"..\\..\\etc\\passwd", ""},
      {"/", ""},
  };
  for (const Case& c : cases) {
    auto got = CabinetModelFile(app, c.name);
    EXPECT_EQ(got ? got->string() : "", c.want) << c.name;
  }
}

TEST(CabinetScene, TurnStepsAndWraps) {
  struct Case {
    float angle;
    int16_t step;
    float want;
  } cases[] = {{180, 3, 183}, {357, 3, 0}, {358, 3, 0},    {3, -3, 360},
               {2, -3, 360},  {90, 0, 90}, {360, -3, 357}, {0, 3, 3}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TurnCabinet(c.angle, c.step), c.want) << c.angle << " by " << c.step;
}

TEST(CabinetScene, TheModelStandsCentredBelowTheMiddleFacingTheCamera) {
  // The model's origin lands centred, below the middle; its -z side is nearer the camera at the
  // start angle, and its +x side is on the screen's right.
  const glm::mat4 pv = CabinetProjection() * CabinetView();
  auto ndc = [&](glm::vec3 p) {
    glm::vec4 c = pv * CabinetWorld(kCabinetStartAngle) * glm::vec4(p, 1);
    return glm::vec3(c) / c.w;
  };
  const glm::vec3 origin = ndc({0, 0, 0});
  EXPECT_NEAR(origin.x, 0, 1e-5);
  EXPECT_LT(origin.y, -0.4f);
  EXPECT_GT(origin.y, -0.6f);
  EXPECT_GT(ndc({10, 0, 0}).x, 0);
  EXPECT_LT(ndc({0, 0, -10}).z, ndc({0, 0, 10}).z);
}

}  // namespace
}  // namespace tv
