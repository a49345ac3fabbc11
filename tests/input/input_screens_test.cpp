// The keyboard, joystick and mouse screens' rows and keys, and what their saving writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/core/bindings.h"
#include "frontend/input/keys_screen.h"
#include "frontend/input/option_screen.h"
#include "shared/ini.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
// Key codes fed to the screens' KeyDown, in the same numbering the bindings store, so a bound key
// and a pressed key compare directly.
constexpr int kUp = 38, kDown = 40, kPgUp = 33, kPgDn = 34, kSelect = 49, kEsc = 27, kEnter = 13;

// The two paths do not exist, so getKeys leaves the built-in bindings. The page keys are then
// bound to kPgUp and kPgDn, because the cursor cases below press exactly these codes to jump.
InputBindings Defaults() {
  InputBindings b;
  getKeys(b, BindingFiles{"/nonexistent/frontend.ini", "/nonexistent/skin.ini"});
  b.keys[UiPrev50] = kPgUp;
  b.keys[UiNext50] = kPgDn;
  return b;
}

// Each case builds a fresh screen, presses Down `from` times from row 0, then presses one key.
// Rows 0 and 24 wrap into each other, and the page keys jump between columns, for example row 5
// goes to row 17 on Page Down and row 11 goes to row 23 on Page Up.
TEST(KeysScreen, CursorMovesWrapAndSwitchColumns) {
  const InputBindings b = Defaults();
  struct Case {
    int from;
    int key;
    int to;
  } cases[] = {{0, kUp, 24},    {24, kDown, 0}, {5, kPgDn, 17},
               {24, kPgDn, 12}, {12, kPgUp, 0}, {11, kPgUp, 23}};
  for (const Case& c : cases) {
    KeysScreen s;
    s.Load(b);
    // All `from` values are at most 24, so these Down presses never wrap before the tested key.
    for (int i = 0; i < c.from; ++i) s.KeyDown(kDown, b);
    s.KeyDown(c.key, b);
    EXPECT_EQ(s.CursorPos(), c.to) << c.from << " key " << c.key;
  }
}

// KeyDown returns true only when the screen should close. Select puts the row into change-key
// mode, and the next key pressed becomes that row's binding.
TEST(KeysScreen, SelectWaitsForTheNewKeyAndTheExitKeyClearsTheRow) {
  const InputBindings b = Defaults();
  KeysScreen s;
  s.Load(b);
  EXPECT_EQ(s.ValueText(UiUp), "UP ARROW");
  // A function with no default key shows an empty value, not a code.
  EXPECT_EQ(s.ValueText(SuiVolUp), "");
  // Rows are counted by binding index here, so UiSelect presses of Down reach the UiSelect row.
  for (int i = 0; i < UiSelect; ++i) s.KeyDown(kDown, b);
  EXPECT_FALSE(s.KeyDown(kSelect, b));
  EXPECT_TRUE(s.ChangeKeyMode());
  s.KeyDown(kEnter, b);
  EXPECT_FALSE(s.ChangeKeyMode());
  EXPECT_EQ(s.ValueText(UiSelect), "ENTER");
  s.KeyDown(kDown, b);  // Random Select
  s.KeyDown(kSelect, b);
  // Code 250 has no key name, so it is shown as its number.
  s.KeyDown(250, b);
  EXPECT_EQ(s.ValueText(SuiRandSel), "250");
  s.KeyDown(kDown, b);  // Cancel Select / Exit
  s.KeyDown(kSelect, b);
  EXPECT_FALSE(s.KeyDown(kEsc, b)) << "waiting: the exit key clears, it does not leave";
  EXPECT_EQ(s.ValueText(UiExit), "");
  // Leaving is judged against the bindings passed in, not the screen's edits, so Esc still closes
  // the screen although its row was just cleared.
  EXPECT_TRUE(s.KeyDown(kEsc, b)) << "the old exit key still leaves the screen";
  // ApplyTo writes the edits onto a copy, and b keeps the loaded values. A cleared row is written
  // as code 0.
  InputBindings after = b;
  s.ApplyTo(after);
  EXPECT_EQ(after.KeyCode(UiSelect), kEnter);
  EXPECT_EQ(after.KeyCode(SuiRandSel), 250);
  EXPECT_EQ(after.KeyCode(UiExit), 0);
}

// Binding rows capture the next key pressed. The value shown is the name of the function that key
// is bound to in b, not the key's own name.
TEST(OptionScreen, BindingRowsShowTheFunctionOfTheKeyPressed) {
  const InputBindings b = Defaults();
  OptionScreen s = JoystickScreen(b);
  auto select = [&](int row) {
    while (s.Selected() != row) s.KeyDown(kDown, b);
    s.KeyDown(kSelect, b);
  };
  select(4);  // X+
  EXPECT_EQ(s.Status(), kPressKeyStatus);
  s.KeyDown(kPgDn, b);
  EXPECT_EQ(s.ValueText(4, b), "Page Down");
  EXPECT_EQ(s.Status(), "");
  select(4);
  s.KeyDown(250, b);
  EXPECT_EQ(s.ValueText(4, b), "No Function");
  EXPECT_EQ(s.Status(), kNotBoundStatus);
  // Up would step a value row, but on a binding row it is taken as the key to bind.
  select(17);  // Button 1: the up binding is bound, not stepped
  s.KeyDown(kUp, b);
  EXPECT_EQ(s.Value(17), kUp);
  EXPECT_EQ(s.ValueText(17, b), "Ui Up");
  select(5);
  s.KeyDown(kEsc, b);
  EXPECT_FALSE(s.Editing());
  // Value 5 keeps -1, the unbound value it had before editing.
  EXPECT_EQ(s.Value(5), -1) << "the exit key stops editing with nothing changed";
}

TEST(OptionScreen, ValueRowsStep) {
  InputBindings b = Defaults();
  // Fixed starting points: Tolerance 1000 steps to 1001, and an empty ScrollAxis is shown as
  // "None", so Up gives "Scroll Wheel" and Down gives "X axis".
  b.Tolerance = 1000;
  b.ScrollAxis = "";
  struct Case {
    bool mouse;
    int row;
    std::vector<int> keys;  // after Select
    std::string want;
  } cases[] = {
      {false, 1, {kUp}, "1001"},         // Tolerance
      {false, 0, {kDown, kDown}, "0"},   // Joystick Id never below 0
      {false, 2, {kUp}, "Yes"},          // Usb Fix
      {true, 2, {kUp}, "-1.05"},         // Sensitivity
      {true, 2, {kDown}, "-0.95"},       //
      {true, 1, {kUp}, "Scroll Wheel"},  // from "None"
      {true, 1, {kDown}, "X axis"},      //
      {true, 9, {kDown}, "Yes"},         // Use Lightgun Mode
      {false, 1, {kEnter}, "1000"},      // another key ends the editing, value unchanged
  };
  for (const Case& c : cases) {
    // Each case gets a fresh screen, so its steps start from the values in b.
    OptionScreen s = c.mouse ? MouseScreen(b) : JoystickScreen(b);
    while (s.Selected() != c.row) s.KeyDown(kDown, b);
    s.KeyDown(kSelect, b);
    for (int k : c.keys) s.KeyDown(k, b);
    EXPECT_EQ(s.ValueText(c.row, b), c.want) << (c.mouse ? "mouse " : "joystick ") << c.row;
  }
}

// Each test gets its own folder named after the test. The folder is emptied before the test and
// removed after it, so no ini survives into another test.
class SavedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tv_screens_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ini = dir / "frontend.ini";
  }
  void TearDown() override { fs::remove_all(dir); }
  InputBindings Read() {
    InputBindings b;
    // The skin file does not exist, so only frontend.ini affects the bindings that are read.
    getKeys(b, BindingFiles{ini, dir / "none.ini"});
    return b;
  }
  fs::path dir, ini;
};

// Saving the two screens must rewrite only the keys they show. Buttons beyond the screens' rows
// keep what the ini already held, including an empty value.
TEST_F(SavedScreens, JoystickAndMouseKeepTheButtonsTheScreensDoNotShow) {
  IniWrite(ini, "Joystick", "b16", "13");
  IniWrite(ini, "Mouse", "MouseButton6", "40");
  IniWrite(ini, "Mouse", "MouseButton7", "");
  InputBindings b = Read();
  b.keys[UiNext50] = kPgDn;
  OptionScreen joy = JoystickScreen(b);
  joy.KeyDown(kSelect, b);
  // Row 0 is Joystick Id, and Up steps it from 0 to 1.
  joy.KeyDown(kUp, b);  // Joystick Id 1
  ApplyJoystickScreen(joy, b);
  ASSERT_TRUE(SaveJoystickBindings(b, ini));
  OptionScreen mouse = MouseScreen(b);
  // Nine Down presses reach row 9, Use Lightgun Mode.
  for (int i = 0; i < 9; ++i) mouse.KeyDown(kDown, b);
  mouse.KeyDown(kSelect, b);
  mouse.KeyDown(kUp, b);  // Use Lightgun Mode: Yes
  ApplyMouseScreen(mouse, b);
  ASSERT_TRUE(SaveMouseBindings(b, ini));
  EXPECT_EQ(IniRead(ini, "Joystick", "JoystickID", "?"), "1");
  EXPECT_EQ(IniRead(ini, "Joystick", "b16", "?"), "13");
  // A button with no binding is saved as -1, and a Yes option is saved as -1 as well, as Lightgun
  // shows.
  EXPECT_EQ(IniRead(ini, "Joystick", "b0", "?"), "-1");
  EXPECT_EQ(IniRead(ini, "Mouse", "Lightgun", "?"), "-1");
  EXPECT_EQ(IniRead(ini, "Mouse", "MouseMultiplier", "?"), "-1");
  EXPECT_EQ(IniRead(ini, "Mouse", "MouseButton6", "?"), "40");
  // An empty value stays empty rather than being filled in.
  EXPECT_EQ(IniRead(ini, "Mouse", "MouseButton7", "?"), "");
  const InputBindings next = Read();
  EXPECT_TRUE(next.Lightgun) << "the next start reads light-gun mode on";
  EXPECT_EQ(next.JoystickId, 1);
  EXPECT_EQ(next.JoyButton[16], 13);
}

}  // namespace
}  // namespace tv
