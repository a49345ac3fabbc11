#include "frontend/root/forms_wiring.h"

#include "frontend/core/lifecycle.h"
#include "frontend/launcher/app_launch_host.h"
#include "frontend/media/media_wiring.h"
#include "frontend/menus/open_link.h"
#include "frontend/presentation/text_measure.h"
#include "frontend/renderer/renderer.h"
#include "platform/process.h"
#include "shared/log.h"

namespace tv {

FormsRuntime::FormsRuntime(App& app)
    : main(app.loop), stack(app.loop, app.bindings, main), menus(app, stack), skins(app, stack) {}

std::optional<FormClick> FormClickOf(const SDL_Event& e, int32_t unitsPerPixel) {
  if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return std::nullopt;
  const int32_t upp = unitsPerPixel > 0 ? unitsPerPixel : kUnitsPerPixelDefault;
  FormClick c;
  c.x = e.button.x * upp;
  c.y = e.button.y * upp;
  c.button = e.button.button;
  c.clicks = e.button.clicks;
  return c;
}

std::unique_ptr<FormsRuntime> InstallForms(App& app, InputController& input, MediaSystem* media,
                                           AppLaunchHost* host) {
  auto rt = std::make_unique<FormsRuntime>(app);
  FormStack& stack = rt->stack;
  Menus& menus = rt->menus;
  SkinSwitch& skins = rt->skins;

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
    if (auto click = FormClickOf(e, app.model.UnitsPerPixel))
      e.type == SDL_MOUSEBUTTONDOWN ? stack.Click(*click) : stack.MouseUp(*click);
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  });
  if (app.renderer) app.renderer->FormLayers = [&stack] { return stack.Views(); };

  // The openers of the key dispatch.
  input.commands.ShowAbout = [&menus] { menus.ShowAbout(); };
  input.commands.ShowConfig = [&menus] { menus.ShowConfig(); };
  input.commands.ShowSearch = [&menus] { menus.ShowSearch(); };

  // Skins per list: timrefskin's check, the path step with SkinRefreshStyle 1 and the random pick.
  skins.Install();
  // (A caller that watches the start-up step keeps its own handler.)
  if (!app.hooks.GetAllSkins) app.hooks.GetAllSkins = [&skins] { skins.ListInstalled(); };
  input.commands.ApplyListSkin = [&skins] { skins.RefreshCurrentList(); };
  menus.commands.ReloadSkin = [&skins] { skins.Reload(); };
  menus.commands.StartSkinRefresh = [&app] { app.loop.Get("timrefskin").Enable(); };

  // What the menus need of the rest.
  menus.commands.RenderFrame = input.commands.RenderFrame;
  menus.commands.measure = RealFontMeasure();
  // The opener is not waited for; the ones that have ended are reaped at the next opening.
  menus.commands.OpenLink =
      [&app, openers = std::make_shared<std::vector<pid_t>>()](const std::string& address) {
        std::erase_if(*openers,
                      [](pid_t pid) { return WaitProcessFor(pid, std::chrono::milliseconds(0)); });
        std::string error;
        const pid_t pid = OpenWebAddress(address, &error);
        if (pid > 0) openers->push_back(pid);
        if (pid < 0) {
          Log("about: " + error);
          ShowStatus(app, "The Link Could Not Be Opened");
          app.loop.Get("timDisableStatus").Enable();
        }
      };
  if (media) {
    MediaControl& control = media->control;
    MediaEngine& engine = media->engine;
    menus.commands.PlayPop = [&control] { control.PlayPop(); };
    menus.commands.PlayCom = [&control] { control.PlayCom(); };
    skins.StopMedia = [&control, &engine] {
      engine.StopMovie();
      control.StopBackgroundMusic();
    };
  }
  if (host) {
    // The generator's own window is what the operator sees while it runs, as for a game.
    GenerateScreen& g = menus.commands.generateScreen;
    g.release = [host] { host->ReleaseScreen(); };
    g.takeBack = [host] {
      host->TakeScreenBack();
      host->RecreateRenderer();
    };
    g.flushInput = [host] { host->FlushInput(); };
    g.whileWaiting = [host] { host->WhileWaiting(); };
  }
  return rt;
}

}  // namespace tv
