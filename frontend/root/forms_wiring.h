// The form stack of the running front end and the forms on it, connected to the main window: the
// main screen is the stack's bottom entry, the main window's key handlers and mouse buttons are
// routed through the stack, the openers of the key dispatch (F1, UiConfig, UiSearch) show the
// menus and dialogs, and the per-list skin check runs on timrefskin. The composition root calls
// InstallForms; tests without a window call it too.
#pragma once

#include <memory>
#include <optional>

#include <SDL2/SDL_events.h>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"
#include "frontend/forms/main_screen.h"
#include "frontend/input/dispatch.h"
#include "frontend/menus/menus.h"
#include "frontend/menus/skin_switch.h"

namespace tv {

class AppLaunchHost;
struct MediaSystem;

struct FormsRuntime {
  explicit FormsRuntime(App& app);
  MainScreen main;
  FormStack stack;
  Menus menus;
  SkinSwitch skins;
};

// Connects the stack to app (key hooks, mouse buttons, the renderer's form layers when the App
// has a renderer), the menus to input's openers, to media (sounds, stopping for a skin switch; may
// be null) and to the launcher's host (the screen around the generator's run; may be null). The
// result must live as long as app.
std::unique_ptr<FormsRuntime> InstallForms(App& app, InputController& input, MediaSystem* media,
                                           AppLaunchHost* host);

// A mouse button going down or up on the main window as a click on a form (window units), or
// nothing.
std::optional<FormClick> FormClickOf(const SDL_Event& e, int32_t unitsPerPixel);

}  // namespace tv
