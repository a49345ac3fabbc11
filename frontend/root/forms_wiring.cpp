#include "frontend/root/forms_wiring.h"

#include "frontend/input/dispatch.h"

#include "frontend/core/lifecycle.h"
#include "frontend/media/media_control.h"
#include "frontend/renderer/renderer.h"

namespace tv {

FormsRuntime::FormsRuntime(App& app)
    : main(app.loop), stack(app.loop, app.bindings, main), menus(app, stack) {}

std::optional<FormClick> FormClickOf(const SDL_Event& e, int32_t unitsPerPixel) {
  if (e.type != SDL_MOUSEBUTTONDOWN) return std::nullopt;
  const int32_t upp = unitsPerPixel > 0 ? unitsPerPixel : kUnitsPerPixelDefault;
  FormClick c;
  c.x = e.button.x * upp;
  c.y = e.button.y * upp;
  c.button = e.button.button;
  c.clicks = e.button.clicks;
  return c;
}

std::unique_ptr<FormsRuntime> InstallForms(App& app, InputController& input, MediaControl* sounds) {
  auto rt = std::make_unique<FormsRuntime>(app);
  FormStack& stack = rt->stack;

  // The main screen at the bottom: it gets what no form takes, with the main window's handlers.
  rt->main.OnKeyDown = app.hooks.KeyDown;
  rt->main.OnKeyUp = app.hooks.KeyUp;
  app.hooks.KeyDown = [&stack](int code, int shift) { stack.KeyDown(code, shift); };
  app.hooks.KeyUp = [&stack](int code, int shift) { stack.KeyUp(code, shift); };
  // A form over the main window holds its highlight, its idle countdown and any key it held.
  rt->main.FocusLost = [&app, &input] {
    app.life.MainHasFocus = false;
    input.input.FormOnTop = true;
    input.ReleaseHeldKeys();
    app.loop.Get("timhigh").Disable();
    app.loop.Get("timScr").Disable();
  };
  rt->main.FocusGained = [&app, &input] {
    app.life.MainHasFocus = true;
    input.input.FormOnTop = false;
    ResetIdleCountdown(app);
    app.loop.Get("timhigh").Enable();
    app.loop.Get("timScr").Enable();
    app.render.Redraw = true;
  };
  // Mouse buttons go to the form with the focus; the main window's own mouse handling stands
  // aside meanwhile (FormOnTop).
  app.hooks.RawEvent.Subscribe([&app, &stack](const SDL_Event& e) {
    if (stack.MainHasFocus()) return false;
    if (auto click = FormClickOf(e, app.model.UnitsPerPixel)) stack.Click(*click);
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  });
  if (app.renderer) app.renderer->FormLayers = [&stack] { return stack.Views(); };

  // The openers of the key dispatch.
  Menus& menus = rt->menus;
  input.commands.ShowConfig = [&menus] { menus.ShowConfig(); };
  if (sounds) {
    menus.commands.PlayPop = [sounds] { sounds->PlayPop(); };
    menus.commands.PlayCom = [sounds] { sounds->PlayCom(); };
  }
  menus.commands.RenderFrame = input.commands.RenderFrame;
  return rt;
}

}  // namespace tv
