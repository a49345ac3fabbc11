// One game controller read through SDL's joystick API, in the shape the front end's bindings
// expect: axes on a 0..10000 scale with the centre at 5000, up to 32 buttons, up to four hats.
//
// The controller is the id-th attached one (1-based, in SDL's device order). X and Y have a dead
// zone of 1000 and a saturation of 9500 (tenths of a percent of the way from the centre to an
// end): inside the dead zone they read 5000, past the saturation 0 or 10000, and in between they
// are stretched over the whole scale. Every other axis is scaled linearly.
//
// SDL's axes are taken in its order as X, Y, Z, RX, RY, RZ, slider, second slider; the present
// flags say which the device has. Reading never blocks: the state is what SDL last heard from the
// device, and SDL's own event queue announces every change (axis, button, hat, plug, unplug).
#pragma once

#include <SDL2/SDL_joystick.h>

#include <array>
#include <cstdint>

namespace tv {

inline constexpr int kJoyAxisSlots = 8;  // X, Y, Z, RX, RY, RZ, slider, second slider
inline constexpr int kJoyButtons = 32;
inline constexpr int kJoyHats = 4;
inline constexpr int32_t kJoyCentre = 5000;
inline constexpr int32_t kJoyMax = 10000;
inline constexpr int32_t kJoyDeadZone = 1000;
inline constexpr int32_t kJoySaturation = 9500;

struct JoyState {
  std::array<int32_t, kJoyAxisSlots> axis;     // 0..10000; 5000 for an axis the device lacks
  std::array<uint8_t, kJoyButtons> buttons{};  // non-zero while pressed
  std::array<uint8_t, kJoyHats> hats{};        // SDL_HAT_* bits; 0 centred
  JoyState() { axis.fill(kJoyCentre); }
};

// An SDL axis value (-32768..32767) on the 0..10000 scale; with the dead zone and saturation of X
// and Y when shaped is set.
int32_t ScaleJoyAxis(int16_t raw, bool shaped);

class Joystick {
 public:
  Joystick() = default;
  ~Joystick() { Close(); }
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  // Starts SDL's joystick subsystem (once); joystick events then arrive while the window is in the
  // background too. False when SDL has no joystick support.
  static bool InitSubsystem();
  // Controllers attached now.
  static int Count();

  // Opens the id-th attached controller (1-based). False when there is none of that number.
  bool Open(int id);
  void Close();
  bool IsOpen() const { return joy_ != nullptr; }
  // SDL's instance id of the open controller (its events carry it), or -1.
  SDL_JoystickID InstanceId() const;

  int ButtonCount() const { return buttons_; }
  // Present flags by slot 1..8 (index 0 unused): 1 X, 2 Y, 3 Z, 4 RX, 5 RY, 6 RZ, 7 and 8 slider.
  const std::array<bool, 9>& AxisPresent() const { return present_; }

  // The controller's state now. False when it is not open or has been unplugged.
  bool Read(JoyState& state) const;

 private:
  SDL_Joystick* joy_ = nullptr;
  int buttons_ = 0;
  int axes_ = 0;
  int hats_ = 0;
  std::array<bool, 9> present_{};
};

}  // namespace tv
