// The input bindings: which key code drives which of the 25 functions, and what the mouse
// buttons, joystick buttons and joystick axes stand for.
//
// Every device speaks key codes (Windows virtual-key codes): a keyboard key is its own code, and a
// mouse button, joystick button or axis direction is bound to the code whose function it should
// trigger. The bindings live in the sections "Keys", "Mouse" and "Joystick" of the application's
// frontend.ini; a skin may carry its own frontend.ini whose entries win key by key.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Binding slots in the row order of the keyboard screen. Each odd slot is the shifted function of
// the slot before it.
enum BindingSlot : int {
  UiUp = 0,
  SuiVolUp,
  UiDown,
  SuiVolDown,
  UiPrev50,
  SuiPrevLet,
  UiNext50,
  SuiNextLet,
  UiPreviousPath,
  SuiPrevSong,
  UiNextPath,
  SuiNextSong,
  UiSelect,
  SuiRandSel,
  UiExit,
  SuiForceExit,
  UiInfo,
  SuiScreenSav,
  UiSearch,
  SuiMute,
  UiConfig,
  UiShift,
  UiPrint,
  UiFav,
  UiLaunch,
};
inline constexpr int kBindingCount = 25;

// The INI key of a slot as the keyboard screen writes it ("UiUp"), its screen caption
// ("List Up") and its default ("38", or "" for unbound).
std::string_view BindingKeyName(int slot);
std::string_view BindingCaption(int slot);
std::string_view BindingDefault(int slot);

// Joystick axes in the order of their INI keys.
enum JoyAxis : int { AxisX = 0, AxisY, AxisZ, AxisRX, AxisRY, AxisRZ, AxisSlider };
inline constexpr int kAxisCount = 7;

struct InputBindings {
  // Key bindings by slot; 0 is unbound. Stored as read (a fractional value compares rounded).
  std::array<double, kBindingCount> keys{};

  // Section "Mouse".
  std::string ScrollAxis = "Y";  // "X", "Y" or "Z" (wheel); anything else scrolls nothing
  double MouseMultiplier = -1;
  bool Lightgun = false;
  bool ShowCursor = false;
  std::array<int16_t, 8> MouseButton;  // -1 unbound

  // Section "Joystick".
  std::array<int16_t, 17> JoyButton;  // "b0".."b16"; -1 unbound
  // [axis][0 = minus, 1 = plus]; -1 unbound.
  std::array<std::array<int16_t, 2>, kAxisCount> AxisBinding;
  double Tolerance = 0;
  int16_t JoystickId = 0;  // 1 = first controller; 0 = no joystick
  int16_t USBAdaptorFix = 0;

  // The older joystick action words, keys "b 0".."b 11", application file only.
  std::array<std::string, 12> JoyAction;

  InputBindings() {
    MouseButton.fill(-1);
    JoyButton.fill(-1);
    for (auto& a : AxisBinding) a.fill(-1);
  }

  // The key code of a slot, rounded to 16 bits.
  int KeyCode(int slot) const;
  // True when the incoming code is the slot's binding. Code 0 matches every unbound slot (a mouse
  // or joystick binding of 0 sends it).
  bool Is(int slot, int code) const { return KeyCode(slot) == code; }
};

// Where the bindings are read from: the application's frontend.ini and the skin input file
// (frontend.ini inside the current skin's folder; it need not exist).
struct BindingFiles {
  std::filesystem::path app;
  std::filesystem::path skin;
};

// The skin input file of a skin folder (native path, case-insensitive look-up); the plain
// folder/frontend.ini when there is none.
std::filesystem::path SkinInputFile(const std::filesystem::path& skinFolder);

// Fills the key, mouse and joystick bindings (everything but JoyAction). Missing files, sections
// and keys give the defaults. UiLaunch is read from the application file alone.
void getKeys(InputBindings& b, const BindingFiles& files);

// Writes the 25 key bindings to section "Keys" of the application's frontend.ini (never the skin
// input file), keeping the rest of the file: each slot's key code in decimal, "00" for an
// unbound slot. The codes themselves are written, so every binding (keypad digits, the extra
// mouse buttons 5 and 6, codes without a name) reads back as it was. False when the file could
// not be read or written.
bool SaveKeyBindings(const InputBindings& b, const std::filesystem::path& appIni);

// Write the joystick screen's section "Joystick" ("JoystickID", Tolerance, USBAdaptorFix, "b0" to
// "b15", the fourteen axis keys) and the mouse screen's section "Mouse" (ScrollAxis,
// MouseMultiplier, Lightgun and ShowCursor as -1 or 0, MouseButton0 to 5) of the application's
// frontend.ini, keeping the rest of the file ("b16", MouseButton6 and 7 among it). False when
// the file could not be read or written.
bool SaveJoystickBindings(const InputBindings& b, const std::filesystem::path& appIni);
bool SaveMouseBindings(const InputBindings& b, const std::filesystem::path& appIni);

// Fills the joystick action words from the application file alone.
void GetJoyKeys(InputBindings& b, const std::filesystem::path& appIni);

// The emulator exit-button mask: 2^n for the first action word n that is exactly "Exit";
// nothing when there is none.
std::optional<int> ExitButtonMask(const InputBindings& b);

// True when the skin input file exists and has a [Keys], [Joystick] or [Mouse] section header
// (any case, blanks around it allowed).
bool HasCustomInputs(const std::filesystem::path& skinInputFile);

}  // namespace tv
