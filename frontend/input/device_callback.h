// What mouse and joystick activity means to the front end: key codes sent to the key handlers,
// and the list scrolled by mouse movement.
//
// Neither device has commands of its own. A mouse button, a joystick button and each direction of
// a joystick axis are bound to a key code (the bindings' Mouse and Joystick sections), and the
// device callback calls key-down or key-up with it:
//   - mouse records in order: movement on the ScrollAxis moves the selection by the count times
//     MouseMultiplier (the wheel the other way round); a button press is a key-down of its
//     binding, a release a key-up. Light-gun mode ignores movement and button 0 (its clicks aim);
//   - joystick: every button is read each time; a pressed one sends key-down, every other one
//     key-up (bound or not; this is what ends a repeat an axis started). An axis pushed more than
//     Tolerance from the centre sends the key-down of its plus or minus binding, never a key-up.
//     USBAdaptorFix leaves Z, RX, RY and RZ out. A hat drives the X and Y bindings like the X and
//     Y axes (left X minus, right X plus, up Y minus, down Y plus) unless that axis is pushed
//     itself.
//   - at the end, a list with entries and no selection selects its first entry.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "frontend/core/app.h"
#include "platform/joystick.h"
#include "platform/mouse.h"

namespace tv {

// Where the key codes go: the handlers of whatever has the focus (shift state 0).
struct KeySink {
  std::function<void(int code)> down;
  std::function<void(int code)> up;
};

// The selection after a scroll of data counts from index in a list of count entries: the new
// index when it lies inside the list, -1 (no selection) when it lands exactly one before the
// first entry, nothing (unchanged) otherwise.
std::optional<int> ScrolledIndex(int index, int count, int32_t data, double multiplier, bool wheel);

// One mouse record: scrolls app's list (and redraws it) or sends a button's key code.
void ApplyMouseRecord(App& app, const MouseRecord& record, const KeySink& keys);

// The joystick part of the callback for one read of the state.
struct JoystickShape {
  int buttonCount = 0;
  std::array<bool, 9> present{};  // slots 1..8
};
void ApplyJoystick(const InputBindings& b, const JoyState& state, const JoystickShape& shape,
                   const KeySink& keys);

// A list with entries and no selection selects its first entry (and is redrawn).
void SelectFirstIfNone(App& app);

}  // namespace tv
