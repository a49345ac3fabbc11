// The keyboard, joystick and mouse screens in the running front end: opened from the input menu
// by the list keys, drawn with the skin's look, saved on leaving; and the joystick driving a menu.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/core/settings.h"
#include "frontend/input/input_screen_look.h"
#include "frontend/input/keys_form.h"
#include "frontend/input/option_form.h"
#include "frontend/root/input_screens_wiring.h"
#include "frontend/root/wiring.h"
#include "platform/joystick.h"
#include "shared/ini.h"
#include "shared/safe_file.h"
#include "tests/menus/menu_fixture.h"

namespace tv::testing {
namespace {

// kF3 is the search key that the prepared ini already holds as 114.
constexpr int kEnter = 13, kF3 = 114;

class InputScreens : public MenuFixture {
 protected:
  // ConnectInputScreens gets no devices here; the last StickDrivesMenus test passes them so a new
  // Joystick Id opens the stick at once. The scheme's colours and font set here are what the look
  // tests check.
  void SetUp() override {
    MenuFixture::SetUp();
    ConnectInputScreens(app, *forms, nullptr);
    input->commands.RunEmu = [this] { ++launches; };
    app.bindings.keys[UiPrev50] = 33;
    app.bindings.keys[UiNext50] = 34;
    app.model.scheme.FontColor = 0x00c0c0;
    app.model.scheme.HighlightColor = 0x00ffff;
    app.model.scheme.BackgroundColor = 0x200000;
    app.model.scheme.FontName = "DejaVu Sans";
    SetNames({"Alpha", "Beta", "Gamma"});
  }
  // Tab, then Input Options (item 4), then item 3, 4 or 5 of the input menu.
  Form& Open(int inputItem) {
    // The config menu needs three downs to reach item 4. The second loop counts from 3, so Open(3)
    // selects the input menu's starting item and Open(5) moves down twice first.
    Press(UiConfig);
    for (int i = 0; i < 3; ++i) Press(UiDown);
    Press(UiSelect);
    for (int i = 3; i < inputItem; ++i) Press(UiDown);
    Press(UiSelect);
    return Top();
  }
  KeysForm& Keys() { return dynamic_cast<KeysForm&>(Open(3)); }
  OptionForm& Option(int item) { return dynamic_cast<OptionForm&>(Open(item)); }
  // The code goes straight to the app's hooks rather than through a binding slot, so codes with no
  // function, such as 250, can be delivered. The loop then advances 1 ms before the test checks
  // the result.
  void Key(int code) {
    app.hooks.KeyDown(code, 0);
    app.hooks.KeyUp(code, 0);
    app.loop.RunFor(1);
  }
  std::string Ini(const char* section, const char* key) {
    // A missing key reads as "?", so an expected "00" or "" is told apart from no key at all.
    return IniRead(FrontendIniPath(), section, key, "?");
  }
  int launches = 0;
};

TEST_F(InputScreens, KeyboardRebindsSelectToEnterSavesAndTheNewKeyLaunches) {
  KeysForm& keys = Keys();
  ASSERT_EQ(keys.Name(), "Keys");
  EXPECT_EQ(keys.view.rect, (Rect{0, 0, 19200, 10800}));
  EXPECT_EQ(keys.view.labels[0].caption, "Press Select to Change, Cancel/Exit to Clear");
  EXPECT_EQ(keys.NameLabel(UiSelect).caption, "Select:");
  EXPECT_EQ(keys.NameLabel(SuiForceExit).caption, "    Exit and Force Shutdown:  ");
  // Rows are indexed by slot, so UiSelect downs from row 0 land on the Select row.
  for (int i = 0; i < UiSelect; ++i) Press(UiDown);
  Press(UiSelect);
  EXPECT_TRUE(keys.Screen().ChangeKeyMode());
  Key(kEnter);
  EXPECT_EQ(keys.ValueLabel(UiSelect).caption, "ENTER");
  EXPECT_EQ(app.bindings.KeyCode(UiSelect), 49) << "the live binding changes only on leaving";
  Press(UiExit);
  EXPECT_EQ(TopName(), "frmInput") << "leaving brings the input menu back with the focus";
  // The closed Keys form leaves the stack only once the loop has run.
  app.loop.RunFor(1);
  EXPECT_EQ(forms->stack.Find("Keys"), nullptr);
  EXPECT_EQ(Ini("Keys", "UiSelect"), "13");
  // A slot without a key is saved as "00".
  EXPECT_EQ(Ini("Keys", "SuiVolUp"), "00");
  EXPECT_EQ(app.bindings.KeyCode(UiSelect), kEnter);
  Press(UiExit);  // frmMenu
  Press(UiExit);  // the main screen
  ASSERT_TRUE(forms->stack.MainHasFocus());
  Key(kEnter);
  EXPECT_EQ(launches, 1);
}

TEST_F(InputScreens, KeyboardSavesTheRowsInTheirOrderAndAClearedRowAsUnbound) {
  // The file already holds UiExit, UiSearch and an unrelated section, so saving must keep those
  // keys in their places and leave the other section alone.
  std::ofstream(FrontendIniPath()) << "[Keys]\r\nUiExit=27\r\nUiSearch=114\r\n[Other]\r\nx=1\r\n";
  app.bindings.keys[UiSearch] = kF3;
  KeysForm& keys = Keys();
  // The page key jumps to row 12, the top of the right column.
  Press(UiPrev50);  // row 12 (right column)
  Press(UiDown);    // row 13
  Press(UiDown);    // row 14: Cancel Select / Exit
  Press(UiSelect);
  // While waiting for a key, the exit key clears the row and does not leave the screen.
  Press(UiExit);  // clears the row instead of leaving
  EXPECT_EQ(TopName(), "Keys");
  EXPECT_EQ(keys.ValueLabel(UiExit).caption, "");
  Press(UiExit);  // the old exit key still leaves
  std::string text;
  ASSERT_TRUE(ReadWholeFile(FrontendIniPath(), text));
  EXPECT_EQ(Ini("Keys", "UiExit"), "00");
  EXPECT_EQ(Ini("Keys", "UiSearch"), "114");
  EXPECT_EQ(Ini("Other", "x"), "1");
  // Existing keys keep their place; the new ones follow in the screen's saving order.
  const std::vector<std::string> order = {
      "UiExit",         "UiSearch",   "UiUp",     "UiDown",   "UiPrev50",    "UiNext50",
      "UiPreviousPath", "UiNextPath", "UiSelect", "UiInfo",   "UiConfig",    "UiShift",
      "UiFav",          "UiPrint",    "UiLaunch", "SuiVolUp", "SuiScreenSav"};
  size_t at = 0;
  for (const std::string& k : order) {
    // The leading newline and trailing "=" make each name match only a whole key at the start of a
    // line, never the tail of a longer name.
    const size_t found = text.find("\n" + k + "=");
    ASSERT_NE(found, std::string::npos) << k;
    // found + 1 > at means found > the previous key's position, because at is set to that position
    // plus one. At 0, the first key may sit anywhere.
    EXPECT_GT(found + 1, at) << k << " out of order";
    at = found + 1;
  }
  EXPECT_EQ(app.bindings.KeyCode(UiExit), 0);
}

TEST_F(InputScreens, KeyboardLooksAndCursorBar) {
  // A Keyboard.JPG in the skin folder becomes the background picture, and the scheme's background
  // colour is kept as the background.
  app.model.skinFolder = dir / "skin";
  fs::create_directories(app.model.skinFolder);
  std::ofstream(app.model.skinFolder / "Keyboard.JPG") << "x";
  KeysForm& keys = Keys();
  EXPECT_EQ(keys.view.backgroundPicture, (app.model.skinFolder / "Keyboard.JPG").string());
  EXPECT_EQ(keys.view.background, 0x200000);
  // Primary rows (even, and 20 to 24) in the highlight colour, shifted rows in the text colour.
  struct Row {
    int row;
    Colour colour;
    int32_t left;
  } rows[] = {{0, 0x00ffff, 0},     {1, 0x00c0c0, 0},     {11, 0x00c0c0, 0},
              {12, 0x00ffff, 9600}, {19, 0x00c0c0, 9600}, {21, 0x00ffff, 9600}};
  for (const Row& r : rows) {
    EXPECT_EQ(keys.NameLabel(r.row).colour, r.colour) << r.row;
    EXPECT_EQ(keys.ValueLabel(r.row).colour, r.colour) << r.row;
    // Rows from 12 on start at 9600, half the 19200 width, while rows 0 to 11 start at 0.
    EXPECT_EQ(keys.NameLabel(r.row).rect.left, r.left) << r.row;
    EXPECT_EQ(keys.NameLabel(r.row).font.name, "DejaVu Sans");
  }
  EXPECT_EQ(keys.ValueLabel(0).alignment, Align::Right);
  EXPECT_EQ(keys.NameLabel(12).rect.top, keys.NameLabel(0).rect.top);
  // The bar: the row's text colour halved, the highlight colour while waiting for a key.
  EXPECT_EQ(keys.CursorBar().rect, keys.ValueLabel(0).rect);
  // The bar halves the colour as one number, not per channel. 0x00ffff is 65535, whose half
  // 32767.5 rounds to the even 32768 (0x8000); 0x00c0c0 halves exactly to 0x6060.
  EXPECT_EQ(keys.CursorBar().colour, 0x00ffff / 2 + 1) << "half of an odd number rounds to even";
  Press(UiDown);
  EXPECT_EQ(keys.CursorBar().rect, keys.ValueLabel(1).rect);
  EXPECT_EQ(keys.CursorBar().colour, 0x00c0c0 / 2);
  Press(UiSelect);
  EXPECT_EQ(keys.CursorBar().colour, 0x00ffff);
}

TEST_F(InputScreens, JoystickScreenBindsAndSavesItsSectionKeepingButton17) {
  // b16 is the seventeenth button, which has no row on the screen: row 32, Button 16, is b15. It
  // is written beforehand and must survive the save.
  IniWrite(FrontendIniPath(), "Joystick", "b16", "13");
  app.bindings.JoyButton[16] = 13;
  OptionForm& joy = Option(5);
  ASSERT_EQ(joy.Name(), "frmJoystick");
  EXPECT_EQ(joy.CaptionLabel(0).caption, "Joystick Id");
  EXPECT_EQ(joy.CaptionLabel(16).caption, "Slider +");
  EXPECT_EQ(joy.CaptionLabel(32).caption, "Button 16");
  EXPECT_EQ(joy.CaptionLabel(17).rect.top, joy.CaptionLabel(0).rect.top) << "right column";
  EXPECT_GT(joy.CaptionLabel(17).rect.left, 19200 / 2);
  EXPECT_EQ(joy.CaptionLabel(0).rect.left, 19200 / 20);
  // X+ (row 4) takes the page-down key: it shows that function.
  for (int i = 0; i < 4; ++i) Press(UiDown);
  Press(UiSelect);
  EXPECT_EQ(joy.StatusLabel().caption, kPressKeyStatus);
  // The status shows kPressKeyStatus while waiting. The page-down key's function name then becomes
  // the value, and the status clears.
  Press(UiNext50);
  EXPECT_EQ(joy.ValueLabel(4).caption, "Page Down");
  EXPECT_EQ(joy.StatusLabel().caption, "");
  // Button 1 (row 17) takes a key bound to nothing.
  for (int i = 4; i < 17; ++i) Press(UiDown);
  Press(UiSelect);
  // Key 250 has no function, so the row shows No Function and the status shows kNotBoundStatus.
  // The code is still saved as b0 below.
  Key(250);
  EXPECT_EQ(joy.ValueLabel(17).caption, "No Function");
  EXPECT_EQ(joy.StatusLabel().caption, kNotBoundStatus);
  // Tolerance (row 1) stepped up while editing.
  for (int i = 17; i < 34; ++i) Press(UiDown);
  // Rows 0 to 32 wrap, so 17 downs from row 17 land on row 1 (34 minus 33).
  ASSERT_EQ(joy.Screen().Selected(), 1);
  Press(UiSelect);
  // While a number is being edited the bar takes the highlight colour; after the second Select it
  // returns to half the text colour.
  EXPECT_EQ(joy.CursorBar().colour, 0x00ffff);
  Press(UiUp);
  Press(UiUp);
  Press(UiSelect);
  EXPECT_EQ(joy.ValueLabel(1).caption, "2");
  EXPECT_EQ(joy.CursorBar().colour, 0x00c0c0 / 2);
  Press(UiExit);
  EXPECT_EQ(TopName(), "frmInput");
  EXPECT_EQ(Ini("Joystick", "Xaxis+"), "34");
  EXPECT_EQ(Ini("Joystick", "b0"), "250");
  EXPECT_EQ(Ini("Joystick", "Tolerance"), "2");
  EXPECT_EQ(Ini("Joystick", "b16"), "13");
  // Leaving updates the live bindings as well as the file.
  EXPECT_EQ(app.bindings.AxisBinding[AxisX][1], 34);
  EXPECT_EQ(app.bindings.Tolerance, 2);
}

TEST_F(InputScreens, MouseScreenStepsSavesAndShowsTheButtonPressedOverIt) {
  // Starting from -1, one UiUp on row 2 shows -1.05.
  app.bindings.MouseMultiplier = -1;
  OptionForm& mouse = Option(4);
  ASSERT_EQ(mouse.Name(), "frmMouse");
  EXPECT_FALSE(mouse.CaptionLabel(0).visible) << "row 0 is a switch nobody sees";
  EXPECT_EQ(mouse.CaptionLabel(1).caption, "List Scrolls With");
  EXPECT_EQ(mouse.ValueLabel(1).caption, "Y axis");
  EXPECT_EQ(mouse.CaptionLabel(10).caption, "Show Cursor");
  struct Step {
    int row;
    int slot;
    const char* want;
  } steps[] = {{1, UiUp, "X axis"}, {2, UiUp, "-1.05"}, {9, UiDown, "Yes"}};
  // Each step selects the row, changes it once with the given key and confirms. The scroll axis
  // goes from Y to X, the multiplier from -1 to -1.05, and row 9 to Yes, which the save below
  // shows as Lightgun.
  for (const Step& s : steps) {
    while (mouse.Screen().Selected() != s.row) Press(UiDown);
    Press(UiSelect);
    Press(s.slot);
    Press(UiSelect);
    EXPECT_EQ(mouse.ValueLabel(s.row).caption, s.want) << s.row;
  }
  // A click over the screen names the pressed button in the status until it is released: the right
  // button is Mouse Button 2 and the middle one Mouse Button 4.
  forms->stack.Click(FormClick{100, 100, SDL_BUTTON_RIGHT, 1});
  EXPECT_EQ(mouse.StatusLabel().caption, "Mouse Button 2");
  forms->stack.MouseUp(FormClick{100, 100, SDL_BUTTON_RIGHT, 1});
  EXPECT_EQ(mouse.StatusLabel().caption, "");
  forms->stack.Click(FormClick{100, 100, SDL_BUTTON_MIDDLE, 1});
  EXPECT_EQ(mouse.StatusLabel().caption, "Mouse Button 4");
  Press(UiExit);
  EXPECT_EQ(TopName(), "frmInput");
  EXPECT_EQ(Ini("Mouse", "ScrollAxis"), "X");
  EXPECT_EQ(Ini("Mouse", "MouseMultiplier"), "-1.05");
  // Light-gun mode is saved as -1 for on, and getKeys reads it back as true even with a skin file
  // that does not exist.
  EXPECT_EQ(Ini("Mouse", "Lightgun"), "-1");
  EXPECT_EQ(Ini("Mouse", "ShowCursor"), "0");
  EXPECT_TRUE(app.bindings.Lightgun);
  InputBindings next;
  getKeys(next, BindingFiles{FrontendIniPath(), dir / "none.ini"});
  EXPECT_TRUE(next.Lightgun) << "the next start reads light-gun mode on";
  EXPECT_EQ(next.ScrollAxis, "X");
}

}  // namespace
}  // namespace tv::testing

namespace tv::testing {
namespace {

// A stick alone drives the menus: its key codes go to the form with the focus, as keys do, while
// the list behind stays where it was.
class StickDrivesMenus : public InputScreens {
 protected:
  // A virtual stick with two axes, four buttons and no hat is attached before the devices are
  // installed, so Load finds it. Buttons 0, 1 and 2 carry the Select, Exit and Config codes, and
  // axis Y carries the up and down keys.
  void SetUp() override {
    InputScreens::SetUp();
    ASSERT_TRUE(Joystick::InitSubsystem()) << SDL_GetError();
    DetachAll();
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    app.bindings.JoystickId = 1;
    app.bindings.JoyButton[0] = 49;  // Select
    app.bindings.JoyButton[1] = 27;  // Exit
    app.bindings.JoyButton[2] = 9;   // Config
    app.bindings.AxisBinding[AxisY] = {38, 40};
    app.bindings.Tolerance = 1000;
    devices = InstallDevices(app);
    devices->Load();
    Pump();
  }
  void TearDown() override {
    devices.reset();
    DetachAll();
    InputScreens::TearDown();
  }
  static void DetachAll() {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  SDL_Joystick* Handle() {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    return j ? j : SDL_JoystickOpen(index);
  }
  // Unlike the Devices fixture, events go through the app's raw-event hook, so the app decides
  // which form gets each key. The 1 ms run lets the loop act on them.
  void Pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) app.hooks.RawEvent(e);
    app.loop.DoEvents();
    app.loop.RunFor(1);
  }
  // Press and release are pumped separately, so each change is a read of its own.
  void Button(int b) {
    SDL_JoystickSetVirtualButton(Handle(), b, 1);
    Pump();
    SDL_JoystickSetVirtualButton(Handle(), b, 0);
    Pump();
  }
  // Axis 1 goes fully down, past the tolerance, then back to centre: one down step wherever the
  // focus is.
  void StickDown() {
    SDL_JoystickSetVirtualAxis(Handle(), 1, 32767);
    Pump();
    SDL_JoystickSetVirtualAxis(Handle(), 1, 0);
    Pump();
  }
  int index = -1;
  std::shared_ptr<InputDevices> devices;
};

TEST_F(StickDrivesMenus, ThroughTheConfigMenuToTheKeyboardScreenAndBack) {
  ASSERT_TRUE(devices->JoystickOpen());
  Button(2);
  ASSERT_EQ(TopName(), "frmMenu");
  // Three stick downs move the config menu to item 4, Input Options, without touching the list
  // behind it.
  for (int i = 0; i < 3; ++i) StickDown();
  EXPECT_EQ(Menu("frmMenu")->Selected(), 4);
  EXPECT_EQ(app.ListIndex, 0) << "the list behind the menu stays";
  Button(0);
  ASSERT_EQ(TopName(), "frmInput");
  // The input menu opens on the keyboard item, so this Select opens Keys directly.
  Button(0);
  ASSERT_EQ(TopName(), "Keys");
  StickDown();
  EXPECT_EQ(dynamic_cast<KeysForm&>(Top()).Screen().CursorPos(), 1);
  // Button 1 sends Exit: once to leave Keys, then twice more to close the input and config menus.
  Button(1);
  EXPECT_EQ(TopName(), "frmInput");
  Button(1);
  Button(1);
  ASSERT_TRUE(forms->stack.MainHasFocus());
  StickDown();
  EXPECT_EQ(app.ListIndex, 1) << "back on the main screen the stick moves the list";
  // None of the Select presses made in the menus reached the main screen.
  EXPECT_EQ(launches, 0);
}

// The mouse belongs to the main screen: behind a menu it neither scrolls the list nor sends its
// buttons' keys (the menu gets the click itself).
TEST_F(StickDrivesMenus, TheMouseIsReadOnlyWhileTheMainScreenHasTheFocus) {
  // From here on the mouse acts only while the main screen has the focus.
  ConnectMouseToMainScreen(*devices, forms->stack);
  app.bindings.MouseButton[1] = 49;  // the right button selects
  auto motion = [this](int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.yrel = yrel;
    SDL_PushEvent(&e);
    Pump();
  };
  auto right = [this](bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = e.button.y = 5000;
    SDL_PushEvent(&e);
    Pump();
  };
  app.ListIndex = 0;
  Button(2);
  ASSERT_EQ(TopName(), "frmMenu");
  // Motion while the menu has the focus is dropped, and the right button's Select code is not sent
  // either.
  motion(-2);
  EXPECT_EQ(app.ListIndex, 0) << "no scrolling behind the menu";
  right(true);
  right(false);
  EXPECT_EQ(TopName(), "frmMenu") << "the bound button did not run the menu's item";
  Button(1);
  ASSERT_TRUE(forms->stack.MainHasFocus());
  motion(-2);
  EXPECT_EQ(app.ListIndex, 2) << "up 2 counts with the default -1: 2 entries down";
  right(true);
  right(false);
  EXPECT_EQ(launches, 1);
}

TEST_F(StickDrivesMenus, AJoystickIdSetOnTheJoystickScreenTakesTheStickAtOnce) {
  ConnectInputScreens(app, *forms, devices.get());
  app.bindings.JoystickId = 0;
  // With id 0 no stick is open, so only the value saved on leaving the joystick screen can open it
  // again.
  devices->Reopen();
  ASSERT_FALSE(devices->JoystickOpen());
  OptionForm& joy = Option(5);
  ASSERT_EQ(joy.Screen().Selected(), 0);  // Joystick Id
  Press(UiSelect);
  // One UiUp while editing raises the Joystick Id from 0 to 1.
  Press(UiUp);
  Press(UiSelect);
  Press(UiExit);
  EXPECT_EQ(Ini("Joystick", "JoystickID"), "1");
  // Leaving saves JoystickID and, through the devices passed to ConnectInputScreens, opens the
  // stick at once.
  EXPECT_TRUE(devices->JoystickOpen());
  Press(UiExit);  // frmMenu
  Press(UiExit);  // the main screen
  StickDown();
  EXPECT_EQ(app.ListIndex, 1);
}

}  // namespace
}  // namespace tv::testing
