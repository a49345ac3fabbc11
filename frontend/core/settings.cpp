/*
 * Loads and saves the front end's settings. LoadSettings reads each section of frontend.ini
 * through Reader, which turns a key's text and its documented default into the member's type. It
 * then sets the skin keys, ThemesDir and the Dirs folders, whose lookup depends on the skin chosen
 * just before. LoadBookKeeping and SaveCfg read and write the BookKeeping section; the save
 * rewrites the whole file text in one replacement. Theme keys go through one process-wide cache of
 * the parsed theme.ini, guarded by a mutex and reloaded when the file's path, size or modification
 * time changes.
 */
#include "frontend/core/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "platform/volumes.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

// Readers for the conversions of the settings tables. Each takes the default as text, the way the
// file's keys are documented, so a key and its default read through the same rule.
class Reader {
 public:
  // Holds references to the parsed file and to the section text, so a Reader must not outlive
  // either; each one here lives within the function that loaded the file.
  Reader(const IniFile& ini, std::string_view section) : ini_(ini), section_(section) {}

  std::string Text(std::string_view key, std::string_view def) const {
    return ini_.Get(section_, key, def);
  }
  int16_t Int16(std::string_view key, std::string_view def) const {
    return NumberInt16(Text(key, def));
  }
  int32_t Int32(std::string_view key, std::string_view def) const {
    return NumberInt32(Text(key, def));
  }
  float Single(std::string_view key, std::string_view def) const {
    return NumberSingle(Text(key, def));
  }
  double Double(std::string_view key, std::string_view def) const {
    return NumberDouble(Text(key, def));
  }
  bool NonzeroFlag(std::string_view key, std::string_view def) const {
    return Nonzero(Text(key, def)) != 0;
  }
  // "whole" and "bool" keys must hold a number (or True/False). The old program stopped with a
  // type-mismatch error on anything else; here such a value reads as the key's default.
  int16_t WholeValue(std::string_view key, std::string_view def) const {
    std::string text = Text(key, def);
    // A value that Whole cannot read is logged, and then the default itself is converted; a
    // default that is also unreadable gives 0.
    if (auto v = Whole(text)) return *v;
    Complain(key, text);
    return Whole(def).value_or(0);
  }
  bool BoolValue(std::string_view key, std::string_view def) const {
    std::string text = Text(key, def);
    // Same pattern for bool keys: BoolWord's result is compared with 0, and an unreadable default
    // gives false.
    if (auto v = BoolWord(text)) return *v != 0;
    Complain(key, text);
    return BoolWord(def).value_or(0) != 0;
  }
  std::string Path(std::string_view key, std::string_view def) const {
    return ResolveAppPath(Text(key, def));
  }

 private:
  void Complain(std::string_view key, std::string_view text) const {
    // At most 40 characters of the bad value are shown, with control characters and DEL turned
    // into '?' so that a stray line break or escape cannot split the log line.
    std::string shown(text.substr(0, 40));
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    Log("frontend.ini [" + std::string(section_) + "] " + std::string(key) + "=\"" + shown +
        "\" is not a valid value; the default is used");
  }
  const IniFile& ini_;
  std::string_view section_;
};

// The application's file of that name, in whatever case it is written; the exact name when none.
std::filesystem::path AppFile(std::string_view name) {
  // Example: with a file named DIRS.INI in the application folder, "dirs.ini" returns that file's
  // real path; with no match, the exact name is converted with NativePath.
  std::string text = AppPath() + "\\" + std::string(name);
  if (auto found = FindFileNoCase(text)) return *found;
  return NativePath(text);
}

// Each element resolved against the application folder, then, unless it starts with a drive
// ("C:"), against the volume labels. Empty elements stay: a ROM folder index points into the list.
std::vector<std::string> FolderList(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view part : SplitVB(text, ';')) {
    std::string folder = ResolveAppPath(part);
    // A result shorter than two characters, or one without ':' as its second character, has no
    // drive letter and goes through the volume labels; a resolved "C:\roms\" keeps its drive and
    // skips that step.
    if (folder.size() < 2 || folder[1] != ':') folder = ResolveVolumePath(folder);
    out.push_back(std::move(folder));
  }
  return out;
}

void ReadDirs(Settings& s) {
  // The skin's frontend.ini is looked up ignoring case in the current skin's folder, so
  // CurrentSkin and ThemesDir must be set before this runs; when no such file exists, an empty
  // path is loaded.
  const IniFile skin = IniFile::Load(
      FindFileNoCase(SkinFolder(s) + "frontend.ini").value_or(std::filesystem::path()));
  const IniFile dirs = IniFile::Load(AppFile("dirs.ini"));
  // The skin's own settings win unless the value found there is empty.
  auto dirsKey = [&](std::string_view key) {
    std::string v = skin.Get("Dirs", key, "");
    return v.empty() ? dirs.Get("Dirs", key, "") : v;
  };
  s.AltElement1 = dirsKey("AltElement1") + "\\";
  s.AltElement2 = dirsKey("AltElement2") + "\\";
  s.PrimaryArtworkDir = ResolveAppPath(dirsKey("Primary Artwork Dir"));
  // The primary folder is appended last, so it is searched after every additional folder; for
  // example, "a;b" with primary P gives the list a, b, P.
  s.ArtworkDirs = FolderList(dirsKey("Additional AW Dirs") + ";" + s.PrimaryArtworkDir);
  // The ROM folders come from dirs.ini alone; the skin's file cannot override them.
  s.RomDirs = FolderList(dirs.Get("Dirs", "roms", ""));
}

void ReadSkinKeys(Settings& s, const IniFile& ini) {
  Reader r(ini, "BookKeeping");
  s.CurrentSkin = r.Text("Current Skin", "\\Torvalle\\");
  s.DefaultSkin = r.Text("Default Skin", "\\Torvalle\\");
  // An empty Current Skin falls back to Default Skin; if that is empty too, the skin stays empty.
  if (s.CurrentSkin.empty()) s.CurrentSkin = s.DefaultSkin;
}

// The parsed theme.ini of the current skin, kept while the file is unchanged: a skin load reads
// dozens of keys from it.
struct ThemeCache {
  std::mutex mutex;
  std::filesystem::path file;
  struct timespec mtime {};
  // -1 never equals a real file size, so the first lookup always loads the file.
  off_t size = -1;
  IniFile ini;
};

ThemeCache& Theme() {
  // Constructed once, on the first call; the language makes concurrent first calls wait for that
  // single construction.
  static ThemeCache cache;
  return cache;
}

std::string ThemeValue(const Settings& s, std::string_view section, std::string_view key,
                       std::string_view def) {
  std::filesystem::path file = SkinThemeIniPath(s);
  ThemeCache& c = Theme();
  // The lock is held across the stat and any reload, so a concurrent caller never reads the cached
  // IniFile while it is being replaced.
  std::lock_guard<std::mutex> lock(c.mutex);
  struct stat st {};
  // With no theme.ini, the answer comes from an empty IniFile, the same lookup as for an absent
  // key; the cached copy is left untouched.
  if (::stat(file.c_str(), &st) != 0) return IniFile().Get(section, key, def);
  // The file is reparsed when its path, its size or its modification time, to the nanosecond,
  // differs from the cached values; a skin change alters the path.
  if (c.file != file || c.size != st.st_size || c.mtime.tv_sec != st.st_mtim.tv_sec ||
      c.mtime.tv_nsec != st.st_mtim.tv_nsec) {
    c.ini = IniFile::Load(file);
    c.file = file;
    c.size = st.st_size;
    c.mtime = st.st_mtim;
  }
  return c.ini.Get(section, key, def);
}

std::string BoolText(bool on) {
  return on ? "-1" : "0";
}

}  // namespace

std::filesystem::path FrontendIniPath() {
  return AppFile("frontend.ini");
}

bool EnsureFrontendIni() {
  std::filesystem::path file = FrontendIniPath();
  std::error_code ec;
  // exists with an error_code does not throw; an existing file is never rewritten here.
  if (std::filesystem::exists(file, ec)) return true;
  std::string error;
  // An empty text creates the file with no keys, so every later read falls back to the defaults.
  if (!ReplaceFileContents(file, "", &error)) {
    Log("cannot create " + error);
    return false;
  }
  return true;
}

void LoadSettings(Settings& s) {
  // The result is not checked: when the file could not be made, the load goes on and the keys take
  // their defaults.
  EnsureFrontendIni();
  const IniFile ini = IniFile::Load(FrontendIniPath());

  {
    Reader r(ini, "Zarvane");
    s.MenuStyle = r.Int16("MenuStyle", "1");
    s.UseInjector = r.NonzeroFlag("UseInjector", "0");
    s.SkinRefreshStyle = r.Int16("SkinRefreshStyle", "0");
    // SkinRefreshStyle is read just before so that it can force the captions on; for example,
    // AutoPath=0 with SkinRefreshStyle=2 gives true.
    s.AutoPathOn = r.Double("AutoPath", "1") > 0 || s.SkinRefreshStyle > 0;
    s.PathCycles = SplitVB(r.Text("PathCycles", "1"), '|');
    s.PathInterval = r.WholeValue("PathInterval", "1");
    s.LogoGeneration = r.BoolValue("LogoGeneration", "1");
    s.TruncateNames = r.BoolValue("TruncateNames", "1");
    s.ToggleSnap = r.BoolValue("ToggleSnap", "1");
    // A timer interval: a number that is no valid interval leaves the timer without ticks.
    std::string toggle = r.Text("ToggleTime", "0");
    // IsNumberText screens the text before Val, and a negative number is raised to 0; for example,
    // "-250" gives 0 and "fast" gives 0.
    s.ToggleTime = IsNumberText(toggle) ? std::max(0, ToInt32(Val(toggle))) : 0;
    s.Videos = r.BoolValue("Videos", "1");
    s.VideoDelay = r.WholeValue("VideoDelay", "500");
    s.PulseHighlight = r.NonzeroFlag("pulse highlight", "0");
    s.listScrollRate = r.Int16("listScrollRate", "65");
    s.ArtWScrollRate = r.Int16("ArtWScrollRate", "100");
    s.PageRate = r.Int16("PageRate", "45");
    s.ListRate = r.Int16("ListRate", "45");
    s.LoopList = r.NonzeroFlag("LoopList", "0");
    s.AtiSwitcher = r.NonzeroFlag("AtiSwitcher", "0");
    s.xres = r.Int32("xres", "800");
    s.yres = r.Int32("yres", "600");
    s.RefRa = r.Single("RefRa", "60");
    s.Bitsa = r.Single("Bitsa", "16");
    s.EnforceRes = r.NonzeroFlag("EnforceRes", "1");
    s.Dual = r.NonzeroFlag("Dual", "0");
    s.DualPosition = r.Text("DualPosition", "0");
    s.DualWidth = r.Int32("DualWidth", "0");
    s.DualHeight = r.Int32("DualHeight", "0");
    s.DualType = r.Int16("DualType", "0");
    s.ShutDownOnExit = r.NonzeroFlag("ShutDownOnExit", "0");
    s.ReturnDelay = r.Int32("ReturnDelay", "3000");
  }
  {
    Reader r(ini, "3dModels");
    s.RotationStep = r.Int16("RotationStep", "3");
    s.UseModels = r.NonzeroFlag("UseModels", "1");
  }
  {
    Reader r(ini, "Volume");
    s.EventSounds = r.Double("EventSounds", "1");
    s.VideoSounds = r.Double("VideoSounds", "1");
    s.AttractVideoSounds = r.Double("AttractVideoSounds", "1");
    s.BackgroundMusic = r.Double("BackgroundMusic", ".75");
  }
  {
    Reader r(ini, "DX");
    s.FPS = r.WholeValue("FPS", "15");
    s.MaxTexSize = r.Int16("MaxTexSize", "256");
    s.MaxVidTex = r.Int16("MaxVidTex", "255");
    s.UseOldVidMode = r.NonzeroFlag("UseOldVidMode", "0");
    s.TexFormat = r.Int16("TexFormat", "0");
    s.Rage128 = r.Int16("Rage128", "0");
    s.RenderMode = r.WholeValue("RenderMode", "23");
    s.UseFilters = r.NonzeroFlag("UseFilters", "0");
  }
  {
    Reader r(ini, "SpecialOptions");
    s.AspectFix = r.NonzeroFlag("AspectFix", "0");
    s.FourWayFix = r.NonzeroFlag("4wayFix", "0");
    s.VerifyMameGames = r.NonzeroFlag("VerifyMameGames", "0");
    s.SendResToMAME = r.NonzeroFlag("SendResToMAME", "0");
    s.FindAlternate = r.NonzeroFlag("FindAlternate", "0");
    s.SendColors = r.NonzeroFlag("SendColors", "0");
  }
  {
    Reader r(ini, "External Apps");
    s.ScreenSaverPath = r.Path("ScreenSaverPath", "\\");
    s.ScreenSaverName = r.Text("ScreenSaverName", "");
    s.StartUpAppPath = r.Path("StartUpAppPath", "\\");
    s.StartUpAppExe = r.Text("StartUpAppExe", "");
    s.StartUpAppCLO = r.Text("StartUpAppCLO", "");
    s.WaitUntilAppFinishes = r.NonzeroFlag("WaitUntilAppFinishes", "0");
    s.ShutDownAppPath = r.Path("ShutDownAppPath", "\\");
    s.ShutDownAppExe = r.Text("ShutDownAppExe", "");
    s.ShutDownAppCLO = r.Text("ShutDownAppCLO", "");
  }
  {
    Reader r(ini, "Communication Options");
    s.CommunicationMode = r.WholeValue("CommunicationMode", "-1");
    s.CommunicationAppPath = r.Path("CommunicationAppPath", "");
    s.CommunicationAppExe = r.Text("CommunicationAppExe", "");
    s.WaitUntil = r.WholeValue("WaitUntil", "100");
    s.TextPathandName = r.Text("TextPathandName", "");
    s.DataToSend = r.Text("DataToSend", "");
  }
  // The skin names are read before ThemesDir is set and ReadDirs runs, because SkinFolder builds
  // the skin's folder from both.
  ReadSkinKeys(s, ini);

  s.ThemesDir = AppPath() + "\\themes";
  ReadDirs(s);

  // A skin may bring its own path captions.
  std::string caption = ReadSkinTheme(s, "General", "PathCaption", "");
  // The theme lookup just above needs ThemesDir and the skin names, so it stays after them; a
  // non-empty PathCaption replaces the PathCycles read from frontend.ini.
  if (!caption.empty()) s.PathCycles = SplitVB(caption, '|');
}

void LoadBookKeeping(Settings& s) {
  EnsureFrontendIni();
  const IniFile ini = IniFile::Load(FrontendIniPath());
  // Re-reads the skin names too, so a BookKeeping reload also picks up a changed Current Skin.
  ReadSkinKeys(s, ini);
  Reader r(ini, "BookKeeping");
  s.ScreenSaverRate = r.Double("ScreenSaverRate", "-1");
  s.VolRate = r.Double("VolRate", "0");
  s.Mute = r.NonzeroFlag("Mute", "0");
  s.tempLi = r.Int16("templi", "0");
  s.tempdr = r.Int16("tempdr", "0");
  s.tempfs = r.Int16("tempfs", "0");
  s.InfoFontSize = r.Text("Info Font Size", "18");
  s.FavoriteDir = r.Double("FavoriteDir", "-1");
  s.NeedsRestarted = r.NonzeroFlag("NeedsRestarted", "0");
}

bool SaveCfg(Settings& s, int listPosition, int currentDir) {
  s.tempLi = ToInt16(listPosition);
  s.tempdr = ToInt16(currentDir);
  // Every value is turned into its file text before the file is read; VolRate is narrowed to float
  // before it is formatted.
  const std::pair<const char*, std::string> values[] = {
      {"tempLi", std::to_string(s.tempLi)},
      {"tempdr", std::to_string(s.tempdr)},
      {"tempfs", std::to_string(s.tempfs)},
      {"Info Font Size", s.InfoFontSize},
      {"FavoriteDir", NumberText(s.FavoriteDir)},
      {"Current Skin", s.CurrentSkin},
      {"Default Skin", s.DefaultSkin},
      {"ScreenSaverRate", NumberText(s.ScreenSaverRate)},
      {"VolRate", SingleText(ToSingle(s.VolRate))},
      {"Mute", BoolText(s.Mute)},
  };
  // All keys go into the file in one safe replacement: a power cut leaves the old settings or
  // the new ones. A file that exists but cannot be read is left alone rather than replaced by
  // the BookKeeping keys alone.
  std::filesystem::path file = FrontendIniPath();
  std::string text;
  std::error_code ec;
  // A missing file is not an error: the keys are set into text that was empty at the start, which
  // gives a file holding the BookKeeping section alone.
  if (!ReadWholeFile(file, text) && std::filesystem::exists(file, ec)) {
    Log("cannot read " + file.string() + "; settings not saved");
    return false;
  }
  // IniSetValue runs once per key, in the order of values, each call working on the text that the
  // previous call returned.
  for (const auto& [key, value] : values) text = IniSetValue(text, "BookKeeping", key, value);
  std::string error;
  if (!ReplaceFileContents(file, text, &error)) {
    Log("cannot save settings: " + error);
    return false;
  }
  return true;
}

bool ReadNeedsRestarted() {
  // Reads the file at each call rather than a Settings member, so a value written since the load
  // is seen.
  return Nonzero(IniRead(FrontendIniPath(), "BookKeeping", "NeedsRestarted", "0")) != 0;
}

bool SaveNeedsRestarted(bool on) {
  // Writes only this one key, with "1" rather than BoolText's "-1"; the reader above tests for
  // nonzero.
  return IniWrite(FrontendIniPath(), "BookKeeping", "NeedsRestarted", on ? "1" : "0");
}

std::string SkinFolder(const Settings& s) {
  // Example: ThemesDir "X\themes" with CurrentSkin "\Torvalle\" gives "X\themes\Torvalle\"; the
  // skin names carry both backslashes.
  return s.ThemesDir + (s.CurrentSkin.empty() ? s.DefaultSkin : s.CurrentSkin);
}

std::filesystem::path SkinThemeIniPath(const Settings& s) {
  std::string text = SkinFolder(s) + "\\theme.ini";
  if (auto found = FindFileNoCase(text)) return *found;
  return NativePath(text);
}

std::string ReadSkinTheme(const Settings& s, std::string_view section, std::string_view key,
                          std::string_view def) {
  return ThemeValue(s, section, key, def);
}

double ReadSkinThemeNumber(const Settings& s, std::string_view section, std::string_view key,
                           std::string_view def) {
  std::string v = ThemeValue(s, section, key, def);
  if (EqualsNoCase(v, "True")) return 1;
  if (EqualsNoCase(v, "False")) return 0;
  return Val(v);
}

std::optional<ScrollTimerIntervals> ScrollRateSet(const Settings& s) {
  // Below 16 the timers keep their intervals; for example, listScrollRate 10 gives nothing, while
  // 65 gives timUp = timdown = 65.
  if (s.listScrollRate < 16) return std::nullopt;
  // A timer cannot run backwards; a negative rate leaves its timers without ticks.
  auto ms = [](int16_t v) { return std::max<int>(0, v); };
  ScrollTimerIntervals t;
  t.timUp = t.timdown = ms(s.listScrollRate);
  t.timleft = t.timright = ms(s.PageRate);
  t.timNp = t.timPp = ms(s.ListRate);
  t.timtorefresh = ms(s.ArtWScrollRate);
  return t;
}

}  // namespace tv
