/*
 * Turns SDL mouse events into the offset/data records declared in mouse.h, and shows or hides the
 * window's pointer.
 */
#include "platform/mouse.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace tv {

int MouseButtonNumber(uint8_t sdlButton) {
  // SDL numbers left 1, middle 2 and right 3, so right and middle swap places here. In the default
  // branch, SDL 4 gives 3 and SDL 8 gives 7, while 9 and above give -1.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // X1, X2 and the buttons after them, in SDL's numbering from 4 on.
      return sdlButton >= 4 && sdlButton < 4 + kMouseButtons - 3 ? sdlButton - 1 : -1;
  }
}

bool AppendMouseRecords(const SDL_Event& e, std::vector<MouseRecord>& out) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Only relative motion is recorded. An event with no change appends nothing but still
      // returns true as a mouse event.
      if (e.motion.xrel != 0) out.push_back({kMouseOffsetX, e.motion.xrel});
      if (e.motion.yrel != 0) out.push_back({kMouseOffsetY, e.motion.yrel});
      return true;
    case SDL_MOUSEWHEEL: {
      int32_t notches = e.wheel.y;
      // Negating a flipped device's y keeps away-from-user positive; for example, y 2 gives data
      // 240.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) out.push_back({kMouseOffsetZ, notches * kWheelNotch});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int n = MouseButtonNumber(e.button.button);
      if (n >= 0)
        out.push_back({kMouseOffsetButton0 + n, e.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0});
      return true;
    }
    default:
      return false;
  }
}

void ShowPointer(bool shown) {
  // Without SDL video initialised there is no cursor to change, so the call is skipped.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace tv
