/*
 * Turns one device read into key codes and list moves. ApplyMouseRecord scrolls the selection
 * through ScrolledIndex for movement on the configured axis, and sends a button's bound code as
 * key-down or key-up. ApplyJoystick sends every button's state, then each pushed axis, then the
 * hats for axes that are not pushed themselves, so the axis pass must come before the hat pass.
 * SelectFirstIfNone closes each callback.
 */
#include "frontend/input/device_callback.h"

#include <algorithm>
#include <cmath>

namespace tv {

std::optional<int> ScrolledIndex(int index, int count, int32_t data, double multiplier,
                                 bool wheel) {
  double moved = data * multiplier;
  if (wheel) moved = -moved;
  // With data 3, multiplier 1.5 and index 2, moved is 4.5, which rounds to 4 under the default
  // rounding mode, so the target is 6. A wheel record of +1 is negated to -1 and moves up one
  // entry.
  const double target = static_cast<double>(index) + std::nearbyint(moved);
  if (target >= 0 && target < count) return static_cast<int>(target);
  // A target of -2 or below, or at count or past it, leaves the selection alone.
  if (target == -1) return -1;
  return std::nullopt;
}

void ApplyMouseRecord(App& app, const MouseRecord& r, const KeySink& keys) {
  const InputBindings& b = app.bindings;
  if (r.offset == kMouseOffsetX || r.offset == kMouseOffsetY || r.offset == kMouseOffsetZ) {
    if (b.Lightgun) return;
    const char* axis = r.offset == kMouseOffsetX ? "X" : r.offset == kMouseOffsetY ? "Y" : "Z";
    if (b.ScrollAxis != axis) return;
    // A list marked noGames counts as empty, so only a move landing exactly on -1 changes
    // anything.
    const int count = app.List1.noGames ? 0 : static_cast<int>(app.List1.items.size());
    const auto next =
        ScrolledIndex(app.ListIndex, count, r.data, b.MouseMultiplier, r.offset == kMouseOffsetZ);
    // The artwork is marked stale only on a real change, but the list is redrawn for every
    // movement record on the axis.
    if (next && *next != app.ListIndex) {
      app.ListIndex = *next;
      app.model.artworkStale = true;
    }
    if (app.hooks.RefreshList) app.hooks.RefreshList();
    return;
  }
  const int button = r.offset - kMouseOffsetButton0;
  if (button < 0 || button >= kMouseButtons) return;
  if (button == 0 && b.Lightgun) return;
  const int code = b.MouseButton[static_cast<size_t>(button)];
  if (r.data != 0) {
    if (keys.down) keys.down(code);
  } else if (keys.up) {
    keys.up(code);
  }
}

namespace {

// -1 pushed towards minus, +1 towards plus, 0 inside the tolerance.
int Pushed(int32_t value, double tolerance) {
  if (value > kJoyCentre + tolerance) return 1;
  if (value < kJoyCentre - tolerance) return -1;
  return 0;
}

}  // namespace

void ApplyJoystick(const InputBindings& b, const JoyState& s, const JoystickShape& shape,
                   const KeySink& keys) {
  auto down = [&](int code) {
    if (keys.down) keys.down(code);
  };
  // Buttons past the seventeenth have no binding and do nothing.
  const int bound = std::min(shape.buttonCount, static_cast<int>(b.JoyButton.size()));
  for (int i = 0; i < bound; ++i) {
    const int code = b.JoyButton[static_cast<size_t>(i)];
    if (s.buttons[static_cast<size_t>(i)] != 0)
      down(code);
    else if (keys.up)
      keys.up(code);
  }
  // Holds the direction each axis sent, so the hat pass can leave alone any axis that is pushed.
  std::array<int, kAxisCount> pushed{};
  for (int slot = 1; slot <= kAxisCount; ++slot) {
    if (!shape.present[static_cast<size_t>(slot)]) continue;
    if (b.USBAdaptorFix == 1 && slot >= 3 && slot <= 6) continue;
    const int axis = slot - 1;
    const int dir = Pushed(s.axis[static_cast<size_t>(axis)], b.Tolerance);
    pushed[static_cast<size_t>(axis)] = dir;
    // Index 1 of an axis's binding pair is the plus direction and index 0 the minus.
    if (dir != 0) down(b.AxisBinding[static_cast<size_t>(axis)][dir > 0 ? 1 : 0]);
  }
  // Hats: the first hat that points somewhere along an axis speaks for that axis.
  int hatX = 0, hatY = 0;
  for (uint8_t h : s.hats) {
    if (hatX == 0) hatX = (h & SDL_HAT_LEFT) ? -1 : (h & SDL_HAT_RIGHT) ? 1 : 0;
    if (hatY == 0) hatY = (h & SDL_HAT_UP) ? -1 : (h & SDL_HAT_DOWN) ? 1 : 0;
  }
  auto hat = [&](int axis, int dir) {
    if (dir == 0 || pushed[static_cast<size_t>(axis)] != 0) return;
    // As the axis at its end, so a Tolerance that silences the axis silences the hat too.
    if (Pushed(dir > 0 ? kJoyMax : 0, b.Tolerance) == 0) return;
    down(b.AxisBinding[static_cast<size_t>(axis)][dir > 0 ? 1 : 0]);
  };
  hat(AxisX, hatX);
  hat(AxisY, hatY);
}

void SelectFirstIfNone(App& app) {
  // Does nothing while a selection exists, so a -1 left by scrolling a list with entries becomes
  // entry 0 at the end of the same callback.
  if (app.List1.noGames || app.List1.items.empty() || app.ListIndex >= 0) return;
  app.ListIndex = 0;
  app.model.artworkStale = true;
  if (app.hooks.RefreshList) app.hooks.RefreshList();
}

}  // namespace tv
