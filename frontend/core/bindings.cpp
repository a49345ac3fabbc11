/*
 * Reads and writes the front end's input bindings. getKeys builds one Reader over the application
 * and skin INI files and fills an InputBindings slot by slot through kSlots, where a non-empty
 * skin value overrides the application value. The three Save functions edit only the application
 * file's text with IniSetValue and then replace the file whole. Values travel as decimal text
 * parsed with Val, with -1 marking an unbound mouse or joystick entry. GetJoyKeys and
 * ExitButtonMask form a separate path over the older joystick action words.
 */
#include "frontend/core/bindings.h"

#include <fstream>

#include "shared/ini.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

struct SlotInfo {
  const char* key;
  const char* caption;
  const char* def;
};

// getKeys and the Save functions index this table by slot number, so its rows must stay in the
// BindingSlot enum's order.
constexpr SlotInfo kSlots[kBindingCount] = {
    {"UiUp", "List Up", "38"},
    {"SuiVolUp", "Volume Up", ""},
    {"UiDown", "List Down", "40"},
    {"SuiVolDown", "Volume Down", ""},
    {"UiPrev50", "Page Up", ""},
    {"SuiPrevLet", "Previous Letter", ""},
    {"UiNext50", "Page Down", ""},
    {"SuiNextLet", "Next Letter", ""},
    {"UiPreviousPath", "Previous List", ""},
    {"SuiPrevSong", "Previous Song", ""},
    {"UiNextPath", "Next List", ""},
    {"SuiNextSong", "Next Song", ""},
    {"UiSelect", "Select", "49"},
    {"SuiRandSel", "Random Select", ""},
    {"UiExit", "Cancel Select / Exit", "27"},
    {"SuiForceExit", "Exit and Force Shutdown", ""},
    {"UiInfo", "Game Info Menu", ""},
    {"SuiScreenSav", "Invoke ScreenSaver", ""},
    {"UiSearch", "Search List", ""},
    {"SuiMute", "Mute", ""},
    {"UiConfig", "Config Menu", "9"},
    {"UiShift", "Shift Key", ""},
    {"UiPrint", "Print List Stats", ""},
    {"UiFav", "Favorite Tagger", ""},
    {"UiLaunch", "Launch External App", ""},
};

// The order in which the keys are read (it matters only to a file read as it changes, but the
// order is part of how the record fills).
constexpr int kReadOrder[kBindingCount] = {
    UiUp,       UiDown,       UiNext50,   UiPrev50,     UiConfig,   UiNextPath,  UiPreviousPath,
    UiSelect,   UiExit,       UiSearch,   UiInfo,       UiShift,    UiPrint,     UiFav,
    UiLaunch,   SuiVolUp,     SuiVolDown, SuiPrevLet,   SuiNextLet, SuiPrevSong, SuiNextSong,
    SuiRandSel, SuiForceExit, SuiMute,    SuiScreenSav,
};

// The order in which the keyboard screen writes them.
constexpr int kWriteOrder[kBindingCount] = {
    UiUp,       UiDown,       UiPrev50,   UiNext50,     UiPreviousPath, UiNextPath,  UiSelect,
    UiExit,     UiSearch,     UiInfo,     UiConfig,     UiShift,        UiFav,       UiPrint,
    UiLaunch,   SuiVolUp,     SuiVolDown, SuiPrevLet,   SuiNextLet,     SuiPrevSong, SuiNextSong,
    SuiRandSel, SuiForceExit, SuiMute,    SuiScreenSav,
};

// Base names of the axis keys in JoyAxis order; "-" or "+" is appended for the two directions, as
// in "Xaxis-".
constexpr const char* kAxisKeys[kAxisCount] = {"Xaxis",  "Yaxis",  "Zaxis", "RXaxis",
                                               "RYaxis", "RZaxis", "Slider"};

// One binding: the skin file's trimmed value, or when that is empty the application file's
// value with the default.
class Reader {
 public:
  // Both files are loaded once here, so every lookup made through one Reader sees the same
  // contents.
  explicit Reader(const BindingFiles& files)
      : app_(IniFile::Load(files.app)), skin_(IniFile::Load(files.skin)) {}

  // The skin lookup uses an empty default, so a skin value wins only when it is non-empty after
  // trimming; a blank skin entry falls through to the application file and then to def.
  std::string Get(std::string_view section, std::string_view key, std::string_view def) const {
    std::string v = Trim(skin_.Get(section, key, ""));
    if (!v.empty()) return v;
    return Trim(app_.Get(section, key, def));
  }
  // Skips the skin file entirely; getKeys uses it for UiLaunch.
  std::string AppOnly(std::string_view section, std::string_view key, std::string_view def) const {
    return Trim(app_.Get(section, key, def));
  }

 private:
  IniFile app_;
  IniFile skin_;
};

// Empty text means the key was absent or blank in both files and gives -1 (unbound); any other
// text is parsed and narrowed with ToInt16.
int16_t DeviceBinding(const std::string& text) {
  if (text.empty()) return -1;
  return ToInt16(Val(text));
}

}  // namespace

// All three lookups give an empty view for a slot outside 0..kBindingCount-1.
std::string_view BindingKeyName(int slot) {
  return slot >= 0 && slot < kBindingCount ? kSlots[slot].key : "";
}
std::string_view BindingCaption(int slot) {
  return slot >= 0 && slot < kBindingCount ? kSlots[slot].caption : "";
}
std::string_view BindingDefault(int slot) {
  return slot >= 0 && slot < kBindingCount ? kSlots[slot].def : "";
}

// An out-of-range slot gives -1; otherwise the stored double goes through ToInt16, so Is compares
// against the narrowed value.
int InputBindings::KeyCode(int slot) const {
  if (slot < 0 || slot >= kBindingCount) return -1;
  return ToInt16(keys[slot]);
}

// A case-insensitive match inside the folder wins; otherwise the exact path is returned even if it
// does not exist, which HasCustomInputs answers with false.
std::filesystem::path SkinInputFile(const std::filesystem::path& skinFolder) {
  std::filesystem::path plain = skinFolder / "frontend.ini";
  if (auto found = FindFileNoCase(plain)) return *found;
  return plain;
}

void getKeys(InputBindings& b, const BindingFiles& files) {
  Reader r(files);
  for (int slot : kReadOrder) {
    const SlotInfo& s = kSlots[slot];
    // UiLaunch alone ignores the skin file's value.
    std::string text =
        slot == UiLaunch ? r.AppOnly("Keys", s.key, s.def) : r.Get("Keys", s.key, s.def);
    // Stored as parsed, without rounding; KeyCode narrows it only when asked.
    b.keys[slot] = Val(text);
  }

  // Upper-cased, so "y" in either file reads as "Y".
  b.ScrollAxis = UpperAscii(r.Get("Mouse", "ScrollAxis", "Y"));
  b.MouseMultiplier = Val(r.Get("Mouse", "MouseMultiplier", "-1"));
  // Any non-zero number counts as true, which includes the -1 that SaveMouseBindings writes.
  b.Lightgun = Val(r.Get("Mouse", "Lightgun", "0")) != 0;
  b.ShowCursor = Val(r.Get("Mouse", "ShowCursor", "0")) != 0;
  // Eight buttons are read (MouseButton0..7), although SaveMouseBindings writes only 0..5.
  for (int i = 0; i < 8; ++i) {
    b.MouseButton[i] = DeviceBinding(r.Get("Mouse", "MouseButton" + std::to_string(i), ""));
  }

  // Inclusive bound: seventeen keys b0..b16 fill the whole JoyButton array.
  for (int i = 0; i <= 16; ++i) {
    b.JoyButton[i] = DeviceBinding(r.Get("Joystick", "b" + std::to_string(i), ""));
  }
  for (int a = 0; a < kAxisCount; ++a) {
    // Index 0 takes the minus key ("Xaxis-") and index 1 the plus key ("Xaxis+").
    b.AxisBinding[a][0] = DeviceBinding(r.Get("Joystick", std::string(kAxisKeys[a]) + "-", ""));
    b.AxisBinding[a][1] = DeviceBinding(r.Get("Joystick", std::string(kAxisKeys[a]) + "+", ""));
  }
  // The default is empty, so a missing key gives whatever Val returns for empty text.
  b.Tolerance = Val(r.Get("Joystick", "Tolerance", ""));
  b.JoystickId = ToInt16(Val(r.Get("Joystick", "JoystickId", "0")));
  b.USBAdaptorFix = ToInt16(Val(r.Get("Joystick", "USBAdaptorFix", "0")));
}

bool SaveKeyBindings(const InputBindings& b, const std::filesystem::path& appIni) {
  std::string text;
  std::error_code ec;
  // A file that does not exist, or whose existence cannot be checked, starts from empty text; an
  // existing file that cannot be read fails before anything is written.
  if (std::filesystem::exists(appIni, ec) && !ReadWholeFile(appIni, text)) return false;
  for (int slot : kWriteOrder) {
    const int code = b.KeyCode(slot);
    // Each call rewrites one key of section Keys in the accumulated text: 0 is written as "00",
    // and any other code, negative ones included, in plain decimal, so 38 becomes "38".
    text = IniSetValue(text, "Keys", kSlots[slot].key, code == 0 ? "00" : std::to_string(code));
  }
  // The file is replaced once, after all 25 keys are set.
  return ReplaceFileContents(appIni, text);
}

namespace {

// Applies the writes to the file's text and replaces the file.
template <class Fn>
bool RewriteIni(const std::filesystem::path& appIni, Fn&& write) {
  std::string text;
  std::error_code ec;
  // Uses the same read rule as SaveKeyBindings: a missing file starts empty, and an unreadable one
  // fails before any write.
  if (std::filesystem::exists(appIni, ec) && !ReadWholeFile(appIni, text)) return false;
  // write receives a setter that folds each section, key and value into text, so all edits land in
  // one replacement.
  write([&text](std::string_view section, std::string_view key, const std::string& value) {
    text = IniSetValue(text, section, key, value);
  });
  return ReplaceFileContents(appIni, text);
}

}  // namespace

// Only a USBAdaptorFix of exactly 1 is saved as "1"; any other value, 2 or -1 included, becomes
// "0".
bool SaveJoystickBindings(const InputBindings& b, const std::filesystem::path& appIni) {
  return RewriteIni(appIni, [&b](auto set) {
    set("Joystick", "JoystickID", std::to_string(b.JoystickId));
    set("Joystick", "Tolerance", SingleText(static_cast<float>(b.Tolerance)));
    set("Joystick", "USBAdaptorFix", b.USBAdaptorFix == 1 ? "1" : "0");
    // Exclusive bound: b0..b15 are written and b16 keeps whatever the file has.
    for (int i = 0; i < 16; ++i)
      set("Joystick", "b" + std::to_string(i), std::to_string(b.JoyButton[static_cast<size_t>(i)]));
    // Fourteen keys: each of the seven axes with "-" for index 0 and "+" for index 1, matching
    // getKeys.
    for (int a = 0; a < kAxisCount; ++a)
      for (int dir = 0; dir < 2; ++dir)
        set("Joystick", std::string(kAxisKeys[a]) + (dir ? "+" : "-"),
            std::to_string(b.AxisBinding[static_cast<size_t>(a)][static_cast<size_t>(dir)]));
  });
}

// Lightgun and ShowCursor are saved as -1 or 0, which getKeys reads back as true or false.
bool SaveMouseBindings(const InputBindings& b, const std::filesystem::path& appIni) {
  return RewriteIni(appIni, [&b](auto set) {
    set("Mouse", "ScrollAxis", b.ScrollAxis);
    set("Mouse", "MouseMultiplier", SingleText(static_cast<float>(b.MouseMultiplier)));
    set("Mouse", "Lightgun", b.Lightgun ? "-1" : "0");
    set("Mouse", "ShowCursor", b.ShowCursor ? "-1" : "0");
    // Only MouseButton0..5 are written; 6 and 7 keep their file values.
    for (int i = 0; i < 6; ++i)
      set("Mouse", "MouseButton" + std::to_string(i),
          std::to_string(b.MouseButton[static_cast<size_t>(i)]));
  });
}

// The keys contain a blank ("b 0".."b 11"), unlike the "b0" keys of getKeys, and the skin file is
// not consulted.
void GetJoyKeys(InputBindings& b, const std::filesystem::path& appIni) {
  IniFile app = IniFile::Load(appIni);
  for (int i = 0; i < 12; ++i) {
    b.JoyAction[i] = Trim(app.Get("Joystick", "b " + std::to_string(i), ""));
  }
}

std::optional<int> ExitButtonMask(const InputBindings& b) {
  for (int i = 0; i < 12; ++i) {
    // The comparison is exact and case-sensitive; if JoyAction[3] is "Exit" and no earlier word
    // is, the mask is 1 << 3 = 8.
    if (b.JoyAction[i] == "Exit") return 1 << i;
  }
  return std::nullopt;
}

bool HasCustomInputs(const std::filesystem::path& skinInputFile) {
  std::ifstream in(skinInputFile, std::ios::binary);
  // A file that cannot be opened counts as having no custom inputs.
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // Scanning stops at the first matching header; the contents of the sections are never
    // examined.
    std::string t = UpperAscii(Trim(line));
    if (t == "[KEYS]" || t == "[JOYSTICK]" || t == "[MOUSE]") return true;
  }
  return false;
}

}  // namespace tv
