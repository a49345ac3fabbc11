/*
 * Checks how SDL keyboard and mouse input is turned into Windows virtual-key codes.
 * VirtualKeyFromSdl takes a scancode, a keycode and the modifier bits. A letter key follows the
 * Latin letter it types, and when there is none its position decides; digits and punctuation
 * always follow position, and keypad keys depend on Num Lock. TranslateKeyEvent wraps the same
 * mapping for whole SDL events, adding direction, repeat and modifier masks.
 * VirtualKeyFromMouseButton maps the left, right and middle buttons to 1, 2 and 4.
 */
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// One row of the table: the physical scancode, the keycode the layout produced, the modifier bits
// and the expected code.
struct KeyCase {
  SDL_Scancode sc;
  SDL_Keycode key;
  uint16_t mod;
  uint16_t want;
};

TEST(Keymap, TranslatesToWindowsCodes) {
  // The left and right versions of Shift, Ctrl and Alt collapse to one code each. Ctrl held with
  // Pause gives 3 instead of 19, and an unknown key gives 0.
  const KeyCase cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 0, 65},
      {SDL_SCANCODE_Z, SDLK_z, 0, 90},
      // AZERTY: the key in the US "Q" place types "a" and is the A key.
      {SDL_SCANCODE_Q, SDLK_a, 0, 65},
      // Russian layout: no Latin letter, the position decides.
      {SDL_SCANCODE_F, 0x430, 0, 70},
      {SDL_SCANCODE_1, SDLK_1, 0, 49},
      {SDL_SCANCODE_0, SDLK_0, 0, 48},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, 0, 49},  // AZERTY top row is still the digits
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, 100},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 38},  // Num Lock off: keypad arrows
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 12},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 45},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46},
      {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106},
      {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, 107},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 109},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, 111},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13},
      {SDL_SCANCODE_F1, SDLK_F1, 0, 112},
      {SDL_SCANCODE_F12, SDLK_F12, 0, 123},
      {SDL_SCANCODE_F13, SDLK_F13, 0, 124},
      {SDL_SCANCODE_F16, SDLK_F16, 0, 127},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 186},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0, 187},
      {SDL_SCANCODE_COMMA, SDLK_COMMA, 0, 188},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, 0, 189},
      {SDL_SCANCODE_PERIOD, SDLK_PERIOD, 0, 190},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, 0, 191},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0, 192},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 0, 219},
      {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 0, 220},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0, 221},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, 222},
      // German layout: the US ";" place types "ö" — the position decides.
      {SDL_SCANCODE_SEMICOLON, 0xF6, 0, 186},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 16},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 16},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 17},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 17},
      {SDL_SCANCODE_LALT, SDLK_LALT, 0, 18},
      {SDL_SCANCODE_RALT, SDLK_RALT, 0, 18},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32},
      {SDL_SCANCODE_UP, SDLK_UP, 0, 38},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 40},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 39},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 33},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 34},
      {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 44},
      {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, 19},
      {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, 3},
      {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0, 144},
      {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, 0},
  };
  for (const auto& c : cases) {
    // The scancode's name in the failure message tells which row failed.
    EXPECT_EQ(VirtualKeyFromSdl(c.sc, c.key, c.mod), c.want) << SDL_GetScancodeName(c.sc);
  }
}

TEST(Keymap, EventsCarryDirectionRepeatAndShiftState) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_DOWN;
  e.key.keysym.sym = SDLK_DOWN;
  // Left Shift and right Ctrl each map to one mask, whichever side was pressed.
  e.key.keysym.mod = KMOD_LSHIFT | KMOD_RCTRL;
  e.key.repeat = 1;
  auto ev = TranslateKeyEvent(e);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->code, 40);
  EXPECT_TRUE(ev->down);
  EXPECT_TRUE(ev->repeat);
  EXPECT_EQ(ev->shift, kShiftMask | kCtrlMask);

  // The event still carries repeat = 1, but a release is never reported as a repeat.
  e.type = SDL_KEYUP;
  ev = TranslateKeyEvent(e);
  ASSERT_TRUE(ev);
  EXPECT_FALSE(ev->down);
  EXPECT_FALSE(ev->repeat);

  e.type = SDL_MOUSEMOTION;
  // A non-keyboard event gives no key event at all.
  EXPECT_FALSE(TranslateKeyEvent(e));
}

TEST(Keymap, MouseButtons) {
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_MIDDLE), 4);
}

}  // namespace
}  // namespace tv
