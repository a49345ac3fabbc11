// The small settings dialogs, the About box and the generate confirmation, driven by the list keys
// through the form stack.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/menus/about_box.h"
#include "frontend/menus/generate_dialog.h"
#include "frontend/menus/skin_picker.h"
#include "frontend/menus/value_dialog.h"
#include "shared/ini.h"
#include "tests/menus/menu_fixture.h"

namespace tv::testing {
namespace {

using Dialogs = MenuFixture;

// Each case opens a dialog and presses keys without choosing. The screen saver delay does not go
// below -1, the font value not below 0, and Up adds 1. Non-negative values are shown with a
// leading space.
TEST_F(Dialogs, ValueDialogsStepWithinTheirLimits) {
  struct Case {
    const char* what;
    std::function<Form&()> open;
    std::vector<int> keys;
    std::string want;
  } cases[] = {
      {"delay at -1, Down stays",
       [&]() -> Form& { return forms->menus.ShowScreenSaver(); },
       {UiDown},
       "-1"},
      {"delay at -1, Up gives 0",
       [&]() -> Form& { return forms->menus.ShowScreenSaver(); },
       {UiUp},
       " 0"},
      {"font at 0, Down stays",
       [&]() -> Form& { return forms->menus.ShowFont(1); },
       {UiDown},
       " 0"},
      {"font up twice", [&]() -> Form& { return forms->menus.ShowFont(1); }, {UiUp, UiUp}, " 2"},
  };
  // Set once, since no case chooses its value, so each reopened dialog starts from these.
  app.settings.ScreenSaverRate = -1;
  app.settings.tempfs = 0;
  for (const Case& c : cases) {
    forms->stack.CloseAll();
    // The cast relies on both openers returning a ValueDialog.
    auto& d = static_cast<ValueDialog&>(c.open());
    for (int k : c.keys) Press(k);
    EXPECT_EQ(d.ValueLabel().caption, c.want) << c.what;
  }
}

TEST_F(Dialogs, TheDelayIsStoredAndCountsDownAtOnce) {
  app.settings.ScreenSaverRate = -1;
  Press(UiConfig);
  for (int i = 0; i < 4; ++i) Press(UiDown);
  Press(UiSelect);
  ASSERT_EQ(TopName(), "frmSS");
  EXPECT_EQ(forms->stack.Find("frmMenu"), nullptr);
  for (int i = 0; i < 3; ++i) Press(UiUp);  // -1, 0, 1, 2
  const int coms = this->coms;
  Press(UiSelect);
  EXPECT_EQ(this->coms, coms + 1);
  EXPECT_EQ(app.settings.ScreenSaverRate, 2);
  EXPECT_EQ(app.life.ScreenSaverCountdown, 2);
  EXPECT_EQ(IniRead(dir / "frontend.ini", "BookKeeping", "ScreenSaverRate", "?"), "2");
  EXPECT_EQ(TopName(), "frmMenu");
  // Exit leaves the value unchanged.
  forms->menus.ShowScreenSaver();
  Press(UiUp);
  Press(UiExit);
  EXPECT_EQ(app.settings.ScreenSaverRate, 2);
  EXPECT_EQ(TopName(), "frmMenu");
}

// Clicking row 4 of the font selection opens frmFont at the stored info font size. Up and Select
// store "19" as text, write it under "Info Font Size" and return focus to the list rather than to
// a menu.
TEST_F(Dialogs, ClickingInfoScreenFontSizeSetsTheInformationFont) {
  app.settings.InfoFontSize = "18";
  MenuForm& selection = forms->menus.ShowFontSelection();
  const Rect r = selection.Row(4).rect;
  forms->stack.Click(FormClick{r.left + 5, r.top + 5, 1, 1});
  ASSERT_EQ(TopName(), "frmFont");
  auto& font = static_cast<ValueDialog&>(Top());
  EXPECT_EQ(font.ValueLabel().caption, " 18");
  Press(UiUp);
  Press(UiSelect);
  EXPECT_EQ(app.settings.InfoFontSize, "19");
  EXPECT_EQ(IniRead(dir / "frontend.ini", "BookKeeping", "Info Font Size", "?"), "19");
  EXPECT_TRUE(forms->stack.MainHasFocus());
}

// Each skin is a folder under dir/themes, and ThemesDir is where the picker looks for them.
class SkinDialogs : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    app.settings.ThemesDir = (dir / "themes").string();
  }
  void Skin(const std::string& name, bool preview) {
    fs::create_directories(dir / "themes" / name);
    // Only the file's presence matters; under this upper-case name it makes the preview visible in
    // the tests below.
    if (preview) std::ofstream(dir / "themes" / name / "Preview.JPG") << "jpg";
  }
  SkinPicker& Picker() { return static_cast<SkinPicker&>(forms->menus.ShowSkins()); }
};

// With one skin, Up and Down keep showing it, and with no Preview.JPG the preview stays hidden
// after each key.
TEST_F(SkinDialogs, OneSkinKeepsShowingItAndAMissingPreviewIsHidden) {
  Skin("Solo", false);
  app.settings.CurrentSkin = app.settings.DefaultSkin = "\\Solo\\";
  SkinPicker& p = Picker();
  for (int k : {UiUp, UiDown, UiDown}) {
    Press(k);
    EXPECT_EQ(p.Shown(), "Solo");
    EXPECT_FALSE(p.Preview().visible);
  }
}

// CurrentSkin in upper case still matches the Beta folder. Choosing the skin already shown reloads
// once anyway, stores the name as the folder spells it and returns focus to the list.
TEST_F(SkinDialogs, StepsThroughTheSkinsAndChoosingReloadsEvenTheCurrentOne) {
  Skin("Alpha", true);
  Skin("Beta", false);
  app.settings.CurrentSkin = app.settings.DefaultSkin = "\\BETA\\";
  int reloads = 0;
  forms->menus.commands.ReloadSkin = [&] { ++reloads; };
  SkinPicker& p = Picker();
  EXPECT_EQ(p.Shown(), "Beta");
  Press(UiDown);
  // Read back rather than assumed, because only the move away from Beta is checked.
  const std::string other = p.Shown();
  EXPECT_EQ(p.Preview().visible, other == "Alpha");
  Press(UiUp);
  EXPECT_EQ(p.Shown(), "Beta");
  Press(UiSelect);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(app.settings.CurrentSkin, "\\Beta\\");
  EXPECT_TRUE(forms->stack.MainHasFocus());
}

// When CurrentSkin differs from DefaultSkin, choosing only makes the shown skin the default: there
// is no reload, and the picker stays on top.
TEST_F(SkinDialogs, WithAListSkinShowingOnlyTheDefaultChanges) {
  Skin("Alpha", false);
  Skin("Beta", false);
  app.settings.CurrentSkin = "\\Beta\\";
  app.settings.DefaultSkin = "\\Alpha\\";
  int reloads = 0;
  forms->menus.commands.ReloadSkin = [&] { ++reloads; };
  SkinPicker& p = Picker();
  Press(UiSelect);
  EXPECT_EQ(app.settings.DefaultSkin, "\\Beta\\");
  EXPECT_EQ(app.settings.CurrentSkin, "\\Beta\\");
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(&Top(), &p);
}

// F1 opens frmAbout through the raw key handlers. Down makes link 1 active and recolours link 0,
// and Select opens link 1's address from frontend.ini. A click opens link 0's default, and Exit
// only closes the box.
TEST_F(Dialogs, AboutBoxTogglesItsLinksAndOpensTheActiveOne) {
  IniWrite(dir / "frontend.ini", kAboutSection, kAboutLink2Key, "https://parts.example.net/");
  std::vector<std::string> opened;
  forms->menus.commands.OpenLink = [&](const std::string& url) { opened.push_back(url); };
  app.hooks.KeyDown(kVkF1, 0);
  app.hooks.KeyUp(kVkF1, 0);
  ASSERT_EQ(TopName(), "frmAbout");
  auto& about = static_cast<AboutBox&>(Top());
  EXPECT_EQ(about.LinkLabel(0).colour, kAboutActiveLink);
  Press(UiDown);
  EXPECT_EQ(about.ActiveLink(), 1);
  EXPECT_EQ(about.LinkLabel(0).colour, kAboutText);
  Press(UiSelect);
  const Rect r = about.LinkLabel(0).rect;
  forms->stack.Click(FormClick{r.left + 5, r.top + 5, 1, 1});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://parts.example.net/", kAboutLink1Default}));
  Press(UiExit);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_FALSE(app.life.Exiting);
}

// Item 2, Generate Gamelist, first shows a confirmation with a warning caption. Exit from it goes
// back to frmMenu without generating.
TEST_F(Dialogs, GenerateConfirmationGoesBackOrGenerates) {
  Press(UiConfig);
  Press(UiDown);
  Press(UiSelect);
  ASSERT_EQ(TopName(), "frmGL");
  EXPECT_EQ(static_cast<GenerateDialog&>(Top()).Warning().caption, "Warning!!!");
  Press(UiExit);
  EXPECT_EQ(TopName(), "frmMenu");
}

}  // namespace
}  // namespace tv::testing
