// How each subsystem is connected to the App and to the others. The front end's root
// (app_root.h) calls these in its groups; tests that need part of the front end without a window
// call the same ones, so they exercise the real connections.
//
// Each function only subscribes to signals and fills hooks it owns, so the order of the calls does
// not matter.
#pragma once

#include <memory>

#include "frontend/core/app.h"
#include "frontend/input/devices.h"
#include "frontend/input/dispatch.h"
#include "frontend/launcher/app_launch_host.h"
#include "frontend/media/media_wiring.h"

namespace tv {

// Input: the key dispatch's timers, the main window's key handlers (they own the controller, so
// its timers' ticks never outlive it), the list refresh, the artwork refresh, the path captions
// and the mouse on the main window.
std::shared_ptr<InputController> InstallInput(App& app);

// Mouse, light gun and joystick: loaded at the end of the start-up sequence and on every
// activation, given up while a game or the screen saver runs, their key codes sent to the main
// window's key handlers, "No joystick attached." in a message box; every window-system event is
// shown to them. The hooks keep the devices alive.
std::shared_ptr<InputDevices> InstallDevices(App& app);

// Media: the life-cycle steps (music at the end of SetTheme, music stop, release at exit, intro on
// the cover, start sound, closing clip), the preview timers after every artwork refresh, the
// status label, a frame for each new video picture, and (when input is given) the key dispatch's
// sound commands and the artwork refresh's preview hooks. The result must live as long as app.
std::unique_ptr<MediaSystem> InstallMedia(App& app, InputController* input);

// Launcher: the start-up, shut-down and companion applications, the screen saver, TimSendData's
// tick, the filter for keys held across a game, and (when given) the key dispatch's launch
// commands (RunEmu, RandomSelect, LaunchCompanion).
void InstallLauncher(LauncherRuntime& launcher, InputCommands* commands);
// The same with the key dispatch: its commands, and MainInactive kept in its input state.
void InstallLauncher(LauncherRuntime& launcher, InputController& input);

// The launch sequence's and the screen saver's media steps (stop everything, launch clip, forget
// the event sound, music back, attract videos).
void ConnectLauncher(MediaSystem& media, App& app, AppLaunchHost& host);

}  // namespace tv
