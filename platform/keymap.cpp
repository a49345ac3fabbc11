/*
 * Turns SDL key and mouse-button events into Windows virtual-key codes. VirtualKeyFromSdl tries
 * three lookups in order: keys whose code ignores the layout (digits, function keys, keypad,
 * modifiers, navigation, media), then the character the key types (letters and US punctuation),
 * then the key's physical position. TranslateKeyEvent wraps this for whole SDL events and adds the
 * shift-state bits from ShiftStateFromSdl. A 0 from any lookup means "try the next", and at the
 * end it means "no code".
 */
#include "platform/keymap.h"

namespace tv {
namespace {

// Keys whose code does not depend on the layout.
uint16_t FixedKey(SDL_Scancode sc, uint16_t mod) {
  // Top-row digits are contiguous in both numberings, so SDL_SCANCODE_3 gives 49 + 2 = 51. The 0
  // key sits after 9 among scancodes, so it is handled on its own.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<uint16_t>(49 + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return 48;
  // F1..F12 count up from 112, so F5 gives 112 + 4 = 116. F13..F24 continue from 124, so F24 gives
  // 124 + 11 = 135.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<uint16_t>(112 + (sc - SDL_SCANCODE_F1));
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
    return static_cast<uint16_t>(124 + (sc - SDL_SCANCODE_F13));

  // Num Lock decides whether the keypad gives digit codes or navigation codes.
  const bool num_lock = (mod & KMOD_NUM) != 0;
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    const int digit = 1 + (sc - SDL_SCANCODE_KP_1);
    // With Num Lock on, keypad 7 gives 96 + 7 = 103.
    if (num_lock) return static_cast<uint16_t>(96 + digit);
    // Num Lock off: the keypad is a second set of navigation keys, as on Windows.
    static constexpr uint16_t kNav[10] = {45, 35, 40, 34, 37, 12, 39, 36, 38, 33};
    // kNav is indexed by the digit itself (1..9). So keypad 8 gives kNav[8] = 38, the same code as
    // the Up arrow further down.
    return kNav[digit];
  }
  switch (sc) {
    case SDL_SCANCODE_KP_0:
      // Keypad 0 and the keypad period follow Num Lock like the digits. With it off they give 45
      // and 46, the codes Insert and Delete give below.
      return num_lock ? 96 : 45;
    case SDL_SCANCODE_KP_PERIOD:
      return num_lock ? 110 : 46;
    case SDL_SCANCODE_KP_DECIMAL:
      return 110;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 106;
    case SDL_SCANCODE_KP_PLUS:
      return 107;
    case SDL_SCANCODE_KP_COMMA:
      return 108;
    case SDL_SCANCODE_SEPARATOR:
      return 108;
    case SDL_SCANCODE_KP_MINUS:
      return 109;
    case SDL_SCANCODE_KP_DIVIDE:
      return 111;
    case SDL_SCANCODE_KP_ENTER:
      return 13;
    case SDL_SCANCODE_KP_EQUALS:
      return 187;
    case SDL_SCANCODE_KP_CLEAR:
      return 12;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 144;

    case SDL_SCANCODE_BACKSPACE:
      return 8;
    case SDL_SCANCODE_TAB:
      return 9;
    case SDL_SCANCODE_CLEAR:
      return 12;
    case SDL_SCANCODE_RETURN:
      return 13;
    case SDL_SCANCODE_RETURN2:
      return 13;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return 18;
    case SDL_SCANCODE_PAUSE:
      return (mod & KMOD_CTRL) ? 3 : 19;  // Ctrl+Break is CANCEL
    case SDL_SCANCODE_CANCEL:
      return 3;
    case SDL_SCANCODE_CAPSLOCK:
      return 20;
    case SDL_SCANCODE_ESCAPE:
      return 27;
    case SDL_SCANCODE_SPACE:
      return 32;
    case SDL_SCANCODE_PAGEUP:
      return 33;
    case SDL_SCANCODE_PAGEDOWN:
      return 34;
    case SDL_SCANCODE_END:
      return 35;
    case SDL_SCANCODE_HOME:
      return 36;
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    case SDL_SCANCODE_SELECT:
      return 41;
    case SDL_SCANCODE_EXECUTE:
      return 43;
    case SDL_SCANCODE_PRINTSCREEN:
      return 44;
    case SDL_SCANCODE_SYSREQ:
      return 44;
    case SDL_SCANCODE_INSERT:
      return 45;
    case SDL_SCANCODE_DELETE:
      return 46;
    case SDL_SCANCODE_HELP:
      return 47;
    case SDL_SCANCODE_LGUI:
      return 91;
    case SDL_SCANCODE_RGUI:
      return 92;
    case SDL_SCANCODE_APPLICATION:
      return 93;
    case SDL_SCANCODE_MENU:
      return 93;
    case SDL_SCANCODE_SLEEP:
      return 95;
    case SDL_SCANCODE_SCROLLLOCK:
      return 145;

    case SDL_SCANCODE_AC_BACK:
      return 166;
    case SDL_SCANCODE_AC_FORWARD:
      return 167;
    case SDL_SCANCODE_AC_REFRESH:
      return 168;
    case SDL_SCANCODE_AC_STOP:
      return 169;
    case SDL_SCANCODE_AC_SEARCH:
      return 170;
    case SDL_SCANCODE_AC_BOOKMARKS:
      return 171;
    case SDL_SCANCODE_AC_HOME:
      return 172;
    case SDL_SCANCODE_MUTE:
    case SDL_SCANCODE_AUDIOMUTE:
      return 173;
    case SDL_SCANCODE_VOLUMEDOWN:
      return 174;
    case SDL_SCANCODE_VOLUMEUP:
      return 175;
    case SDL_SCANCODE_AUDIONEXT:
      return 176;
    case SDL_SCANCODE_AUDIOPREV:
      return 177;
    case SDL_SCANCODE_AUDIOSTOP:
      return 178;
    case SDL_SCANCODE_AUDIOPLAY:
      return 179;
    case SDL_SCANCODE_MAIL:
      return 180;
    case SDL_SCANCODE_MEDIASELECT:
      return 181;
    case SDL_SCANCODE_APP1:
      return 182;
    case SDL_SCANCODE_APP2:
      return 183;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 226;
    // Unlisted keys return 0, so VirtualKeyFromSdl goes on to the character and position lookups.
    default:
      return 0;
  }
}

// Punctuation as the US layout's OEM codes, from the character the key types.
uint16_t OemFromChar(SDL_Keycode key) {
  // Goes by the typed character, not the key: a layout that puts ';' on another key still gets 186
  // for that key.
  switch (key) {
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    case '`':
      return 192;
    case '[':
      return 219;
    case '\\':
      return 220;
    case ']':
      return 221;
    case '\'':
      return 222;
    default:
      return 0;
  }
}

// Punctuation and letters by the key's position on a US keyboard, for layouts whose key types a
// character with no code of its own.
uint16_t FromPosition(SDL_Scancode sc) {
  // Letter positions A..Z give 65..90. This is reached only when the key types no ASCII letter and
  // none of the listed punctuation.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<uint16_t>(65 + (sc - SDL_SCANCODE_A));
  switch (sc) {
    case SDL_SCANCODE_SEMICOLON:
      return 186;
    case SDL_SCANCODE_EQUALS:
      return 187;
    case SDL_SCANCODE_COMMA:
      return 188;
    case SDL_SCANCODE_MINUS:
      return 189;
    case SDL_SCANCODE_PERIOD:
      return 190;
    case SDL_SCANCODE_SLASH:
      return 191;
    case SDL_SCANCODE_GRAVE:
      return 192;
    case SDL_SCANCODE_LEFTBRACKET:
      return 219;
    case SDL_SCANCODE_BACKSLASH:
      return 220;
    case SDL_SCANCODE_NONUSHASH:
      // The non-US hash key shares code 220 with the backslash key.
      return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 221;
    case SDL_SCANCODE_APOSTROPHE:
      return 222;
    default:
      return 0;
  }
}

}  // namespace

uint16_t VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod) {
  // The order matters. The fixed table runs first, so digits, keypad and modifiers never depend on
  // the layout. Letters come next by keycode, so on a layout where the US Q key types 'a' that key
  // gives 65. Punctuation by character follows, then the key's position, which may still give 0.
  if (uint16_t code = FixedKey(scancode, mod)) return code;
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<uint16_t>(65 + (keycode - SDLK_a));
  if (uint16_t code = OemFromChar(keycode)) return code;
  return FromPosition(scancode);
}

// Left and right modifiers fold into one bit each, so Shift with right Ctrl gives 1 | 2 = 3. Other
// SDL modifiers, such as GUI or Num Lock, are dropped.
int ShiftStateFromSdl(uint16_t mod) {
  int shift = 0;
  if (mod & KMOD_SHIFT) shift |= kShiftMask;
  if (mod & KMOD_CTRL) shift |= kCtrlMask;
  if (mod & KMOD_ALT) shift |= kAltMask;
  return shift;
}

std::optional<VirtualKeyEvent> TranslateKeyEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return std::nullopt;
  const SDL_Keysym& sym = event.key.keysym;
  VirtualKeyEvent out;
  out.code = VirtualKeyFromSdl(sym.scancode, sym.sym, sym.mod);
  // Keys without a code are dropped here, so callers never see code 0.
  if (out.code == 0) return std::nullopt;
  out.shift = ShiftStateFromSdl(sym.mod);
  out.down = event.type == SDL_KEYDOWN;
  // SDL's repeat flag counts only on key-down; a key-up is never a repeat.
  out.repeat = out.down && event.key.repeat != 0;
  return out;
}

uint16_t VirtualKeyFromMouseButton(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    case SDL_BUTTON_X1:
      return 5;
    case SDL_BUTTON_X2:
      return 6;
    // Any other SDL button gives 0, which callers can treat as unbound.
    default:
      return 0;
  }
}

}  // namespace tv
