// The keyboard binding screen Keys: the 25 functions with the key bound to each, rebound by
// pressing the new key, cleared with the exit key, saved on leaving.
//
// Rows are the binding slots (row = slot; the odd rows are the shifted functions of the row before
// and their captions are indented). Rows 0..11 stand in the left column, 12..24 in the right.
// The screen's own keys are actions of the live bindings:
//   - waiting for a key (after Select): the exit binding clears the row (unbound), any other key
//     becomes the row's key; either way the waiting ends;
//   - otherwise: up and down move the cursor (wrapping between rows 0 and 24), page up and page
//     down switch column (12 rows over), Select starts waiting, the exit binding leaves.
// Each row keeps its key code, shown by its name (key_names.h); leaving writes the codes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frontend/core/bindings.h"

namespace tv {

inline constexpr int kKeysRows = kBindingCount;
inline constexpr int kKeysLeftRows = 12;

// The function captions of rows 0..24 as the screen shows them.
extern const std::array<std::string_view, kKeysRows> kKeysCaptions;
inline constexpr std::string_view kKeysCaption1 = "Press Select to Change, Cancel/Exit to Clear";
inline constexpr std::string_view kKeysCaption2 =
    "Indented Functions are Also Shifted Functions of The Parent";

class KeysScreen {
 public:
  // Fills the rows from the bindings; the cursor starts on row 0.
  void Load(const InputBindings& bindings);

  // One key-down. True when the screen is left (the caller saves and closes it).
  bool KeyDown(int code, const InputBindings& bindings);

  int CursorPos() const { return cursor_; }
  bool ChangeKeyMode() const { return waiting_; }
  int Code(int row) const { return codes_[static_cast<size_t>(row)]; }
  // The row's value as shown: the key's name, or nothing for an unbound row.
  std::string ValueText(int row) const;

  // The rows' keys put into the bindings (0 for a cleared row).
  void ApplyTo(InputBindings& bindings) const;

 private:
  std::array<int, kKeysRows> codes_{};
  int cursor_ = 0;
  bool waiting_ = false;
};

}  // namespace tv
