/*
 * Tests how input bindings are read from the application's ini file with key-by-key overrides from
 * the skin's file. It also tests how joystick action words set the exit mask, how saved codes read
 * back, and when a skin file counts as having its own inputs. Each test works in a fresh temporary
 * folder that SetUp creates with a Neon skin folder and TearDown deletes.
 */
#include "frontend/core/bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shared/ini.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test's name keep the folders of different tests and runs apart, and
    // remove_all clears any folder of the same name left behind.
    dir_ = fs::temp_directory_path() /
           ("tv_bindings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "themes" / "Neon");
    files_.app = dir_ / "frontend.ini";
    files_.skin = dir_ / "themes" / "Neon" / "frontend.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }

  fs::path dir_;
  BindingFiles files_;
};

// With neither file present only these five slots get codes; every other slot reads 0, which
// counts as unbound.
TEST_F(BindingsTest, FreshInstallationHasTheDefaultKeys) {
  InputBindings b;
  getKeys(b, files_);
  for (int slot = 0; slot < kBindingCount; ++slot) {
    int want = 0;
    if (slot == UiUp) want = 38;
    if (slot == UiDown) want = 40;
    if (slot == UiSelect) want = 49;
    if (slot == UiExit) want = 27;
    if (slot == UiConfig) want = 9;
    EXPECT_EQ(b.KeyCode(slot), want) << BindingKeyName(slot);
  }
  EXPECT_EQ(b.ScrollAxis, "Y");
  EXPECT_EQ(b.MouseMultiplier, -1);
  EXPECT_FALSE(b.Lightgun);
  for (int16_t m : b.MouseButton) EXPECT_EQ(m, -1);
  for (int16_t j : b.JoyButton) EXPECT_EQ(j, -1);
  EXPECT_EQ(b.AxisBinding[AxisSlider][1], -1);
  EXPECT_EQ(b.JoystickId, 0);
}

// Sections and keys match whatever their case, values are trimmed, and a value is read as its
// leading number. So 34abc gives 34, 98.6 is kept and rounds to 99 when compared, and abc gives 0.
TEST_F(BindingsTest, KeysAreMatchedWithoutCaseAndValuesReadAsLeadingNumbers) {
  Write(files_.app,
        "[keys]\r\nuIup=104\r\nUIDOWN = 98.6\r\nuINext50=34abc\r\nuiConfig=abc\r\n"
        "[MOUSE]\r\nscrollaxis= z \r\nMouseMultiplier=2.5\r\nLightgun=1\r\nMouseButton0=13\r\n"
        "MouseButton2=0\r\nMouseButton3=\r\n"
        "[Joystick]\r\nb0=49\r\nb16=27\r\nXaxis-=37\r\nXaxis+=39\r\nSlider+=40\r\n"
        "Tolerance=1500.5\r\nJoystickID=2\r\nUSBAdaptorFix=1\r\n");
  InputBindings b;
  getKeys(b, files_);
  EXPECT_EQ(b.KeyCode(UiUp), 104);
  EXPECT_EQ(b.KeyCode(UiDown), 99);  // rounded when compared
  EXPECT_TRUE(b.Is(UiDown, 99));
  EXPECT_EQ(b.KeyCode(UiNext50), 34);
  EXPECT_EQ(b.KeyCode(UiConfig), 0);  // not a number: unbound
  EXPECT_EQ(b.ScrollAxis, "Z");
  EXPECT_DOUBLE_EQ(b.MouseMultiplier, 2.5);
  EXPECT_TRUE(b.Lightgun);
  EXPECT_EQ(b.MouseButton[0], 13);
  EXPECT_EQ(b.MouseButton[2], 0);   // 0 is a binding (it sends code 0)
  EXPECT_EQ(b.MouseButton[3], -1);  // blank is unbound
  EXPECT_EQ(b.JoyButton[0], 49);
  EXPECT_EQ(b.JoyButton[16], 27);
  EXPECT_EQ(b.AxisBinding[AxisX][0], 37);
  EXPECT_EQ(b.AxisBinding[AxisX][1], 39);
  EXPECT_EQ(b.AxisBinding[AxisSlider][1], 40);
  EXPECT_DOUBLE_EQ(b.Tolerance, 1500.5);
  EXPECT_EQ(b.JoystickId, 2);
  EXPECT_EQ(b.USBAdaptorFix, 1);
}

// The skin's file wins key by key, but an empty value there falls back to the application's value.
// UiLaunch keeps the application's code even when the skin sets another.
TEST_F(BindingsTest, SkinInputFileOverridesKeyByKeyButNeverUiLaunch) {
  Write(files_.app,
        "[Keys]\r\nUiSelect=49\r\nUiExit=27\r\nUiLaunch=76\r\nUiFav=70\r\n"
        "[Mouse]\r\nMouseButton1=27\r\n[Joystick]\r\nb1=50\r\n");
  Write(files_.skin,
        "[Keys]\r\nUiSelect=13\r\nUiExit=\r\nUiLaunch=77\r\n"
        "[Mouse]\r\nMouseButton1=  \r\nScrollAxis=x\r\n[Joystick]\r\nb1=51\r\n");
  InputBindings b;
  getKeys(b, files_);
  EXPECT_EQ(b.KeyCode(UiSelect), 13);  // Enter selects with this skin
  EXPECT_EQ(b.KeyCode(UiExit), 27);    // empty in the skin: the application's value
  EXPECT_EQ(b.KeyCode(UiLaunch), 76);  // the skin cannot rebind it
  EXPECT_EQ(b.KeyCode(UiFav), 70);     // absent in the skin
  EXPECT_EQ(b.MouseButton[1], 27);
  EXPECT_EQ(b.ScrollAxis, "X");
  EXPECT_EQ(b.JoyButton[1], 51);

  // Switching to a skin without an input file reads the application's bindings again.
  InputBindings plain;
  getKeys(plain, BindingFiles{files_.app, dir_ / "themes" / "Other" / "frontend.ini"});
  EXPECT_EQ(plain.KeyCode(UiSelect), 49);
}

TEST_F(BindingsTest, SkinInputFileIsFoundWithoutRegardToCase) {
  Write(dir_ / "themes" / "Neon" / "FrontEnd.INI", "[Keys]\r\nUiSelect=13\r\n");
  const fs::path found = SkinInputFile(dir_ / "themes" / "Neon");
  InputBindings b;
  getKeys(b, BindingFiles{files_.app, found});
  EXPECT_EQ(b.KeyCode(UiSelect), 13);
}

// An action word needs the form b N=Word, with a space and exact case, and N sets bit N, so b 2
// gives 4. With two Exit lines only one bit is set: b 11 and b 5 give 32, not 2080.
TEST_F(BindingsTest, JoystickActionWordsAndExitMask) {
  struct Case {
    const char* text;
    std::optional<int> mask;
  } cases[] = {
      {"[Joystick]\r\nb 2= Exit \r\n", 4},
      {"[Joystick]\r\nb 0=Coin\r\nb 11=Exit\r\nb 5=Exit\r\n", 32},
      {"[Joystick]\r\nb0=Exit\r\n", std::nullopt},   // a button binding, not an action word
      {"[Joystick]\r\nb 2=exit\r\n", std::nullopt},  // case-sensitive
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    Write(files_.app, c.text);
    Write(files_.skin, "[Joystick]\r\nb 3=Exit\r\n");  // never read from the skin
    InputBindings b;
    GetJoyKeys(b, files_.app);
    EXPECT_EQ(ExitButtonMask(b), c.mask) << c.text;
  }
  // Read as a button binding, the word Exit has no leading number and binds b0 to code 0.
  InputBindings b;
  Write(files_.app, "[Joystick]\r\nb0=Exit\r\n");
  getKeys(b, files_);
  EXPECT_EQ(b.JoyButton[0], 0);
}

// Every code reads back as it was saved: the extra mouse buttons 5 and 6, a keypad digit and codes
// without a name (all shown as digits on the screens), an unbound slot, and the other settings of
// the file stay.
TEST_F(BindingsTest, SavedKeysReadBackAsTheSameCodes) {
  // The file starts with an unrelated section and two keys, so the save must rewrite existing
  // entries and leave the rest alone.
  Write(files_.app,
        "[BookKeeping]\r\nCurrent Skin=\\Neon\\\r\n[Keys]\r\nUiUp=38\r\nUiSelect=49\r\n");
  const std::pair<int, int> codes[] = {
      {UiUp, 5},       {UiDown, 6},   {UiSelect, 13}, {UiExit, 0},     {UiConfig, 100},
      {UiLaunch, 250}, {SuiVolUp, 7}, {UiNext50, 52}, {UiPrev50, 105}, {SuiMute, 220},
  };
  InputBindings saved;
  for (const auto& [slot, code] : codes) saved.keys[slot] = code;
  ASSERT_TRUE(SaveKeyBindings(saved, files_.app));

  InputBindings read;
  getKeys(read, files_);
  for (int slot = 0; slot < kBindingCount; ++slot)
    EXPECT_EQ(read.KeyCode(slot), saved.KeyCode(slot)) << BindingKeyName(slot);
  const IniFile ini = IniFile::Load(files_.app);
  EXPECT_EQ(ini.Get("Keys", "UiExit", ""), "00");  // unbound, not the default 27
  EXPECT_EQ(ini.Get("Keys", "UiDown", ""), "6");
  EXPECT_EQ(ini.Get("BookKeeping", "Current Skin", ""), "\\Neon\\");
  // Saving writes only the application's file; the skin's file is not created.
  EXPECT_FALSE(fs::exists(files_.skin));
}

// A skin file has its own inputs when any line, once trimmed, is exactly a Keys, Mouse or Joystick
// section header in any case. A commented-out header, a header with extra text after it, and an
// empty or missing file do not count.
TEST_F(BindingsTest, CustomInputsTest) {
  struct Case {
    const char* text;
    bool custom;
  } cases[] = {
      {"[mouse]\r\nShowCursor=1\r\n", true},
      {"  [Keys]  \n", true},
      {"[Joystick]", true},
      {"[Dirs]\r\nAltElement1=x\r\n; [Keys]\r\n", false},
      {"[Keys] extra\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    Write(files_.skin, c.text);
    EXPECT_EQ(HasCustomInputs(files_.skin), c.custom) << c.text;
  }
  EXPECT_FALSE(HasCustomInputs(dir_ / "missing.ini"));
}

}  // namespace
}  // namespace tv
