// SDL keyboard and mouse-button events turned into Windows virtual-key codes.
//
// The virtual-key code is the one currency of all input: frontend.ini stores bindings as these
// codes, so a binding written on a Windows cabinet keeps its meaning here. Translation follows what
// a Windows key handler would see with a US layout:
//   - letters follow the layout (the key that types "a" is 65), top-row digits are 48..57 on every
//     layout, OEM punctuation (186..192, 219..222, 226) follows the US key positions;
//   - keypad digits are 96..105 and keypad operators 106..111 while Num Lock is on; with Num Lock
//   off
//     the keypad keys give the navigation codes (keypad 8 → 38 UP, keypad 5 → 12 CLEAR, ...);
//     keypad Enter gives 13, as on Windows;
//   - Shift, Ctrl and Alt give 16, 17, 18 whichever side; the Windows keys 91/92, the menu key 93;
//   - F1..F24 give 112..135.
// A held key's automatic repeats arrive as further key-downs (the key-down handler expects them).
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>

namespace tv {

// Windows shift-state bits as a key handler receives them.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// One translated key event.
struct VirtualKeyEvent {
  uint16_t code = 0;    // Windows virtual-key code
  int shift = 0;        // kShiftMask | kCtrlMask | kAltMask
  bool down = true;     // key-down (also for automatic repeats) or key-up
  bool repeat = false;  // an automatic repeat of a held key
};

// The virtual-key code of a key, or 0 when the key has none. mod is SDL's modifier state (Num Lock
// decides what the keypad gives).
uint16_t VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod);

// Windows shift-state bits from SDL's modifier state.
int ShiftStateFromSdl(uint16_t mod);

// An SDL_KEYDOWN or SDL_KEYUP event as a virtual-key event; nothing for other events and for keys
// without a code.
std::optional<VirtualKeyEvent> TranslateKeyEvent(const SDL_Event& event);

// Mouse buttons as the codes bindings use: left 1, right 2, middle 4, extra buttons 5 and 6; 0
// else.
uint16_t VirtualKeyFromMouseButton(uint8_t sdl_button);

}  // namespace tv
