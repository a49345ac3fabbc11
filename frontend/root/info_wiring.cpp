#include "frontend/root/info_wiring.h"

#include "frontend/core/lifecycle.h"
#include "frontend/info/info_modes.h"
#include "frontend/core/artwork.h"
#include "shared/paths.h"

namespace tv {

namespace {

GameRecord SelectedEntry(const App& app) {
  if (app.ListIndex < 0 || app.List1.noGames) return {};
  return app.lists.Entry(app.lists.CurrentDir, app.ListIndex).Record();
}

InfoSources Sources(App& app, InfoRuntime& rt) {
  InfoSources src;
  src.settings = &app.settings;
  src.files = &rt.files;
  src.artwork = &SharedArtworkIndex();
  src.appFolder = AppPath();
  src.measure = RealFontMeasure();
  return src;
}

// The second display's form: loaded once, kept on the stack, hidden while the main window has
// the focus; its window draws it.
void OpenDual(App& app, FormStack& stack, InfoRuntime& rt) {
  if (rt.dualForm) return;
  if (app.window && app.window->IsOpen() && !rt.dualWindow.IsOpen())
    rt.dualWindow.Open(app.settings, *app.window, app.model.UnitsPerPixel);
  rt.InfoMode = std::clamp<int>(app.settings.DualType, 0, kInfoModeCount - 1);
  const int32_t upp = app.model.UnitsPerPixel > 0 ? app.model.UnitsPerPixel : kUnitsPerPixelDefault;
  // Without a size of its own the window is as large as the main one.
  Settings sized = app.settings;
  if (sized.DualWidth <= 0) sized.DualWidth = app.model.windowWidth / upp;
  if (sized.DualHeight <= 0) sized.DualHeight = app.model.windowHeight / upp;
  Rect rect = DualWindowRect(sized, upp, app.model.windowHeight, Rect{});
  if (rt.dualWindow.IsOpen())
    rect = Rect{rect.left, rect.top, rt.dualWindow.Width() * upp, rt.dualWindow.Height() * upp};
  InfoFormContext ctx;
  ctx.selected = [&app] { return SelectedEntry(app); };
  ctx.InfoMode = &rt.InfoMode;
  ctx.dismiss = [&app, &stack, &rt] {
    if (rt.dualForm) stack.Hide(*rt.dualForm);
    if (app.window) rt.dualWindow.GiveFocusTo(*app.window);
  };
  ctx.changed = [&rt] {
    if (rt.dualForm) rt.dualWindow.Draw(rt.dualForm->view);
  };
  // Closing every form (a skin change, the font dialog) takes this one too: it is loaded again
  // at the next refresh.
  ctx.destroyed = [&rt] { rt.dualForm = nullptr; };
  auto form = std::make_unique<InfoForm>(app.loop, true, Sources(app, rt), std::move(ctx), rect,
                                         app.model.windowWidth, app.model.windowHeight,
                                         app.model.scheme, app.model.skinFolder);
  // Drawn in its own window, never over the main one.
  form->view.visible = false;
  rt.dualForm = form.get();
  stack.Push(std::move(form));
  stack.Hide(*rt.dualForm);
  rt.dualWindow.Draw(rt.dualForm->view, true);
}

// The window an event belongs to (0 when it names none).
uint32_t EventWindowId(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

std::unique_ptr<InfoRuntime> InstallInfo(App& app, FormStack& stack, InputController& input) {
  auto rt = std::make_unique<InfoRuntime>(app);
  InfoRuntime& info = *rt;

  // Pop-up: over the whole main window, in the last mode, after the main window's extras stop.
  input.commands.ShowInfo = [&app, &stack, &info] {
    KillExtras(app);
    InfoFormContext ctx;
    ctx.selected = [&app] { return SelectedEntry(app); };
    ctx.InfoMode = &info.InfoMode;
    // The form closes itself through the stack, so it needs its own address.
    auto self = std::make_shared<InfoForm*>(nullptr);
    ctx.dismiss = [&stack, self] {
      if (*self) stack.Close(**self);
    };
    const int32_t w = app.model.windowWidth, h = app.model.windowHeight;
    auto form =
        std::make_unique<InfoForm>(app.loop, false, Sources(app, info), std::move(ctx),
                                   Rect{0, 0, w, h}, w, h, app.model.scheme, app.model.skinFolder);
    *self = form.get();
    stack.Push(std::move(form));
  };

  // Second display: opened at start (DualType's mode), refreshed after every key release, and
  // given the focus by the info key.
  app.hooks.ShowInfoWindow = [&app, &stack, &info] { OpenDual(app, stack, info); };
  input.commands.RefreshInfo = [&app, &stack, &info] {
    OpenDual(app, stack, info);
    if (info.dualForm) info.dualForm->Refresh();
  };
  input.commands.FocusInfo = [&app, &stack, &info] {
    OpenDual(app, stack, info);
    if (!info.dualForm) return;
    stack.Show(*info.dualForm);
    info.dualWindow.TakeFocus();
  };
  // The second display's window events are its own: an exposed window is drawn again, and its
  // closing, focus changes and mouse buttons never reach the main window's handlers (a click on
  // it reaches the form through the stack while it has the focus).
  app.hooks.RawEvent.Subscribe([&info](const SDL_Event& e) {
    if (!info.dualWindow.IsOpen() || EventWindowId(e) != info.dualWindow.Id()) return false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED && info.dualForm)
        info.dualWindow.Draw(info.dualForm->view, true);
      return true;
    }
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
  });
  info.ReloadDual = [&app, &stack, &info] {
    if (info.dualForm) stack.Close(*info.dualForm);
    info.dualForm = nullptr;
    info.dualWindow.Close();
    OpenDual(app, stack, info);
  };
  return rt;
}

}  // namespace tv
