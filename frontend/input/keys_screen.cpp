/*
 * Keeps the Keys screen's state: one key code per binding slot, a cursor row and a waiting flag.
 * KeyDown changes that state one key at a time against the live bindings. Load fills it and
 * ApplyTo copies the codes back.
 */
#include "frontend/input/keys_screen.h"

#include "frontend/input/key_names.h"

namespace tv {

const std::array<std::string_view, kKeysRows> kKeysCaptions = {
    "List Up:  ",
    "     Volume Up:  ",
    "List Down:  ",
    "     Volume Down:  ",
    "Page Up:",
    "     Previous Letter:  ",
    "Page Down:",
    "     Next Letter:  ",
    "Previous List:",
    "     Previous Song:  ",
    "Next List:",
    "     Next Song:  ",
    "Select:",
    "     Random Select:  ",
    "Cancel Select / Exit:",
    "    Exit and Force Shutdown:  ",
    "Game Info Menu:",
    "    Invoke ScreenSaver:  ",
    "Search List:",
    "    Mute:  ",
    "Config Menu:",
    "Shift Key :",
    "Print List Stats:",
    "Favorite Tagger:",
    "Launch External App:",
};

void KeysScreen::Load(const InputBindings& b) {
  // Load also resets the cursor and the waiting, so a reload starts afresh.
  for (int row = 0; row < kKeysRows; ++row) codes_[static_cast<size_t>(row)] = b.KeyCode(row);
  cursor_ = 0;
  waiting_ = false;
}

std::string KeysScreen::ValueText(int row) const {
  const int code = Code(row);
  // Code 0 marks an unbound row and shows blank rather than "0".
  return code == 0 ? std::string() : KeyCodeName(code);
}

bool KeysScreen::KeyDown(int code, const InputBindings& b) {
  if (waiting_) {
    // The exit check comes first, so the exit key clears the row and can never be stored as a
    // row's key here.
    codes_[static_cast<size_t>(cursor_)] = b.Is(UiExit, code) ? 0 : code;
    waiting_ = false;
    return false;
  }
  if (b.Is(UiUp, code)) {
    // Up from row 0 wraps to the last row; down from the last row wraps to row 0.
    cursor_ = cursor_ == 0 ? kKeysRows - 1 : cursor_ - 1;
  } else if (b.Is(UiDown, code)) {
    cursor_ = cursor_ == kKeysRows - 1 ? 0 : cursor_ + 1;
  } else if (b.Is(UiPrev50, code) || b.Is(UiNext50, code)) {
    // Row 5 goes to 17, row 14 to 2; the clamp below keeps the result inside the table.
    cursor_ = cursor_ > kKeysLeftRows - 1 ? cursor_ - kKeysLeftRows : cursor_ + kKeysLeftRows;
    if (cursor_ > kKeysRows - 1) cursor_ = kKeysRows - 1;
  } else if (b.Is(UiSelect, code)) {
    waiting_ = true;
  } else if (b.Is(UiExit, code)) {
    // Nothing is applied here; the caller applies and saves.
    return true;
  }
  return false;
}

void KeysScreen::ApplyTo(InputBindings& b) const {
  for (int row = 0; row < kKeysRows; ++row)
    b.keys[static_cast<size_t>(row)] = codes_[static_cast<size_t>(row)];
}

}  // namespace tv
