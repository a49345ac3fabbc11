// The devices of a running front end, driven through SDL: virtual joysticks attached in-process
// and mouse events pushed into SDL's queue, on the fake clock of the navigation fixture.
#include "frontend/input/devices.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

// 49 is the code the Select binding carries by default; the launches counted below come from it.
constexpr int kPageDown = 34, kDown = 40, kSelect = 49;

class Devices : public AppFixture {
 protected:
  // Each test starts with 100 entries and entry 50 selected, so a scroll either way shows up.
  // Virtual sticks left by another test are detached first. The KeySink records every key-down in
  // downs before passing it to the app's key hooks, so a test can check both what was sent and
  // what it did.
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(Joystick::InitSubsystem()) << SDL_GetError();
    DetachAll();
    input->commands.RunEmu = [this] { ++launches; };
    SetNames(Numbered(100));
    app.ListIndex = 50;
    app.hooks.RefreshList();
    app.life.StartupDone = true;
    KeySink keys{[this](int c) {
                   downs.push_back(c);
                   app.hooks.KeyDown(c, 0);
                 },
                 [this](int c) { app.hooks.KeyUp(c, 0); }};
    devices = std::make_unique<InputDevices>(
        app, keys, [this](std::string_view text) { messages.emplace_back(text); });
  }
  void TearDown() override {
    // The devices are destroyed first and the virtual sticks detached after, the reverse of SetUp.
    devices.reset();
    DetachAll();
    AppFixture::TearDown();
  }
  static void DetachAll() {
    // The walk goes downward because detaching a stick shifts the indices above it. The add and
    // remove events are then pumped and flushed, so they never reach the next test's devices.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // A stick with 2 axes (X, Y) or more, 12 buttons and a hat; returns its device index.
  static int Attach(int axes = 2) {
    // The returned device index is what Handle and SDL_JoystickDetachVirtual take; a failure gives
    // -1.
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, axes, 12, 1);
  }
  // The virtual device's handle (the one the devices opened, or a new one).
  static SDL_Joystick* Handle(int index) {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    // SDL_JoystickFromInstanceID finds a handle only while the stick is open somewhere. Otherwise
    // a new one is opened, so the virtual axis, button and hat setters always get a handle.
    return j ? j : SDL_JoystickOpen(index);
  }
  // Hands SDL's queue to the devices and runs what they posted.
  void Pump() {
    // Pumping turns the virtual stick's new values into queued events. Each event goes to the
    // devices, and DoEvents then runs the work they posted to the app loop.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices->HandleEvent(e);
    app.loop.DoEvents();
  }
  void Push(SDL_Event e) {
    SDL_PushEvent(&e);
    Pump();
  }
  static SDL_Event Motion(int xrel, int yrel, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Button(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = 5000;  // off every slot
    e.button.y = 5000;
    return e;
  }
  static SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
  }

  std::unique_ptr<InputDevices> devices;
  std::vector<int> downs;
  std::vector<std::string> messages;
  int launches = 0;
};

TEST_F(Devices, MouseRecordsScrollOnTheirAxisAndButtonsSendTheirBindings) {
  // Slot 1 is the right button, as the right-button push below confirms.
  app.bindings.MouseButton[1] = kSelect;  // right button
  devices->Load();
  Push(Motion(0, 3));
  // With the default ScrollAxis Y and multiplier -1, 3 counts of downward motion move the
  // selection from 50 to 47.
  EXPECT_EQ(app.ListIndex, 47) << "down 3 counts with the default -1: 3 entries up";
  Push(Motion(5, 0));
  Push(Wheel(1));
  EXPECT_EQ(app.ListIndex, 47) << "X and the wheel do not scroll with ScrollAxis Y";
  app.bindings.ScrollAxis = "Z";
  app.bindings.MouseMultiplier = -0.025;
  // Once ScrollAxis is Z, one wheel notch counts 120, and at -0.025 it moves the selection 3 back,
  // from 47 to 50.
  Push(Wheel(1));
  EXPECT_EQ(app.ListIndex, 50) << "one notch away from the user is 120 counts";
  Push(Button(SDL_BUTTON_RIGHT, true));
  Push(Button(SDL_BUTTON_RIGHT, false));
  // The key-down sends kSelect, which launches once; the key-up adds nothing to downs.
  EXPECT_EQ(downs, std::vector<int>{kSelect});
  EXPECT_EQ(launches, 1);
}

TEST_F(Devices, TheMouseScrollsToTheEdgesOfTheList) {
  devices->Load();
  app.ListIndex = 1;
  // From index 1, three counts would reach -2, outside the list, so nothing moves. Two counts
  // reach -1, which selects entry 0. From 98, two counts upward reach 100, past the last of 100
  // entries.
  Push(Motion(0, 3));
  EXPECT_EQ(app.ListIndex, 1) << "more than one before the first changes nothing";
  Push(Motion(0, 2));
  EXPECT_EQ(app.ListIndex, 0) << "exactly one before the first selects the first";
  app.ListIndex = 98;
  Push(Motion(0, -2));
  EXPECT_EQ(app.ListIndex, 98) << "past the last changes nothing";
}

TEST_F(Devices, LightGunModeIgnoresMovementAndButtonZeroAndAimsTheCursor) {
  // In light-gun mode, motion only places the shown gun cursor at the event's coordinates. The
  // left button's binding (kDown) is skipped, while the middle button, slot 2, still sends its
  // key.
  app.bindings.Lightgun = true;
  app.bindings.MouseButton[0] = kDown;
  app.bindings.MouseButton[2] = kSelect;
  devices->Load();
  Push(Motion(0, 3, 120, 80));
  EXPECT_EQ(app.ListIndex, 50);
  EXPECT_TRUE(app.model.gunCursor.shown);
  EXPECT_EQ(app.model.gunCursor.x, 120);
  EXPECT_EQ(app.model.gunCursor.y, 80);
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_MIDDLE, true));
  EXPECT_EQ(downs, std::vector<int>{kSelect});
}

TEST_F(Devices, AButtonOfTheStickSendsItsBinding) {
  const int index = Attach();
  app.bindings.JoystickId = 1;
  app.bindings.JoyButton[3] = kSelect;
  devices->Load();
  // JoystickId 1 takes the first attached stick. This pump delivers the device-added event, so the
  // stick is open before its button is set, and no warning message is sent.
  Pump();
  ASSERT_TRUE(devices->JoystickOpen());
  SDL_JoystickSetVirtualButton(Handle(index), 3, 1);
  Pump();
  EXPECT_EQ(launches, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Devices, AHeldStickRepeatsPagingUntilItIsCentred) {
  const int index = Attach();
  app.bindings.JoystickId = 1;
  app.bindings.Tolerance = 1000;
  app.bindings.AxisBinding[AxisX][1] = kPageDown;
  app.bindings.keys[UiNext50] = kPageDown;
  app.ListIndex = 0;
  devices->Load();
  Pump();
  // Full right on axis 0 is past the tolerance, so X's second binding, the page-down key bound to
  // UiNext50, is held. Over 200 ms of the fake clock it must page at least three times by 10.
  SDL_JoystickSetVirtualAxis(Handle(index), 0, 32767);
  Pump();
  app.loop.RunFor(200);
  const int paged = app.ListIndex;
  EXPECT_GE(paged, 30) << "several pages of 10 while held";
  // The index must then stay still for another 200 ms, so the centred read has to end the repeat.
  SDL_JoystickSetVirtualAxis(Handle(index), 0, 0);
  Pump();
  app.loop.RunFor(200);
  EXPECT_EQ(app.ListIndex, paged) << "the centred stick's key-ups stop the paging";
}

TEST_F(Devices, AMouseEventsKeyUpsStopARepeatAHeldKeyboardKeyStarted) {
  Attach();
  app.bindings.JoystickId = 1;
  // An empty ScrollAxis keeps the motion below from moving the list, so an unchanged index shows
  // only that the keyboard repeat stopped.
  app.bindings.ScrollAxis = "";
  devices->Load();
  Pump();
  Down(kDown);
  app.loop.RunFor(200);
  const int moved = app.ListIndex;
  EXPECT_GT(moved, 50);
  // The mouse event runs the stick callback, and its key-ups stop the repeat that Down(kDown)
  // started.
  Push(Motion(1, 1));
  app.loop.RunFor(200);
  EXPECT_EQ(app.ListIndex, moved);
}

TEST_F(Devices, WhichControllerIsUsedAndWhenTheOperatorIsTold) {
  app.bindings.JoystickId = 1;
  // Load sends the missing-stick message once. The id stays 1 so the joystick screen can save it,
  // and Activate does not repeat the message.
  devices->Load();
  EXPECT_EQ(messages, std::vector<std::string>{"No joystick attached."});
  EXPECT_EQ(app.bindings.JoystickId, 1) << "kept, so the joystick screen saves what was set";
  devices->Activate();
  EXPECT_EQ(messages.size(), 1u) << "an activation does not repeat the message";

  Attach();
  app.bindings.JoystickId = 2;
  messages.clear();
  devices->Load();
  Pump();
  // An id past the attached sticks, or 0 below, leaves no stick open and sends no message.
  EXPECT_TRUE(messages.empty()) << "a number past the last controller stays silent";
  EXPECT_FALSE(devices->JoystickOpen());

  app.bindings.JoystickId = 0;
  devices->Load();
  EXPECT_FALSE(devices->JoystickOpen());
  EXPECT_TRUE(messages.empty());
}

TEST_F(Devices, AControllerPluggedInLaterIsOpenedAndUnpluggingLeavesItSilent) {
  app.bindings.JoystickId = 1;
  app.bindings.JoyButton[0] = kSelect;
  devices->Load();
  Pump();
  EXPECT_FALSE(devices->JoystickOpen());
  const int index = Attach();
  // A stick attached after Load is opened by the pumped device-added event; no second Load is
  // needed.
  Pump();
  ASSERT_TRUE(devices->JoystickOpen());
  SDL_JoystickSetVirtualButton(Handle(index), 0, 1);
  Pump();
  EXPECT_EQ(launches, 1);
  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_FALSE(devices->JoystickOpen());
  // After the unplug, the motion still runs the callback but must not launch again.
  Push(Motion(1, 0));  // the callback runs without the stick
  EXPECT_EQ(launches, 1);
  // Plugged in again: taken without a restart.
  const int again = Attach();
  Pump();
  ASSERT_TRUE(devices->JoystickOpen());
  SDL_JoystickSetVirtualButton(Handle(again), 0, 1);
  Pump();
  EXPECT_EQ(launches, 2);
}

TEST_F(Devices, NothingReachesTheFrontEndWhileReleasedAndAHeldButtonWaitsForItsRelease) {
  const int index = Attach();
  app.bindings.JoystickId = 1;
  app.bindings.JoyButton[0] = kSelect;
  devices->Load();
  Pump();
  // While released, neither the pressed button nor the motion reaches the app.
  devices->Release();
  SDL_JoystickSetVirtualButton(Handle(index), 0, 1);
  Push(Motion(0, 3));
  Pump();
  EXPECT_EQ(launches, 0);
  EXPECT_EQ(app.ListIndex, 50);
  devices->Acquire();
  Pump();
  Push(Motion(0, 1));
  // After Acquire, motion works at once (one count moves 50 to 49). The button held since before
  // must be released and pressed again before it launches.
  EXPECT_EQ(launches, 0) << "Select held through the end of the game does not launch again";
  EXPECT_EQ(app.ListIndex, 49);
  SDL_JoystickSetVirtualButton(Handle(index), 0, 0);
  Pump();
  SDL_JoystickSetVirtualButton(Handle(index), 0, 1);
  Pump();
  EXPECT_EQ(launches, 1);
}

TEST_F(Devices, AHatDrivesTheXAndYBindings) {
  // With no axes, only the hat can press AxisY's second binding; the first key sent is kDown and
  // the list moves on.
  const int index = Attach(0);
  app.bindings.JoystickId = 1;
  app.bindings.AxisBinding[AxisY][1] = kDown;
  devices->Load();
  Pump();
  SDL_JoystickSetVirtualHat(Handle(index), 0, SDL_HAT_DOWN);
  Pump();
  app.loop.RunFor(200);
  EXPECT_GT(app.ListIndex, 50);
  EXPECT_EQ(downs.front(), kDown);
}

}  // namespace
}  // namespace tv
