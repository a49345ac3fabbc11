// The joystick and mouse option screens frmJoystick and frmMouse: rows of a caption and a value,
// changed with the keys, saved on leaving.
//
// Row kinds:
//   - binding rows hold the key code a joystick button, axis direction or mouse button acts as,
//     and show the function of that code (the first of the 25 key bindings holding it, in the
//     screens' own order), or "No Function" with the not-bound status text;
//   - value rows (numbers, switches, the scroll-axis option, the sensitivity) are stepped with the
//     up and down bindings while editing.
// The screen's keys are actions of the live bindings. Not editing: up and down move the selected
// row (wrapping), Select starts editing, the exit binding leaves. Editing: the exit binding stops
// editing with nothing changed; on a binding row any other key (up, down and Select included)
// becomes the row's code; on a value row up and down step the value, and any other key ends the
// editing with the value as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/bindings.h"

namespace tv {

inline constexpr std::string_view kNoFunction = "No Function";
inline constexpr std::string_view kNotBoundStatus =
    "This keyboard key isn't bound to a function.  To bind it go to the keyboard menu.";
inline constexpr std::string_view kPressKeyStatus =
    "Press the key on the keyboard you wish to bind to this button.";

enum class RowKind {
  kNumber,       // whole number: up + 1, down - 1 while above 0
  kSwitch,       // "Yes" / "No"
  kScrollAxis,   // "None", "X axis", "Y axis", "Scroll Wheel"
  kSensitivity,  // up - 0.05, down + 0.05, no limits
  kBinding,      // a key code
  kHidden,       // a switch that is neither shown nor saved
};

struct OptionRow {
  std::string caption;
  RowKind kind = RowKind::kBinding;
  double value = 0;  // number, switch (1/0), scroll-axis option 0..3, sensitivity, key code
};

// The function name a binding row shows for a key code, or "No Function".
std::string FunctionNameOf(int code, const InputBindings& bindings);

class OptionScreen {
 public:
  explicit OptionScreen(std::vector<OptionRow> rows) : rows_(std::move(rows)) {}

  // One key-down. True when the screen is left (the caller saves and closes it).
  bool KeyDown(int code, const InputBindings& bindings);

  int Selected() const { return selected_; }
  bool Editing() const { return editing_; }
  const std::string& Status() const { return status_; }
  void SetStatus(std::string text) { status_ = std::move(text); }
  const std::vector<OptionRow>& Rows() const { return rows_; }
  double Value(int row) const { return rows_[static_cast<size_t>(row)].value; }
  // The value as shown.
  std::string ValueText(int row, const InputBindings& bindings) const;

 private:
  void Step(OptionRow& row, bool up);
  std::vector<OptionRow> rows_;
  int selected_ = 0;
  bool editing_ = false;
  std::string status_;
};

// The screens filled from the live bindings, and their values put back.
OptionScreen JoystickScreen(const InputBindings& bindings);
void ApplyJoystickScreen(const OptionScreen& screen, InputBindings& bindings);
OptionScreen MouseScreen(const InputBindings& bindings);
void ApplyMouseScreen(const OptionScreen& screen, InputBindings& bindings);

// Rows of frmJoystick in its left column (the rest stand right of the middle line).
inline constexpr int kJoystickLeftRows = 17;

}  // namespace tv
