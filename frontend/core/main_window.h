// The main window of the running front end: opens the window, hands every window-system event to
// Main's handlers, and runs the event loop until the exit.
#pragma once

#include <SDL2/SDL_events.h>

#include "frontend/core/app.h"

namespace tv {

// Runs the whole front end on app (cover, start-up, main loop, exit). Returns the exit status.
int RunFrontEnd(App& app);

// Main's handling of one event: keys (translated to virtual-key codes), window focus and exposure,
// the window being closed.
void HandleMainEvent(App& app, const SDL_Event& event);

}  // namespace tv
