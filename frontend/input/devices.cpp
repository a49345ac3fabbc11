/*
 * Owns the open joystick and a buffer of mouse records, and runs the device callback at most once
 * per loop pass. HandleEvent notes events and calls ScheduleCallback, which posts DeviceCallback
 * to the loop unless one is already pending. Release bumps generation_, so a callback posted
 * before it finds a newer generation and returns. Acquire takes the devices back and records the
 * joystick buttons already held, so they count as released until they are let go.
 */
#include "frontend/input/devices.h"

#include <algorithm>
#include <string>

#include "shared/log.h"

namespace tv {

InputDevices::InputDevices(App& app, KeySink keys, std::function<void(std::string_view)> message)
    : app_(app), keys_(std::move(keys)), message_(std::move(message)) {}

void InputDevices::Load() {
  ShowPointer(app_.bindings.ShowCursor);
  mouse_.clear();
  acquired_ = true;
  OpenJoystick(true);
}

void InputDevices::Activate() {
  ShowPointer(app_.bindings.ShowCursor);
  if (!acquired_) return;
  if (!joystick_.IsOpen()) OpenJoystick(false);
}

void InputDevices::Reopen() {
  ShowPointer(app_.bindings.ShowCursor);
  joystick_.Close();
  if (acquired_) OpenJoystick(false);
}

void InputDevices::Release() {
  acquired_ = false;
  // Clearing scheduled_ matters: the stale posted callback returns before it resets the flag, so
  // without this no callback would ever be posted again.
  ++generation_;
  scheduled_ = false;
  mouse_.clear();
  // The controller stays open (nothing is read from it meanwhile), so its state is current
  // when the front end takes it back.
}

void InputDevices::Acquire() {
  mouse_.clear();
  acquired_ = true;
  Activate();
  // Stays all false when the read fails.
  heldAtAcquire_.fill(false);
  JoyState state;
  if (joystick_.Read(state))
    for (size_t i = 0; i < state.buttons.size(); ++i) heldAtAcquire_[i] = state.buttons[i] != 0;
}

void InputDevices::OpenJoystick(bool tell) {
  const int id = app_.bindings.JoystickId;
  if (id == 0) {
    joystick_.Close();
    return;
  }
  if (!Joystick::InitSubsystem()) {
    Log("input: no joystick support");
    return;
  }
  if (Joystick::Count() == 0) {
    joystick_.Close();
    // Only Load passes tell, so only the start-up sequence shows the message.
    if (tell && message_) message_(kNoJoystickAttached);
    return;
  }
  // Reopened from scratch, so a re-plugged or renumbered controller is the right one.
  if (!joystick_.Open(id)) {
    Log("input: there is no joystick number " + std::to_string(id));
    return;
  }
  // Reads the new controller's state on the next pass without waiting for one of its events.
  ScheduleCallback();
}

void InputDevices::ScheduleCallback() {
  if (scheduled_) return;
  scheduled_ = true;
  const unsigned generation = generation_;
  // The lambda holds this, so the object must outlive every posted callback.
  app_.loop.Post([this, generation] {
    if (generation != generation_) return;
    // Cleared before the callback runs, so that its own rescheduling of leftover mouse records can
    // post again.
    scheduled_ = false;
    DeviceCallback();
  });
}

bool InputDevices::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Activate();
      return false;
    case SDL_JOYDEVICEADDED:
      if (acquired_ && !joystick_.IsOpen() && app_.bindings.JoystickId != 0 &&
          Joystick::Count() >= app_.bindings.JoystickId)
        OpenJoystick(false);
      return false;
    case SDL_JOYDEVICEREMOVED:
      if (joystick_.IsOpen() && e.jdevice.which == joystick_.InstanceId()) joystick_.Close();
      return false;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // Every joystick event carries its instance id at the same place.
      if (acquired_ && joystick_.IsOpen() && e.jaxis.which == joystick_.InstanceId())
        ScheduleCallback();
      return false;
    case SDL_MOUSEMOTION:
      if (app_.bindings.Lightgun) {
        app_.model.gunCursor.x = e.motion.x;
        app_.model.gunCursor.y = e.motion.y;
        app_.model.gunCursor.shown = true;
      }
      [[fallthrough]];
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse records are dropped, not held, while released or before start-up; the gun cursor
      // above still follows the pointer.
      if (!acquired_ || !app_.life.StartupDone) return false;
      if (MainInFront && !MainInFront()) return false;
      AppendMouseRecords(e, mouse_);
      ScheduleCallback();
      return false;
    default:
      return false;
  }
}

void InputDevices::DeviceCallback() {
  if (!acquired_) return;
  // 1. The mouse's records, as many as one read takes.
  const size_t n = std::min(mouse_.size(), kMouseRecordsPerRead);
  const std::vector<MouseRecord> batch(mouse_.begin(), mouse_.begin() + static_cast<long>(n));
  mouse_.erase(mouse_.begin(), mouse_.begin() + static_cast<long>(n));
  for (const MouseRecord& r : batch) ApplyMouseRecord(app_, r, keys_);
  if (!mouse_.empty()) ScheduleCallback();
  // 2-4. The joystick, read whole each time.
  if (app_.bindings.JoystickId != 0 && joystick_.IsOpen()) {
    JoyState state;
    if (joystick_.Read(state)) {
      for (size_t i = 0; i < state.buttons.size(); ++i) {
        // A button read as up clears its flag first, so the mask below zeroes only buttons held
        // down since Acquire, and ApplyJoystick then reports those as key-ups.
        if (!state.buttons[i]) heldAtAcquire_[i] = false;
        if (heldAtAcquire_[i]) state.buttons[i] = 0;
      }
      JoystickShape shape{joystick_.ButtonCount(), joystick_.AxisPresent()};
      ApplyJoystick(app_.bindings, state, shape, keys_);
    } else {
      // A failed read closes the controller; a later device-added event can open it again.
      joystick_.Close();
    }
  }
  // 5.
  SelectFirstIfNone(app_);
}

}  // namespace tv
