// The main window's handling of window-system events (the front end's root opens the window and
// hands every event here).
#pragma once

#include <SDL2/SDL_events.h>

#include "frontend/core/app.h"

namespace tv {

// Main's handling of one event: keys (translated to virtual-key codes), window focus and exposure,
// the window being closed.
void HandleMainEvent(App& app, const SDL_Event& event);

}  // namespace tv
