/*
 * Holds the joystick and mouse option screens as generic rows (caption, kind, double value)
 * together with the selection, editing flag and status. JoystickScreen and MouseScreen build the
 * rows from the bindings, and the Apply functions write them back by fixed row positions, so each
 * builder and its Apply must keep the same row order. KeyDown moves the selection or edits a row,
 * Step changes a value according to its kind, and ValueText formats it. A binding row shows the
 * function whose binding matches its stored code.
 */
#include "frontend/input/option_screen.h"

#include <array>
#include <cmath>

namespace tv {
namespace {

struct FunctionName {
  int slot;
  const char* name;
};
// Table order decides which name a code bound to several functions shows, since the search takes
// the first match.
constexpr FunctionName kFunctionNames[kBindingCount] = {
    {UiUp, "Ui Up"},
    {UiDown, "Ui Down"},
    {UiPrev50, "Page Up"},
    {UiNext50, "Page Down"},
    {UiPreviousPath, "Previous List"},
    {UiNextPath, "Next List"},
    {UiSelect, "Ui Select"},
    {UiExit, "Ui Canel/Exit"},
    {UiSearch, "Search"},
    {UiInfo, "Display Info"},
    {UiConfig, "Config Menu"},
    {UiShift, "Shift"},
    {UiPrint, "Print List"},
    {UiFav, "Favorites Tagger"},
    {UiLaunch, "Launch External App"},
    {SuiVolUp, "Volume Up"},
    {SuiVolDown, "Volume Down"},
    {SuiPrevLet, "Previous Letter"},
    {SuiNextLet, "Next Letter"},
    {SuiPrevSong, "Previous Song"},
    {SuiNextSong, "Next Song"},
    {SuiRandSel, "Random Select"},
    {SuiForceExit, "Force Shutdown and Exit"},
    {SuiMute, "Mute"},
    {SuiScreenSav, "Invoke Screensaver"},
};

// The two arrays run in parallel: a scroll row's value indexes both, and index 0 means none.
constexpr const char* kScrollOptions[] = {"None", "X axis", "Y axis", "Scroll Wheel"};
constexpr const char* kScrollValues[] = {"", "X", "Y", "Z"};

constexpr const char* kAxisCaptions[kAxisCount][2] = {
    {"X-", "X+"},
    {"Y-", "Y+"},
    {"Z-", "Z+"},
    {"RX-", "RX+"},
    {"RY-", "RY+"},
    {"RZ-", "RZ+"},
    {"Slider -", "Slider +"},
};

// 7 axes with 2 directions each give 14 rows, 3..16, so the buttons start at 17.
constexpr int kJoystickAxisRow = 3;     // rows 3..16: the axis directions
constexpr int kJoystickButtonRow = 17;  // rows 17..32: buttons 1..16
constexpr int kJoystickButtonRows = 16;
// Mouse rows: 0 hidden, 1 scroll axis, 2 sensitivity, 3..8 buttons, 9 lightgun, 10 show cursor.
constexpr int kMouseButtonRow = 3;  // rows 3..8: buttons 1..6
constexpr int kMouseButtonRows = 6;

}  // namespace

std::string FunctionNameOf(int code, const InputBindings& b) {
  for (const FunctionName& f : kFunctionNames)
    if (b.Is(f.slot, code)) return f.name;
  return std::string(kNoFunction);
}

std::string OptionScreen::ValueText(int row, const InputBindings& b) const {
  const OptionRow& r = rows_[static_cast<size_t>(row)];
  switch (r.kind) {
    case RowKind::kNumber:
      // The cast truncates toward zero.
      return std::to_string(static_cast<long long>(r.value));
    case RowKind::kSwitch:
    case RowKind::kHidden:
      return r.value != 0 ? "Yes" : "No";
    case RowKind::kScrollAxis:
      // Masking with 3 keeps the index in 0..3.
      return kScrollOptions[static_cast<int>(r.value) & 3];
    case RowKind::kSensitivity: {
      char buf[32];
      // Rounding through float shows what ApplyMouseScreen will store; %g drops trailing zeros, so
      // 1 shows as "1".
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(r.value)));
      return buf;
    }
    case RowKind::kBinding:
      return FunctionNameOf(static_cast<int>(r.value), b);
  }
  return {};
}

void OptionScreen::Step(OptionRow& r, bool up) {
  switch (r.kind) {
    case RowKind::kNumber:
      if (up)
        r.value += 1;
      else if (r.value > 0)
        r.value -= 1;
      break;
    case RowKind::kSwitch:
    case RowKind::kHidden:
      r.value = r.value != 0 ? 0 : 1;
      break;
    case RowKind::kScrollAxis:
      // Up steps backwards through the four options (0 goes to 3), down forwards (0 goes to 1).
      r.value = (static_cast<int>(r.value) + (up ? 3 : 1)) % 4;
      break;
    case RowKind::kSensitivity:
      r.value += up ? -0.05 : 0.05;
      break;
    case RowKind::kBinding:
      // Binding rows change only through the key stored in KeyDown.
      break;
  }
}

bool OptionScreen::KeyDown(int code, const InputBindings& b) {
  // Assumes at least one row.
  const int last = static_cast<int>(rows_.size()) - 1;
  OptionRow& row = rows_[static_cast<size_t>(selected_)];
  if (!editing_) {
    if (b.Is(UiUp, code)) {
      selected_ = selected_ == 0 ? last : selected_ - 1;
    } else if (b.Is(UiDown, code)) {
      selected_ = selected_ == last ? 0 : selected_ + 1;
    } else if (b.Is(UiSelect, code)) {
      editing_ = true;
      if (row.kind == RowKind::kBinding) status_ = kPressKeyStatus;
    } else if (b.Is(UiExit, code)) {
      return true;
    }
    return false;
  }
  // Exit ends editing with the value unchanged, so the exit key cannot be stored in a binding row.
  if (b.Is(UiExit, code)) {
    editing_ = false;
  } else if (row.kind == RowKind::kBinding) {
    // Any other key is stored, even one bound to no function; the message then stays until
    // replaced.
    row.value = code;
    editing_ = false;
    if (FunctionNameOf(code, b) == kNoFunction) {
      status_ = kNotBoundStatus;
      return false;
    }
  } else if (b.Is(UiUp, code) || b.Is(UiDown, code)) {
    Step(row, b.Is(UiUp, code));
  } else {
    editing_ = false;
  }
  // Only reached while editing, so the press-key prompt disappears with the next edit key, while
  // the not-bound message survives.
  if (status_ != kNotBoundStatus) status_.clear();
  return false;
}

OptionScreen JoystickScreen(const InputBindings& b) {
  std::vector<OptionRow> rows = {
      {"Joystick Id", RowKind::kNumber, static_cast<double>(b.JoystickId)},
      {"Tolerance", RowKind::kNumber, b.Tolerance},
      {"Usb Fix", RowKind::kSwitch, b.USBAdaptorFix == 1 ? 1.0 : 0.0},
  };
  // Axis-major, direction-minor order, matching row 3 + 2a + dir in ApplyJoystickScreen.
  for (int a = 0; a < kAxisCount; ++a)
    for (int dir = 0; dir < 2; ++dir)
      rows.push_back({kAxisCaptions[a][dir], RowKind::kBinding,
                      static_cast<double>(b.AxisBinding[static_cast<size_t>(a)][dir])});
  for (int i = 0; i < kJoystickButtonRows; ++i)
    rows.push_back({"Button " + std::to_string(i + 1), RowKind::kBinding,
                    static_cast<double>(b.JoyButton[static_cast<size_t>(i)])});
  return OptionScreen(std::move(rows));
}

void ApplyJoystickScreen(const OptionScreen& s, InputBindings& b) {
  // The casts truncate the double values.
  b.JoystickId = static_cast<int16_t>(s.Value(0));
  b.Tolerance = static_cast<float>(s.Value(1));
  b.USBAdaptorFix = s.Value(2) != 0 ? 1 : 0;
  for (int a = 0; a < kAxisCount; ++a)
    for (int dir = 0; dir < 2; ++dir)
      b.AxisBinding[static_cast<size_t>(a)][dir] =
          static_cast<int16_t>(s.Value(kJoystickAxisRow + 2 * a + dir));
  for (int i = 0; i < kJoystickButtonRows; ++i)
    b.JoyButton[static_cast<size_t>(i)] = static_cast<int16_t>(s.Value(kJoystickButtonRow + i));
}

OptionScreen MouseScreen(const InputBindings& b) {
  int axis = 0;
  // Exact match against "X", "Y" and "Z"; any other text leaves None.
  for (int i = 1; i < 4; ++i)
    if (b.ScrollAxis == kScrollValues[i]) axis = i;
  std::vector<OptionRow> rows = {
      {"", RowKind::kHidden, 0},
      {"List Scrolls With", RowKind::kScrollAxis, static_cast<double>(axis)},
      {"Sensitivity", RowKind::kSensitivity, b.MouseMultiplier},
  };
  for (int i = 0; i < kMouseButtonRows; ++i)
    rows.push_back({"Button " + std::to_string(i + 1), RowKind::kBinding,
                    static_cast<double>(b.MouseButton[static_cast<size_t>(i)])});
  rows.push_back({"Use Lightgun Mode", RowKind::kSwitch, b.Lightgun ? 1.0 : 0.0});
  rows.push_back({"Show Cursor", RowKind::kSwitch, b.ShowCursor ? 1.0 : 0.0});
  return OptionScreen(std::move(rows));
}

void ApplyMouseScreen(const OptionScreen& s, InputBindings& b) {
  // Row 1's index becomes the stored text; None stores the empty string.
  b.ScrollAxis = kScrollValues[static_cast<int>(s.Value(1)) & 3];
  b.MouseMultiplier = static_cast<float>(s.Value(2));
  for (int i = 0; i < kMouseButtonRows; ++i)
    b.MouseButton[static_cast<size_t>(i)] = static_cast<int16_t>(s.Value(kMouseButtonRow + i));
  // Rows 9 and 10, straight after the six button rows.
  b.Lightgun = s.Value(kMouseButtonRow + kMouseButtonRows) != 0;
  b.ShowCursor = s.Value(kMouseButtonRow + kMouseButtonRows + 1) != 0;
}

}  // namespace tv
