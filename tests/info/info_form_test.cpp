// The information screen in the front end without a window: the info key opens the pop-up over
// the main window, the key table drives it, and in the dual set-up the second display's form
// follows the selection and takes and gives back the focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/root/forms_wiring.h"
#include "frontend/root/info_wiring.h"
#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

constexpr int kKeyI = 73, kPageUp = 33, kPageDown = 34, kKeyUp = 38, kKeyDown = 40, kEsc = 27;

class InfoFormTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app.bindings.keys[UiInfo] = kKeyI;
    app.bindings.keys[UiNext50] = kPageDown;
    app.bindings.keys[UiPrev50] = kPageUp;
    app.life.StartupDone = true;
    forms = InstallForms(app, *input, nullptr, nullptr);
    info = InstallInfo(app, forms->stack, *input);
    SetList({testing::Game("pong", "Pong", "", "MAME"),
             testing::Game("pongd", "Pong Doubles", "pong")});
  }
  void Press(int code) {
    Down(code);
    Up(code);
  }
  InfoForm* Shown() { return dynamic_cast<InfoForm*>(&forms->stack.Top()); }
  std::vector<std::string> Text(const InfoForm& f) {
    std::vector<std::string> out;
    for (const Label& l : f.view.labels) out.push_back(l.caption);
    return out;
  }
  // The forms go first: the second display's form tells the information runtime when it goes.
  std::unique_ptr<InfoRuntime> info;
  std::unique_ptr<FormsRuntime> forms;
};

TEST_F(InfoFormTest, InfoKeyShowsDetailsAndKeysAreIgnoredFor300ms) {
  Press(kKeyI);
  InfoForm* f = Shown();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Text(*f)[1], "Made by:   in ");
  EXPECT_EQ(Text(*f)[2], "Rom Name:  pong");
  EXPECT_EQ(f->view.rect, (Rect{0, 0, app.model.windowWidth, app.model.windowHeight}));
  // Within the guard nothing happens, not even a closing key.
  app.loop.RunFor(150);
  Press(kPageDown);
  Press(kEsc);
  EXPECT_EQ(Shown(), f);
  EXPECT_EQ(info->InfoMode, 0);
  app.loop.RunFor(200);
  EXPECT_FALSE(f->KeyGuard());
}

// The mode steps wrap at both ends and the pop-up reopens in its last mode; any other key closes.
TEST_F(InfoFormTest, ModeStepsWrapAndAreKeptForTheRun) {
  Press(kKeyI);
  app.loop.RunFor(300);
  const struct {
    int key;
    int mode;
  } steps[] = {{kPageUp, 8}, {kPageUp, 7}, {kPageDown, 8}, {kPageDown, 0}, {kPageDown, 1}};
  for (const auto& s : steps) {
    Press(s.key);
    EXPECT_EQ(info->InfoMode, s.mode);
  }
  EXPECT_EQ(Text(*Shown())[0], "You need to install a MAMEinfo.dat!");
  Press(kEsc);
  app.loop.RunFor(10);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  Press(kKeyDown);  // the main window has its keys again
  Press(kKeyI);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(info->InfoMode, 1);
}

TEST_F(InfoFormTest, UpAndDownScrollTheTextByALine) {
  Press(kKeyI);
  app.loop.RunFor(300);
  const int32_t first = Shown()->view.labels[0].rect.top;
  Press(kKeyDown);
  EXPECT_LT(Shown()->view.labels[0].rect.top, first);
  Press(kKeyUp);
  EXPECT_EQ(Shown()->view.labels[0].rect.top, first);
}

// The dual set-up: the form is loaded at start in DualType's mode and hidden; every key release
// on the main window refreshes it for the selected game; the info key gives it the focus and a
// key it does not use gives the focus back.
TEST_F(InfoFormTest, SecondDisplayFollowsTheSelectionAndTakesTheFocus) {
  app.settings.Dual = true;
  app.settings.DualType = 5;
  app.hooks.ShowInfoWindow();
  ASSERT_NE(info->dualForm, nullptr);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_EQ(info->InfoMode, 5);
  // A picture mode without a picture shows the background only.
  EXPECT_TRUE(info->dualForm->view.labels.empty());
  EXPECT_EQ(info->dualForm->view.pictures.size(), 0u);
  info->InfoMode = 0;
  Press(kKeyDown);
  app.loop.RunFor(200);
  ASSERT_GE(Text(*info->dualForm).size(), 3u);
  EXPECT_EQ(Text(*info->dualForm)[2], "Rom Name:  pongd");
  Press(kKeyI);
  EXPECT_EQ(&forms->stack.Top(), info->dualForm);
  EXPECT_TRUE(info->dualForm->view.framed);
  app.loop.RunFor(300);
  Press(kPageDown);
  EXPECT_EQ(info->InfoMode, 1);
  EXPECT_EQ(&forms->stack.Top(), info->dualForm);
  Press(kEsc);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_FALSE(info->dualForm->view.framed);
}

// Closing every form takes the second display's form too; the next key release loads it again.
TEST_F(InfoFormTest, SecondDisplayFormComesBackAfterEveryFormCloses) {
  app.settings.Dual = true;
  app.hooks.ShowInfoWindow();
  forms->stack.CloseAll();
  app.loop.RunFor(10);
  EXPECT_EQ(info->dualForm, nullptr);
  Press(kKeyDown);
  ASSERT_NE(info->dualForm, nullptr);
  EXPECT_EQ(Text(*info->dualForm)[2], "Rom Name:  pongd");
}

TEST(PlaceDualWindow, OnTheDisplayOnDualPositionsSide) {
  const SDL_Rect main{0, 0, 800, 600}, window{0, 0, 800, 600};
  const std::vector<SDL_Rect> others = {{800, 0, 1024, 768}, {0, -480, 640, 480}};
  Settings s;
  s.DualWidth = 400;
  s.DualHeight = 300;
  const struct {
    const char* where;
    std::vector<SDL_Rect> displays;
    int x, y, w, h;
    bool second;
  } cases[] = {
      {"right", others, 800, 0, 400, 300, true}, {"Top", others, 0, -480, 400, 300, true},
      {"LEFT", others, 800, 0, 400, 300, true},  // none on that side: the first other one
      {"RIGHT", {}, 400, 0, 400, 300, false},    // one display: beside, at its own width
      {"BOTTOM", {}, 0, 600, 400, 300, false},
  };
  for (const auto& c : cases) {
    s.DualPosition = c.where;
    const DualPlacement p = PlaceDualWindow(s, main, c.displays, window, 15);
    EXPECT_EQ(p.x, c.x) << c.where;
    EXPECT_EQ(p.y, c.y) << c.where;
    EXPECT_EQ(p.width, c.w) << c.where;
    EXPECT_EQ(p.height, c.h) << c.where;
    EXPECT_EQ(p.secondDisplay, c.second) << c.where;
  }
  s.DualWidth = s.DualHeight = 0;  // no size: the whole second display
  s.DualPosition = "right";
  const DualPlacement whole = PlaceDualWindow(s, main, others, window, 15);
  EXPECT_EQ(whole.width, 1024);
  EXPECT_EQ(whole.height, 768);
}

}  // namespace
}  // namespace tv
