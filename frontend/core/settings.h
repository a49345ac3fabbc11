// The operator's settings of the front end, kept in frontend.ini in the application folder.
//
// One member per key, named after the variable the key fills. On/off values are bool here
// (the file holds "-1"/"0" or a number, or "True"/"False" for the word-valued keys).
// Folder values are kept as configuration text (Windows style, see shared/paths.h) and turned
// into real paths with NativePath / FindFileNoCase where files are touched.
//
// The sections Keys, Mouse and Joystick of the same file belong to the input bindings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct Settings {
  // --- Zarvane: general behaviour ---
  int16_t MenuStyle = 1;
  bool UseInjector = false;
  int16_t SkinRefreshStyle = 0;
  // Automatic path captions: on when AutoPath > 0 or SkinRefreshStyle > 0.
  bool AutoPathOn = true;
  // Path captions (frontend.ini PathCycles split at "|", or the skin's PathCaption when set);
  // an empty PathCycles value gives no captions at all.
  std::vector<std::string> PathCycles{"1"};
  int16_t PathInterval = 1;  // ms between path captions
  bool LogoGeneration = true;
  bool TruncateNames = true;
  bool ToggleSnap = true;
  // Interval in ms of the snapshot/title toggle timer; 0 = the timer never ticks.
  int32_t ToggleTime = 0;
  bool Videos = true;
  int16_t VideoDelay = 500;  // interval in ms of timCheckForVid
  bool PulseHighlight = false;
  int16_t listScrollRate = 65;
  int16_t ArtWScrollRate = 100;
  int16_t PageRate = 45;
  int16_t ListRate = 45;
  bool LoopList = false;
  bool AtiSwitcher = false;
  int32_t xres = 800;
  int32_t yres = 600;
  float RefRa = 60;
  float Bitsa = 16;
  bool EnforceRes = true;
  bool Dual = false;
  std::string DualPosition = "0";
  int32_t DualWidth = 0;
  int32_t DualHeight = 0;
  int16_t DualType = 0;
  bool ShutDownOnExit = false;
  int32_t ReturnDelay = 3000;

  // --- 3dModels ---
  int16_t RotationStep = 3;
  bool UseModels = true;

  // --- Volume: fractions of the master volume ---
  double EventSounds = 1;
  double VideoSounds = 1;
  double AttractVideoSounds = 1;
  double BackgroundMusic = 0.75;

  // --- DX: renderer ---
  int16_t FPS = 15;
  int16_t MaxTexSize = 256;
  int16_t MaxVidTex = 255;
  bool UseOldVidMode = false;
  int16_t TexFormat = 0;
  int16_t Rage128 = 0;
  int16_t RenderMode = 23;
  bool UseFilters = false;

  // --- SpecialOptions: launch options ---
  bool AspectFix = false;
  bool FourWayFix = false;  // key "4wayFix"
  bool VerifyMameGames = false;
  bool SendResToMAME = false;
  bool FindAlternate = false;
  bool SendColors = false;

  // --- External Apps --- (paths resolved with ResolveAppPath)
  std::string ScreenSaverPath;  // default "\" → the application folder + "\"
  std::string ScreenSaverName;
  std::string StartUpAppPath;
  std::string StartUpAppExe;
  std::string StartUpAppCLO;
  bool WaitUntilAppFinishes = false;
  std::string ShutDownAppPath;
  std::string ShutDownAppExe;
  std::string ShutDownAppCLO;

  // --- Communication Options ---
  int16_t CommunicationMode = -1;  // -1 = no companion application
  std::string CommunicationAppPath;
  std::string CommunicationAppExe;
  int16_t WaitUntil = 100;  // ms
  std::string TextPathandName;
  std::string DataToSend;

  // --- BookKeeping: state kept between runs ---
  // Below ThemesDir, with a leading and a trailing "\"; Default Skin when the file leaves it empty.
  std::string CurrentSkin = "\\Torvalle\\";
  std::string DefaultSkin = "\\Torvalle\\";
  double ScreenSaverRate = -1;  // idle seconds, -1 = never
  double VolRate = 0;           // master volume, -100..0
  bool Mute = false;
  int16_t tempLi = 0;  // list position to return to
  int16_t tempdr = 0;  // virtual directory to return to
  int16_t tempfs = 0;  // list font size chosen by the operator
  std::string InfoFontSize = "18";
  double FavoriteDir = -1;  // favorites virtual directory, -1 = none
  bool NeedsRestarted = false;

  // --- Dirs: artwork and ROM folders (skin frontend.ini first, then dirs.ini) ---
  std::string AltElement1;        // folder name + "\"
  std::string AltElement2;        // folder name + "\"
  std::string PrimaryArtworkDir;  // resolved with ResolveAppPath
  // Folder lists, each element resolved and ending in "\". An element left empty in the file
  // stays as an empty element (RomDirs is indexed by the catalogue's ROM folder field); users
  // skip empty folders. ArtworkDirs is the additional folders, then PrimaryArtworkDir last.
  std::vector<std::string> ArtworkDirs;  // searched from the first element
  std::vector<std::string> RomDirs;      // the catalogue's ROM folder index points into it

  // Application folder + "\themes" (text; CurrentSkin is appended to it).
  std::string ThemesDir;

  bool operator==(const Settings&) const = default;
};

// frontend.ini in the application folder (AppPath()).
std::filesystem::path FrontendIniPath();

// Creates an empty frontend.ini when there is none (safely). False when it could not be made.
bool EnsureFrontendIni();

// Values that the "whole" or "bool" conversion cannot read (such as an empty PathInterval or
// Videos=Yes) take the key's default and are noted in the log. A missing frontend.ini is created
// empty first; an unreadable one reads as empty.
//
// Reads every section but the later BookKeeping keys: Zarvane, 3dModels, Volume, DX,
// SpecialOptions, External Apps, Communication Options, Current Skin and Default Skin, then sets
// ThemesDir and reads the Dirs keys. The caller stops timCheckForVid and sets its interval to
// VideoDelay.
void LoadSettings(Settings& s);

// Reads the BookKeeping section (Current Skin .. FavoriteDir, and NeedsRestarted). The caller
// reloads the idle countdown from ScreenSaverRate.
void LoadBookKeeping(Settings& s);

// Writes the BookKeeping section: tempLi = listPosition, tempdr = currentDir (both also stored in
// s), then tempfs, Info Font Size, FavoriteDir, Current Skin, Default Skin, ScreenSaverRate,
// VolRate, Mute. The file is replaced safely, never half-written. False when it cannot be written.
bool SaveCfg(Settings& s, int listPosition, int currentDir);

// NeedsRestarted of BookKeeping, read afresh from the file, and written ("1" / "0") alone.
bool ReadNeedsRestarted();
bool SaveNeedsRestarted(bool on);

// The current skin's folder as text (ThemesDir + CurrentSkin, DefaultSkin when CurrentSkin is
// empty), and its theme.ini.
std::string SkinFolder(const Settings& s);
std::filesystem::path SkinThemeIniPath(const Settings& s);

// A key of the current skin's theme.ini: the trimmed text.
std::string ReadSkinTheme(const Settings& s, std::string_view section, std::string_view key,
                          std::string_view def);
// The numeric form: "True" reads as 1, "False" as 0, anything else as Val of the text.
double ReadSkinThemeNumber(const Settings& s, std::string_view section, std::string_view key,
                           std::string_view def);

// The intervals (ms) that the scroll-rate set gives the movement timers and timtorefresh.
struct ScrollTimerIntervals {
  int timUp = 5;
  int timdown = 5;
  int timleft = 5;
  int timright = 5;
  int timNp = 5;
  int timPp = 5;
  int timtorefresh = 0;
};

// Nothing when listScrollRate is below 16 (the timers keep their designed 5 ms intervals);
// otherwise the intervals to apply: the six movement timers and timtorefresh are stopped, given
// these intervals, and the movement timers are left stopped.
std::optional<ScrollTimerIntervals> ScrollRateSet(const Settings& s);

}  // namespace tv
