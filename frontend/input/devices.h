// The mouse, the light gun and the joystick of the running front end: which controller is used,
// when the devices are taken and given up, and when the device callback runs.
//
// Event-driven: a mouse or joystick event wakes the event loop; the event is noted (mouse events
// as buffered records) and the device callback (device_callback.h) runs once on the loop's next
// pass, however many events arrived together. Nothing polls the devices.
//
// - Load (LoadInputDevices, the end of every run of the start-up sequence): the pointer is shown
//   as the arrow with ShowCursor, hidden otherwise; the JoystickId-th attached controller is
//   opened (1-based, SDL's order; 0 uses none). With a JoystickId but no controller at all the
//   operator is told "No joystick attached."; a JoystickId past the last controller stays silent.
// - Activate (the main window gets the focus): the same without the message, so a device lost to
//   another program is taken back.
// - Release / Acquire: while a game or the screen saver runs the devices are given up; events
//   that were noted or queued meanwhile never reach the front end.
// - Hot-plug: a controller plugged in while none is open is opened when it is the JoystickId-th;
//   the open one unplugged leaves the joystick silent.
// - Light-gun mode: the pointer's position on the window is the gun cursor (model.gunCursor).
// - Mouse records are noted only while the main screen has the focus (MainInFront).
#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/input/device_callback.h"
#include "platform/joystick.h"
#include "platform/mouse.h"

namespace tv {

inline constexpr std::string_view kNoJoystickAttached = "No joystick attached.";
// Records one callback reads, as many as the mouse's buffer held; the rest wait for the next pass.
inline constexpr size_t kMouseRecordsPerRead = 10;

class InputDevices {
 public:
  // keys: where the key codes go. message: tells the operator (a message box in the program).
  InputDevices(App& app, KeySink keys, std::function<void(std::string_view)> message);
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  void Load();
  void Activate();
  void Release();
  void Acquire();
  // After the bindings changed (the input screens): the pointer as ShowCursor says, and the
  // JoystickId-th controller opened afresh (none with 0), without the message.
  void Reopen();

  // Notes mouse, joystick, hot-plug and focus events. Never consumes an event.
  bool HandleEvent(const SDL_Event& event);
  // Reads both devices and dispatches (normally run by the loop after events).
  void DeviceCallback();

  // True while the main screen has the focus (unset: always). The mouse is a device of the main
  // screen: while another window has the focus its movement and buttons are not read, so the
  // list does not scroll behind a menu and a bound button does not act twice beside the click
  // the window itself receives. The joystick is read whatever has the focus.
  std::function<bool()> MainInFront;

  bool JoystickOpen() const { return joystick_.IsOpen(); }
  bool Acquired() const { return acquired_; }

 private:
  void OpenJoystick(bool tell);
  void ScheduleCallback();

  App& app_;
  KeySink keys_;
  std::function<void(std::string_view)> message_;
  Joystick joystick_;
  std::vector<MouseRecord> mouse_;
  bool acquired_ = true;
  bool scheduled_ = false;
  // Incremented on every release so that a callback posted before it does nothing.
  unsigned generation_ = 0;
  // Buttons already held when the devices were taken back: they count as released until they
  // are, so a Select held through the end of a game does not start it again.
  std::array<bool, kJoyButtons> heldAtAcquire_{};
};

}  // namespace tv
