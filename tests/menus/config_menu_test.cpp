// The configuration menu and the input menu, driven by the list keys through the form stack.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/menus/menu_fixture.h"

namespace tv::testing {
namespace {

using ConfigMenu = MenuFixture;

// The config key opens frmMenu at item 1 and takes focus from the main window. The menu's Exit key
// only closes the menu, returning focus to the list without starting the program's exit.
TEST_F(ConfigMenu, TheConfigKeyOpensTheMenuAndExitClosesIt) {
  SetNames({"Alpha", "Beta"});
  Press(UiConfig);
  ASSERT_EQ(TopName(), "frmMenu");
  MenuForm& menu = *Menu("frmMenu");
  EXPECT_EQ(menu.Selected(), 1);
  EXPECT_FALSE(app.life.MainHasFocus);
  std::vector<std::string> rows;
  // Rows are numbered from 1, one row per item.
  for (int k = 1; k <= 7; ++k) rows.push_back(menu.Row(k).caption);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"Font Size", "Generate Gamelist", "Rescan For Roms",
                                      "Input Options", "ScreenSaver", "Skins", "Exit Front End"}));
  // The menu has the keys: Down moves its item, not the list.
  Press(UiDown);
  EXPECT_EQ(menu.Selected(), 2);
  // The list index stays at 0 because the Down went to the menu.
  EXPECT_EQ(app.ListIndex, 0);
  Press(UiExit);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_TRUE(app.life.MainHasFocus);
  EXPECT_FALSE(app.life.Exiting);
  Press(UiDown);
  EXPECT_EQ(app.ListIndex, 1);
}

// frmInput has three items, though its captions sit on rows 3 to 5, so wrapping there goes between
// items 1 and 3.
TEST_F(ConfigMenu, UpAndDownWrapAtBothEnds) {
  struct Case {
    const char* menu;
    std::vector<int> keys;
    int want;
  } cases[] = {
      {"frmMenu", {UiUp}, 7},          // Up on Font Size: Exit Front End
      {"frmMenu", {UiUp, UiDown}, 1},  // Down on Exit Front End: Font Size
      {"frmMenu", {UiDown, UiDown}, 3}, {"frmInput", {UiUp}, 3},  // Up on Keyboard: Joystick
      {"frmInput", {UiUp, UiDown}, 1},                            // Down from Joystick: Keyboard
  };
  for (const Case& c : cases) {
    // Closing every form first makes each case start from the menu's item 1.
    forms->stack.CloseAll();
    MenuForm& m =
        std::string(c.menu) == "frmMenu" ? forms->menus.ShowConfig() : forms->menus.ShowInput();
    for (int k : c.keys) Press(k);
    EXPECT_EQ(m.Selected(), c.want) << c.menu << " after " << c.keys.size() << " keys";
  }
}

// Three Downs reach item 4, Input Options. Choosing it plays the com sound once and replaces
// frmMenu, and Exit from the input menu opens frmMenu again at item 1 rather than item 4.
TEST_F(ConfigMenu, TheInputMenuComesFromItemFourAndEscReturnsToTheMenuAtItemOne) {
  Press(UiConfig);
  for (int i = 0; i < 3; ++i) Press(UiDown);
  const int comsBefore = coms;
  Press(UiSelect);
  EXPECT_EQ(coms, comsBefore + 1);
  ASSERT_EQ(TopName(), "frmInput");
  EXPECT_EQ(Menu("frmMenu"), nullptr);  // it closed when it lost the focus
  MenuForm& input = *Menu("frmInput");
  EXPECT_EQ(input.Row(3).caption, "Keyboard");
  EXPECT_EQ(input.Row(4).caption, "Mouse");
  EXPECT_EQ(input.Row(5).caption, "Joystick");
  EXPECT_EQ(input.Row(1).caption, "");
  Press(UiExit);
  ASSERT_EQ(TopName(), "frmMenu");
  EXPECT_EQ(Menu("frmMenu")->Selected(), 1);
}

// Selecting Keyboard, item 1, only writes its caption plus kScreenNotAvailable to the status line.
// Clicking row 4 runs OpenMouse and makes Mouse, item 2, the selection.
TEST_F(ConfigMenu, InputItemsOpenTheirScreenOrSaySoInTheStatusLine) {
  std::string opened;
  forms->menus.commands.OpenMouse = [&] { opened = "mouse"; };
  MenuForm& input = forms->menus.ShowInput();
  // Keyboard has no screen yet.
  Press(UiSelect);
  EXPECT_EQ(app.model.status.caption, std::string("Keyboard") + kScreenNotAvailable);
  // A click on "Mouse" runs its opener.
  const Rect r = input.Row(4).rect;
  forms->stack.Click(FormClick{r.left + 10, r.top + 10, 1, 1});
  EXPECT_EQ(opened, "mouse");
  EXPECT_EQ(input.Selected(), 2);
}

// With pulse on, sampled every 150 ms, the highlight red doubles plus one (31, 63, 127) up to 255
// and holds there. Without pulse it is 255 from the start. Other rows keep the font colour
// throughout.
TEST_F(ConfigMenu, TheSelectedItemFlashesWithAndWithoutPulse) {
  app.model.scheme.FontColor = 0x808080;
  app.model.scheme.HighlightColor = 0x0000ff;  // red 255
  for (bool pulse : {false, true}) {
    app.model.highlight.pulsing = pulse;
    forms->stack.CloseAll();
    MenuForm& m = forms->menus.ShowConfig();
    std::vector<Colour> seen;
    for (int i = 0; i < 5; ++i) {
      app.loop.RunFor(150);
      seen.push_back(m.Row(1).colour);
    }
    if (pulse)
      EXPECT_EQ(seen, (std::vector<Colour>{31, 63, 127, 255, 255}));
    else
      EXPECT_EQ(seen, (std::vector<Colour>(5, 255)));
    EXPECT_EQ(m.Row(2).colour, 0x808080);
    // A move draws every item in the text colour again.
    Press(UiDown);
    EXPECT_EQ(m.Row(1).colour, 0x808080);
  }
}

// A [Keys] section in the skin's frontend.ini replaces the input menu with a seven-row warning and
// no items. Between 4.9 and 5.1 s later, frmMenu is back on top.
TEST_F(ConfigMenu, CustomInputsShowAWarningThenTheMenuComesBack) {
  app.model.skinFolder = dir / "skin";
  fs::create_directories(app.model.skinFolder);
  std::ofstream(app.model.skinFolder / "frontend.ini") << "[Keys]\r\nUiUp=38\r\n";
  MenuForm& input = forms->menus.ShowInput();
  EXPECT_EQ(input.Row(1).caption, "Torvalle has Detected");
  EXPECT_EQ(input.Row(7).caption, "when editing inputs!");
  EXPECT_EQ(input.ItemCount(), 0);
  app.loop.RunFor(4900);
  EXPECT_EQ(TopName(), "frmInput");
  app.loop.RunFor(200);
  EXPECT_EQ(TopName(), "frmMenu");
}

// MenuStyle 1, 2 and 3 give no effect, a tint and an opacity. The opacity is MenuAlpha, and the
// tint is packed from the bytes 250, 250 and 170.
TEST_F(ConfigMenu, MenuStyleSetsTheEffect) {
  app.model.scheme.MenuAlpha = 180;
  app.model.scheme.BackgroundColor = 0;
  struct Case {
    int style;
    FormEffect effect;
  } cases[] = {{1, FormEffect::kNone}, {2, FormEffect::kTint}, {3, FormEffect::kOpacity}};
  for (const Case& c : cases) {
    app.settings.MenuStyle = static_cast<int16_t>(c.style);
    forms->stack.CloseAll();
    MenuForm& m = forms->menus.ShowConfig();
    // The effect is checked after a short run of the loop, not straight after showing.
    app.loop.RunFor(10);
    EXPECT_EQ(m.view.effect, c.effect) << c.style;
    if (c.style == 3) EXPECT_EQ(m.view.opacity, 180);
    if (c.style == 2) EXPECT_EQ(m.view.tint, 250 * 65536 + 250 * 256 + 170);
  }
}

}  // namespace
}  // namespace tv::testing
