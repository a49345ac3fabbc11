#include "platform/joystick.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace tv {

int32_t ScaleJoyAxis(int16_t raw, bool shaped) {
  // Deflection from the centre in ten-thousandths of the way to an end.
  const double d = std::clamp(raw / 32767.0, -1.0, 1.0) * kJoyMax;
  double out = d;
  if (shaped) {
    const double a = std::abs(d);
    if (a <= kJoyDeadZone)
      out = 0;
    else if (a >= kJoySaturation)
      out = d < 0 ? -kJoyMax : kJoyMax;
    else
      out = (d < 0 ? -1 : 1) * (a - kJoyDeadZone) * kJoyMax / (kJoySaturation - kJoyDeadZone);
  }
  return static_cast<int32_t>(std::lround(kJoyCentre + out / 2));
}

bool Joystick::InitSubsystem() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) return true;
  // A cabinet's stick is read while a menu or another window is in front, as designed.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

int Joystick::Count() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return 0;
  return std::max(SDL_NumJoysticks(), 0);
}

bool Joystick::Open(int id) {
  Close();
  if (id < 1 || id > Count()) return false;
  joy_ = SDL_JoystickOpen(id - 1);
  if (!joy_) return false;
  buttons_ = std::clamp(SDL_JoystickNumButtons(joy_), 0, kJoyButtons);
  axes_ = std::clamp(SDL_JoystickNumAxes(joy_), 0, kJoyAxisSlots);
  hats_ = std::clamp(SDL_JoystickNumHats(joy_), 0, kJoyHats);
  present_.fill(false);
  for (int a = 0; a < axes_ && a < 6; ++a) present_[static_cast<size_t>(a + 1)] = true;
  if (axes_ > 6) present_[7] = present_[8] = true;
  return true;
}

void Joystick::Close() {
  if (joy_) SDL_JoystickClose(joy_);
  joy_ = nullptr;
  buttons_ = axes_ = hats_ = 0;
  present_.fill(false);
}

SDL_JoystickID Joystick::InstanceId() const {
  return joy_ ? SDL_JoystickInstanceID(joy_) : -1;
}

bool Joystick::Read(JoyState& state) const {
  if (!joy_ || !SDL_JoystickGetAttached(joy_)) return false;
  state = JoyState{};
  for (int a = 0; a < axes_; ++a)
    state.axis[static_cast<size_t>(a)] = ScaleJoyAxis(SDL_JoystickGetAxis(joy_, a), a < 2);
  for (int b = 0; b < buttons_; ++b)
    state.buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(joy_, b);
  for (int h = 0; h < hats_; ++h) state.hats[static_cast<size_t>(h)] = SDL_JoystickGetHat(joy_, h);
  return true;
}

}  // namespace tv
