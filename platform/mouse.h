// The mouse as buffered records, the way the front end's bindings read it: each record says which
// part of the mouse changed (offset) and by how much or to what (data).
//
// Offsets: 0 X movement, 4 Y movement, 8 the wheel, 12..19 buttons 0..7. Movement is in pointer
// counts (right and down positive); the wheel gives 120 per notch, positive away from the user;
// a button record's data is non-zero for a press and 0 for a release. Buttons are numbered left 0,
// right 1, middle 2, then the extra buttons 3..7.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

namespace tv {

inline constexpr int kMouseOffsetX = 0;
inline constexpr int kMouseOffsetY = 4;
inline constexpr int kMouseOffsetZ = 8;
inline constexpr int kMouseOffsetButton0 = 12;
inline constexpr int kMouseButtons = 8;
inline constexpr int32_t kWheelNotch = 120;

struct MouseRecord {
  int offset = 0;
  int32_t data = 0;
  bool operator==(const MouseRecord&) const = default;
};

// The button number (0..7) of an SDL mouse button, or -1 for one beyond the eighth.
int MouseButtonNumber(uint8_t sdlButton);

// Appends the records of one SDL mouse event (motion gives an X and/or a Y record, the wheel a Z
// record, a button its press or release). False, with nothing appended, for any other event.
bool AppendMouseRecords(const SDL_Event& event, std::vector<MouseRecord>& out);

// The window's pointer: the normal arrow when shown, nothing otherwise.
void ShowPointer(bool shown);

}  // namespace tv
