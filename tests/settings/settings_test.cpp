#include "frontend/core/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "shared/paths.h"
#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// An application folder in a temporary directory, made the current one.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "tv-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    app_ = templ;
    SetAppPath(app_.string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(app_, ec);
  }
  void Write(const std::string& rel, std::string_view text) {
    fs::path p = app_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) {
    std::string text;
    ReadWholeFile(app_ / rel, text);
    return text;
  }
  Settings Load() {
    Settings s;
    LoadSettings(s);
    LoadBookKeeping(s);
    return s;
  }
  // Folder text as a real path, for comparing resolved folders.
  static std::string Native(const std::string& text) { return NativePath(text).string(); }

  fs::path app_;
};

TEST_F(SettingsTest, MissingFileIsCreatedEmptyAndEveryDefaultApplies) {
  Settings s = Load();
  ASSERT_TRUE(fs::exists(app_ / "frontend.ini"));
  EXPECT_EQ(fs::file_size(app_ / "frontend.ini"), 0u);

  Settings want;
  want.ThemesDir = app_.string() + "\\themes";
  want.ScreenSaverPath = want.StartUpAppPath = want.ShutDownAppPath = app_.string() + "\\\\";
  want.AltElement1 = want.AltElement2 = "\\";
  want.ArtworkDirs = {"", ""};  // "Additional AW Dirs" + ";" + an empty primary folder
  want.RomDirs = {};
  EXPECT_TRUE(s == want);
  // The default "\" of the external applications' folders is the application folder itself.
  EXPECT_EQ(Native(s.ScreenSaverPath), app_.string() + "/");
  EXPECT_EQ(s.PathCycles, std::vector<std::string>{"1"});
  EXPECT_TRUE(s.AutoPathOn);
  EXPECT_FALSE(ScrollRateSet(s) == std::nullopt);
}

TEST_F(SettingsTest, EveryConversionReadsItsKey) {
  Write("frontend.ini",
        "[zarvane]\r\n"
        "menustyle=2.5\r\n"         // number, int16: halves to the even neighbour
        "UseInjector=True\r\n"      // nonzero: a word reads as off
        "PathCycles=%1|%2||\r\n"    // split at every bar
        "PathInterval= 250 \r\n"    // whole
        "LogoGeneration=false\r\n"  // bool words in any case
        "TruncateNames=0\r\n"       // bool number
        "ToggleSnap=Yes\r\n"        // bool that cannot be read: the default (on)
        "ToggleTime=1500\r\n"       // text used as an interval
        "Videos=7\r\n"              // bool number, non-zero
        "VideoDelay=\r\n"           // whole that cannot be read: the default
        "pulse highlight=-1\r\n"
        "listScrollRate=12abc\r\n"  // leading number
        "LoopList=0.4\r\n"          // nonzero of Val, not of a rounded value
        "xres=1024.5\r\n"           // int32: halves to even
        "yres=&H300\r\n"
        "RefRa=59.94\r\n"
        "EnforceRes=0\r\n"
        "DualPosition=  left  \r\n"  // text, trimmed
        "ReturnDelay=-1e3\r\n"
        "[3DMODELS]\r\nRotationStep=3.5\r\nUseModels=0\r\n"
        "[Volume]\r\nBackgroundMusic=-.5\r\nEventSounds=\r\n"
        "[DX]\r\nFPS=30\r\nMaxTexSize=99999\r\nRenderMode=abc\r\n"
        "[SpecialOptions]\r\n4wayFix=1\r\nFindAlternate=-1\r\n"
        "[External Apps]\r\nScreenSaverPath=\\savers\r\nStartUpAppPath=/opt/start\r\n"
        "StartUpAppExe=  run.sh  \r\n"
        "[Communication Options]\r\nCommunicationMode=2\r\nWaitUntil=1 2\r\n");
  Settings s = Load();
  EXPECT_EQ(s.MenuStyle, 2);
  EXPECT_FALSE(s.UseInjector);
  EXPECT_EQ(s.PathCycles, (std::vector<std::string>{"%1", "%2", "", ""}));
  EXPECT_EQ(s.PathInterval, 250);
  EXPECT_FALSE(s.LogoGeneration);
  EXPECT_FALSE(s.TruncateNames);
  EXPECT_TRUE(s.ToggleSnap);
  EXPECT_EQ(s.ToggleTime, 1500);
  EXPECT_TRUE(s.Videos);
  EXPECT_EQ(s.VideoDelay, 500);
  EXPECT_TRUE(s.PulseHighlight);
  EXPECT_EQ(s.listScrollRate, 12);
  EXPECT_TRUE(s.LoopList);
  EXPECT_EQ(s.xres, 1024);
  EXPECT_EQ(s.yres, 768);
  EXPECT_FLOAT_EQ(s.RefRa, 59.94f);
  EXPECT_FALSE(s.EnforceRes);
  EXPECT_EQ(s.DualPosition, "left");
  EXPECT_EQ(s.ReturnDelay, -1000);
  EXPECT_EQ(s.RotationStep, 4);
  EXPECT_FALSE(s.UseModels);
  EXPECT_DOUBLE_EQ(s.BackgroundMusic, -0.5);
  EXPECT_DOUBLE_EQ(s.EventSounds, 0);  // present but empty: "" reads as 0, not the default
  EXPECT_DOUBLE_EQ(s.VideoSounds, 1);
  EXPECT_EQ(s.FPS, 30);
  EXPECT_EQ(s.MaxTexSize, 32767);  // clamped
  EXPECT_EQ(s.RenderMode, 23);
  EXPECT_TRUE(s.FourWayFix);
  EXPECT_TRUE(s.FindAlternate);
  EXPECT_FALSE(s.AspectFix);
  EXPECT_EQ(Native(s.ScreenSaverPath), app_.string() + "/savers/");
  EXPECT_EQ(s.StartUpAppPath, "/opt/start\\");
  EXPECT_EQ(s.StartUpAppExe, "run.sh");
  EXPECT_EQ(s.CommunicationMode, 2);
  EXPECT_EQ(s.WaitUntil, 100);  // "1 2" is no number for the whole conversion
}

TEST_F(SettingsTest, AutoPathOnFollowsAutoPathOrSkinRefreshStyle) {
  struct Case {
    const char* autoPath;
    const char* refreshStyle;
    bool on;
  } cases[] = {{"0", "0", false},  {"1", "0", true},   {"0", "1", true},
               {"-1", "0", false}, {"0.5", "0", true}, {"0", "2", true}};
  for (const auto& c : cases) {
    Write("frontend.ini", std::string("[Zarvane]\nAutoPath=") + c.autoPath +
                              "\nSkinRefreshStyle=" + c.refreshStyle + "\n");
    EXPECT_EQ(Load().AutoPathOn, c.on) << c.autoPath << " / " << c.refreshStyle;
  }
}

TEST_F(SettingsTest, BookKeepingValues) {
  struct Case {
    const char* mute;
    bool muted;
  } cases[] = {{"True", false}, {"1", true}, {"-1", true}, {"0", false}, {"", false}};
  for (const auto& c : cases) {
    Write("frontend.ini", std::string("[BookKeeping]\nMute=") + c.mute +
                              "\nCurrent Skin=\nDefault Skin=\\Neon\\\nTEMPLI=12.5\n"
                              "ScreenSaverRate=300\nInfo Font Size= 24 \n");
    Settings s = Load();
    EXPECT_EQ(s.Mute, c.muted) << c.mute;
    EXPECT_EQ(s.CurrentSkin, "\\Neon\\");  // empty Current Skin: the default skin
    EXPECT_EQ(s.tempLi, 12);
    EXPECT_DOUBLE_EQ(s.ScreenSaverRate, 300);
    EXPECT_EQ(s.InfoFontSize, "24");
  }
}

TEST_F(SettingsTest, SkinSettingsOverrideDirsAndFallThroughWhenEmpty) {
  Write("frontend.ini", "[BookKeeping]\nCurrent Skin=\\Neon\\\n");
  Write("dirs.ini",
        "[Dirs]\nPrimary Artwork Dir=\\art\nAdditional AW Dirs=/extra1;\\extra2\\\n"
        "AltElement1=bezels\nAltElement2=boxes\nroms=\\roms;;/mnt/more\n");
  // The skin's own settings file, written with other case, as Windows skins are.
  Write("themes/Neon/FrontEnd.INI",
        "[dirs]\nPrimary Artwork Dir=/skinart\nAdditional AW Dirs=\nAltElement1=  panels \n"
        "roms=/never\n");
  Settings s = Load();
  EXPECT_EQ(s.PrimaryArtworkDir, "/skinart\\");  // the skin wins
  EXPECT_EQ(s.AltElement1, "panels\\");
  EXPECT_EQ(s.AltElement2, "boxes\\");  // not in the skin: dirs.ini
  ASSERT_EQ(s.ArtworkDirs.size(), 3u);  // empty skin value fell through
  EXPECT_EQ(s.ArtworkDirs[0], "/extra1\\");
  EXPECT_EQ(Native(s.ArtworkDirs[1]), app_.string() + "/extra2/");
  EXPECT_EQ(s.ArtworkDirs[2], "/skinart\\");  // the primary folder is searched last
  ASSERT_EQ(s.RomDirs.size(), 3u);            // roms only from dirs.ini
  EXPECT_EQ(Native(s.RomDirs[0]), app_.string() + "/roms/");
  EXPECT_EQ(s.RomDirs[1], "");  // kept: indexes point past it
  EXPECT_EQ(s.RomDirs[2], "/mnt/more\\");

  // A skin that leaves the primary folder empty falls through to dirs.ini.
  Write("themes/Neon/FrontEnd.INI", "[Dirs]\nPrimary Artwork Dir=\n");
  s = Load();
  EXPECT_EQ(Native(s.PrimaryArtworkDir), app_.string() + "/art/");
}

TEST_F(SettingsTest, SkinPathCaptionReplacesPathCycles) {
  Write("frontend.ini", "[Zarvane]\nPathCycles=\n[BookKeeping]\nCurrent Skin=\\Neon\\\n");
  Settings s = Load();
  EXPECT_TRUE(s.PathCycles.empty());  // an empty value is no caption at all
  Write("themes/neon/Theme.ini",
        "[General]\nPathCaption=  %1|%3  \n[Highlight]\nPulsing=True\n"
        "Size=12px\nOff=false\n");
  s = Load();
  EXPECT_EQ(s.PathCycles, (std::vector<std::string>{"%1", "%3"}));
  EXPECT_EQ(ReadSkinTheme(s, "highlight", "size", ""), "12px");
  EXPECT_EQ(ReadSkinThemeNumber(s, "Highlight", "Pulsing", "0"), 1);
  EXPECT_EQ(ReadSkinThemeNumber(s, "Highlight", "Off", "1"), 0);
  EXPECT_EQ(ReadSkinThemeNumber(s, "Highlight", "Size", "0"), 12);
  EXPECT_EQ(ReadSkinThemeNumber(s, "Highlight", "Missing", "7"), 7);
}

TEST_F(SettingsTest, ScrollRateSetLeavesTheDesignedIntervalsBelow16) {
  Settings s;
  s.listScrollRate = 15;
  EXPECT_EQ(ScrollRateSet(s), std::nullopt);
  s.listScrollRate = 16;
  s.PageRate = 40;
  s.ListRate = 30;
  s.ArtWScrollRate = 120;
  auto t = ScrollRateSet(s);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->timUp, 16);
  EXPECT_EQ(t->timdown, 16);
  EXPECT_EQ(t->timleft, 40);
  EXPECT_EQ(t->timright, 40);
  EXPECT_EQ(t->timNp, 30);
  EXPECT_EQ(t->timPp, 30);
  EXPECT_EQ(t->timtorefresh, 120);
}

TEST_F(SettingsTest, SaveCfgWritesBookKeepingInOrderAndKeepsTheRest) {
  Write("frontend.ini",
        "; operator's notes\r\n[Zarvane]\r\nxres=1024\r\n[BookKeeping]\r\ntempli=3\r\n"
        "Mute=0\r\n[Keys]\r\nUiSelect=13\r\n");
  Settings s = Load();
  s.Mute = true;
  s.VolRate = -33.3;
  s.ScreenSaverRate = 90.5;
  s.FavoriteDir = 4;
  s.CurrentSkin = "\\Neon\\";
  s.tempfs = 14;
  ASSERT_TRUE(SaveCfg(s, 41, 2));
  EXPECT_EQ(s.tempLi, 41);
  EXPECT_EQ(s.tempdr, 2);
  EXPECT_EQ(Read("frontend.ini"),
            "; operator's notes\r\n[Zarvane]\r\nxres=1024\r\n[BookKeeping]\r\ntempli=41\r\n"
            "Mute=-1\r\ntempdr=2\r\ntempfs=14\r\nInfo Font Size=18\r\nFavoriteDir=4\r\n"
            "Current Skin=\\Neon\\\r\nDefault Skin=\\Torvalle\\\r\nScreenSaverRate=90.5\r\n"
            "VolRate=-33.3\r\n[Keys]\r\nUiSelect=13\r\n");
  Settings back = Load();
  EXPECT_EQ(back.tempLi, 41);
  EXPECT_TRUE(back.Mute);
  EXPECT_DOUBLE_EQ(back.VolRate, -33.3);
  EXPECT_EQ(back.CurrentSkin, "\\Neon\\");
}

TEST_F(SettingsTest, SaveCfgCreatesAMissingFileInThePartsOrder) {
  Settings s;
  ASSERT_TRUE(SaveCfg(s, 0, 0));
  EXPECT_EQ(Read("frontend.ini"),
            "[BookKeeping]\r\ntempLi=0\r\ntempdr=0\r\ntempfs=0\r\nInfo Font Size=18\r\n"
            "FavoriteDir=-1\r\nCurrent Skin=\\Torvalle\\\r\nDefault Skin=\\Torvalle\\\r\n"
            "ScreenSaverRate=-1\r\nVolRate=0\r\nMute=0\r\n");
}

TEST_F(SettingsTest, SaveCfgNeverReplacesAFileItCannotRead) {
  fs::create_directories(app_ / "frontend.ini");  // not a readable file
  Settings s;
  EXPECT_FALSE(SaveCfg(s, 1, 1));
  EXPECT_TRUE(fs::is_directory(app_ / "frontend.ini"));
  Load();  // and reading it gives defaults without a crash
}

TEST_F(SettingsTest, NeedsRestartedRoundTrip) {
  Write("frontend.ini", "[BookKeeping]\r\nNeedsRestarted=1\r\n");
  EXPECT_TRUE(ReadNeedsRestarted());
  EXPECT_TRUE(Load().NeedsRestarted);
  ASSERT_TRUE(SaveNeedsRestarted(false));
  EXPECT_FALSE(ReadNeedsRestarted());
  EXPECT_EQ(Read("frontend.ini"), "[BookKeeping]\r\nNeedsRestarted=0\r\n");
}

// Files an operator's editor or a broken disk may leave behind: whatever can be read is read,
// the rest takes its default, and nothing crashes.
TEST_F(SettingsTest, DamagedFilesGiveDefaults) {
  std::string garbage;
  for (int i = 0; i < 200000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  const std::string hugeLine(3 << 20, 'x');
  struct Case {
    const char* name;
    std::string text;
    int16_t fps;
  } cases[] = {
      {"binary garbage", garbage, 15},
      {"garbage then a readable section", garbage + "\n[DX]\nFPS=25\n", 25},
      {"line of megabytes before the key", "[DX]\n" + hugeLine + "\nFPS=25\n", 25},
      {"value of megabytes", "[DX]\nFPS=2" + hugeLine + "\n", 15},
      {"no line ends at all", "[DX]FPS=25", 15},
      {"lone CR line ends", "[DX]\rFPS=25\r", 25},
      {"UTF-8 BOM before the first header", "\xEF\xBB\xBF[DX]\r\nFPS=25\r\n", 25},
      {"NUL bytes",
       std::string("[DX]\nFPS=\0"
                   "25\n",
                   12),
       15},
  };
  for (const auto& c : cases) {
    Write("frontend.ini", c.text);
    Settings s = Load();
    EXPECT_EQ(s.FPS, c.fps) << c.name;
    EXPECT_EQ(s.MenuStyle, 1) << c.name;
  }
}

TEST_F(SettingsTest, SaveCfgKeepsABomAndTheSectionBehindIt) {
  Write("frontend.ini", "\xEF\xBB\xBF[BookKeeping]\r\nMute=0\r\n");
  Settings s;
  s.Mute = true;
  ASSERT_TRUE(SaveCfg(s, 0, 0));
  std::string text = Read("frontend.ini");
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF[BookKeeping]\r\nMute=-1\r\n", 0), 0u) << text;
  EXPECT_EQ(text.find("[BookKeeping]", 4), std::string::npos);  // no second section
  EXPECT_TRUE(Load().Mute);
}

}  // namespace
}  // namespace tv
