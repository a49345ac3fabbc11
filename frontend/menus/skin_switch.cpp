/*
 * Gives the two one-shot timers their ticks and performs the skin reload itself.
 * RefreshCurrentList picks the current list's caption and logo, and RefreshSkin rescans the
 * installed skins and asks RefreshSkinDecision whether to switch. A switch goes through Reload,
 * which saves the config, arms timuntildone, releases the renderer, tears down through KillSkin
 * and runs StartupSequence again. installed_ is rewritten on every RefreshSkin call that gets past
 * its guard.
 */
#include "frontend/menus/skin_switch.h"

#include "frontend/core/lifecycle.h"
#include "frontend/presentation/skin_list.h"
#include "frontend/renderer/renderer.h"
#include "shared/log.h"
#include "shared/paths.h"

namespace tv {

SkinSwitch::SkinSwitch(App& app, FormStack& forms) : app_(app), forms_(forms) {}

void SkinSwitch::Install() {
  app_.loop.Get("timrefskin").OnTick = [this] {
    // In preview mode the tick returns without disabling the timer, so the check repeats on later
    // ticks until preview mode ends.
    if (app_.life.PreviewMode) return;
    app_.loop.Get("timrefskin").Disable();
    RefreshCurrentList();
  };
  app_.loop.Get("timuntildone").OnTick = [this] { app_.loop.Get("timuntildone").Disable(); };
}

void SkinSwitch::ListInstalled() {
  installed_ = GetAllSkins(NativePath(app_.settings.ThemesDir));
}

bool SkinSwitch::RefreshCurrentList() {
  const int d = app_.lists.CurrentDir;
  // A negative or out-of-range CurrentDir yields an empty caption or logo instead of indexing past
  // the vectors.
  auto at = [d](const std::vector<std::string>& v) {
    return d >= 0 && static_cast<size_t>(d) < v.size() ? v[static_cast<size_t>(d)] : std::string();
  };
  return RefreshSkin(at(app_.lists.DirCaption), at(app_.lists.DirLogo));
}

bool SkinSwitch::RefreshSkin(const std::string& caption, const std::string& logo) {
  // No switch happens before start-up is done or while timuntildone is armed; Reload arms it just
  // before the restart.
  if (!app_.life.StartupDone || app_.loop.Get("timuntildone").Enabled()) return false;
  Settings& s = app_.settings;
  ListInstalled();
  const SkinDecision d =
      RefreshSkinDecision(installed_, caption, logo, s.CurrentSkin, s.DefaultSkin);
  if (!d.reload) return false;
  s.CurrentSkin = d.skin;
  Reload();
  return true;
}

void SkinSwitch::KillSkin() {
  app_.render.Restarting = true;
  if (app_.renderer) app_.renderer->ReleaseGameTextures();
  // Menus, dialogs and input screens pick the new scheme up when they are opened again.
  forms_.CloseAll();
  if (StopMedia) StopMedia();
  for (const char* t : {"timPath", "timhigh", "timCheckForVid", "timtogglesnap"})
    app_.loop.Get(t).Disable();
  // Everything the skin put into the model goes; the start-up sequence builds it again.
  const int32_t upp = app_.model.UnitsPerPixel;
  app_.model = ScreenModel{};
  app_.model.UnitsPerPixel = upp;
}

void SkinSwitch::Reload() {
  ++reloads_;
  Log("skin: switching to " + app_.settings.CurrentSkin);
  // Restarting and BlankFrames stay set through the teardown and the start-up, and are cleared
  // only after StartupSequence returns.
  app_.render.Restarting = true;
  app_.render.BlankFrames = true;
  app_.loop.Get("timhigh").Disable();
  app_.model.windowWidth = kDesignWidth;
  app_.model.windowHeight = kDesignHeight;
  // A negative ListIndex is saved as 0. A failed save is only logged, and the switch goes on.
  if (!SaveCfg(app_.settings, app_.ListIndex < 0 ? 0 : app_.ListIndex, app_.lists.CurrentDir))
    Log("skin: frontend.ini could not be saved before the switch");
  app_.loop.Get("timuntildone").Enable();
  if (app_.renderer) app_.renderer->Release();
  KillSkin();
  StartupSequence(app_);
  app_.render.BlankFrames = false;
  app_.render.Restarting = false;
  app_.render.Redraw = true;
  // timhigh is enabled again only when the main window has focus.
  if (app_.life.MainHasFocus) app_.loop.Get("timhigh").Enable();
}

}  // namespace tv
