// The form stack of the running front end and the forms on it, connected to the main window: the
// main screen is the stack's bottom entry, the main window's key handlers and mouse buttons are
// routed through the stack, and the openers of the key dispatch (UiConfig, ...) show the forms.
// The composition root calls InstallForms; tests without a window call it too.
#pragma once

#include <memory>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"
#include "frontend/forms/main_screen.h"
#include "frontend/input/dispatch.h"
#include "frontend/menus/menus.h"

namespace tv {

class MediaControl;

struct FormsRuntime {
  explicit FormsRuntime(App& app);
  MainScreen main;
  FormStack stack;
  Menus menus;
};

// Connects the stack to app (key hooks, mouse buttons, the renderer's form layers when the App
// has a renderer) and the menus to input's openers and to sounds (may be null). The result must
// live as long as app.
std::unique_ptr<FormsRuntime> InstallForms(App& app, InputController& input, MediaControl* sounds);

// A mouse button event of the main window as a click on a form (window units), or nothing.
std::optional<FormClick> FormClickOf(const SDL_Event& e, int32_t unitsPerPixel);

}  // namespace tv
