/*
 * Exercises the pure joystick and mouse helpers without any SDL device. ScaleJoyAxis maps a raw
 * signed axis reading onto 0 to 10000, with 5000 at rest. ApplyJoystick turns one read of a stick
 * into key-downs and key-ups through a KeySink. ScrolledIndex turns mouse or wheel counts into a
 * new list position, or none. The Sent helper records each KeySink call as text in call order, so
 * one expected vector pins both which keys fire and their sequence.
 */
#include "frontend/input/device_callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// These are the codes the bindings store; Sent reports them as plain numbers, so "34" in an
// expectation is kPageDown.
constexpr int kPageDown = 34, kPageUp = 33, kDown = 40, kUp = 38, kTab = 9, kEnter = 13;

// Shaped (X and Y) readings within 3276 of centre stay at 5000, readings from 31130 up clamp to
// 10000, and the span between is stretched, so 17694 gives 7588 and its mirror gives 2412.
// Unshaped readings scale straight across, so 16384 gives 7500 and 3276 gives 5500.
TEST(ScaleJoyAxis, XAndYHaveADeadZoneAndASaturationOtherAxesAreLinear) {
  struct Case {
    int16_t raw;
    bool shaped;
    int32_t want;
  } cases[] = {
      {0, true, 5000},       {3276, true, 5000},   {-3276, true, 5000},   // inside the dead zone
      {31130, true, 10000},  {-32768, true, 0},    {32767, true, 10000},  // saturated
      {17694, true, 7588},   {-17694, true, 2412},                        // stretched between
      {0, false, 5000},      {16384, false, 7500}, {-32768, false, 0},
      {32767, false, 10000}, {3276, false, 5500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleJoyAxis(c.raw, c.shaped), c.want) << c.raw << (c.shaped ? " shaped" : "");
}

// Key-downs (positive) and key-ups (negative codes written as "up N") of one joystick read.
std::vector<std::string> Sent(const InputBindings& b, const JoyState& s,
                              const JoystickShape& shape) {
  // Key-downs are recorded as the bare code and key-ups with an "up " prefix, so one vector
  // comparison checks direction and order together.
  std::vector<std::string> sent;
  KeySink keys{[&](int c) { sent.push_back(std::to_string(c)); },
               [&](int c) { sent.push_back("up " + std::to_string(c)); }};
  ApplyJoystick(b, s, shape, keys);
  return sent;
}

JoystickShape Shape(int buttons, std::initializer_list<int> slots) {
  JoystickShape shape;
  shape.buttonCount = buttons;
  // In these tests slots 1, 2 and 3 drive the X, Y and Z bindings, so Shape(0, {1, 2}) is a stick
  // without Z.
  for (int s : slots) shape.present[static_cast<size_t>(s)] = true;
  return shape;
}

TEST(ApplyJoystick, AxesPastToleranceHatsAndTheAdaptorFix) {
  InputBindings b;
  // With rest at 5000 and tolerance 1000, readings from 4000 to 6000 count as inside. A reading of
  // 6001 sends an axis's second binding and 3999 sends its first.
  b.Tolerance = 1000;
  b.AxisBinding[AxisX] = {kPageUp, kPageDown};
  b.AxisBinding[AxisY] = {kUp, kDown};
  b.AxisBinding[AxisZ] = {kTab, kEnter};
  const JoystickShape xyz = Shape(0, {1, 2, 3});
  struct Case {
    const char* what;
    JoyState state;
    JoystickShape shape;
    int16_t usbFix;
    std::vector<std::string> want;
  };
  // Untouched axes stay at rest (5000) and the hat stays centred, so each case changes only what
  // it names.
  auto st = [](int32_t x, int32_t y, int32_t z = 5000, uint8_t hat = 0) {
    JoyState s;
    s.axis[0] = x;
    s.axis[1] = y;
    s.axis[2] = z;
    s.hats[0] = hat;
    return s;
  };
  const Case cases[] = {
      {"X at 6000 is inside", st(6000, 5000), xyz, 0, {}},
      {"X at 6001 is plus", st(6001, 5000), xyz, 0, {"34"}},
      {"X at 3999 is minus", st(3999, 5000), xyz, 0, {"33"}},
      {"X and Y both", st(0, 10000), xyz, 0, {"33", "40"}},
      {"Z pushed", st(5000, 5000, 10000), xyz, 0, {"13"}},
      {"Z pushed with the adaptor fix", st(5000, 5000, 10000), xyz, 1, {}},
      {"Z pushed on a stick with only X and Y", st(5000, 5000, 10000), Shape(0, {1, 2}), 0, {}},
      {"hat right is X plus", st(5000, 5000, 5000, SDL_HAT_RIGHT), xyz, 0, {"34"}},
      {"hat left-up is X minus and Y minus",
       st(5000, 5000, 5000, SDL_HAT_LEFTUP),
       xyz,
       0,
       {"33", "38"}},
      {"hat up while Y is pushed down: the axis wins",
       st(5000, 10000, 5000, SDL_HAT_UP),
       xyz,
       0,
       {"40"}},
      {"hat on a device without axes", st(5000, 5000, 5000, SDL_HAT_DOWN), Shape(0, {}), 0, {"40"}},
  };
  for (const Case& c : cases) {
    // The fix is set per case because b is shared across cases; with it on, a pushed Z sends
    // nothing.
    b.USBAdaptorFix = c.usbFix;
    EXPECT_EQ(Sent(b, c.state, c.shape), c.want) << c.what;
  }
}

// Each button up to index 16 that is not pressed sends a key-up of its binding, here -1 for the
// fifteen unbound buttons between. Index 20 lies past the seventeenth button and sends nothing
// even when pressed.
TEST(ApplyJoystick, EveryButtonSendsKeyDownWhenPressedAndKeyUpOtherwiseUpToTheSeventeenth) {
  InputBindings b;
  b.JoyButton[0] = kEnter;
  b.JoyButton[16] = kTab;
  JoyState s;
  s.buttons[0] = 1;
  s.buttons[16] = 1;
  s.buttons[20] = 1;  // no binding: nothing at all
  const auto sent = Sent(b, s, Shape(24, {}));
  std::vector<std::string> want = {"13"};
  for (int i = 1; i < 16; ++i) want.push_back("up -1");
  want.push_back("9");
  EXPECT_EQ(sent, want);
}

// The result is index plus data times multiplier, rounded half to even, with the sign reversed for
// the wheel. So 10 + 3 × -1 = 7, while a 120-count notch at -0.025 gives 10 + 3 = 13, and 2 ×
// -0.75 rounds to -2, giving 8. A result of -1 is kept; anything lower, at count or beyond, or in
// an empty list gives nullopt.
TEST(ScrolledIndex, InsideTheListOneBeforeTheFirstOrUnchanged) {
  struct Case {
    int index, count;
    int32_t data;
    double multiplier;
    bool wheel;
    std::optional<int> want;
  } cases[] = {
      {10, 100, 3, -1, false, 7},              // mouse down 3 counts: 3 entries up
      {10, 100, -3, -1, false, 13},            //
      {98, 100, -2, -1, false, std::nullopt},  // past the last entry
      {98, 100, -1, -1, false, 99},            //
      {1, 100, 2, -1, false, -1},              // exactly one before the first
      {1, 100, 3, -1, false, std::nullopt},    // further before it
      {10, 100, 120, -0.025, true, 13},        // one wheel notch away from the user
      {10, 100, 2, -0.75, false, 8},           // 1.5 rounds to the even 2
      {-1, 0, -1, -1, false, std::nullopt},    // an empty list
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrolledIndex(c.index, c.count, c.data, c.multiplier, c.wheel), c.want)
        << c.index << " + " << c.data << " x " << c.multiplier;
}

}  // namespace
}  // namespace tv
