// The openers, steps and timer ticks of parts the front end does not have yet (forms, devices, the
// cabinet model, the display-mode change after a game). Each is a handler that logs once that its
// part is not built yet, so the key or step visibly reaches a place instead of silently doing
// nothing; such a timer stops at its first tick.
//
// All of them sit in ConnectNotBuiltYet, one line each: whoever builds the part replaces its line
// with the real connection in the root. A handler a caller set before the root was built (a test
// standing in for the part) is kept.
#pragma once

#include <functional>
#include <string>

#include "frontend/core/app.h"
#include "frontend/input/dispatch.h"
#include "frontend/launcher/app_launch_host.h"

namespace tv {

// A handler that logs "<what>: not built yet" the first time it runs and does nothing after.
std::function<void()> NotBuiltYet(std::string what);

// Needs the main window's timers registered.
void ConnectNotBuiltYet(App& app, InputCommands& commands, AppLaunchHost& host);

}  // namespace tv
