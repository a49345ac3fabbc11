/*
 * Implements the launcher's host over the running App. It turns the selected list entry, the
 * bindings, the scheme and the settings into the values a launch needs, and turns the launch's
 * requests into changes of the App's model, window, renderer and timers. Most screen changes only
 * set render.Redraw, so the next frame shows them. FlushInput and SwallowHeldRepeat share held_:
 * FlushInput fills it with the scancodes still down when the screen comes back, and
 * SwallowHeldRepeat removes each one as that key is released.
 */
#include "frontend/launcher/app_launch_host.h"

#include <SDL2/SDL.h>

#include "frontend/core/app.h"
#include "frontend/core/bindings.h"
#include "frontend/core/lifecycle.h"
#include "frontend/renderer/renderer.h"
#include "platform/window.h"
#include "shared/paths.h"

namespace tv {

// Returns nothing when ListIndex lies outside the current directory's entries, for instance -1 or
// an empty list. Otherwise it copies the entry's record and fills the placeholder values from the
// settings.
std::optional<LaunchTarget> AppLaunchHost::SelectedTarget() {
  const int dir = app_.lists.CurrentDir;
  if (app_.ListIndex < 0 || app_.ListIndex >= app_.lists.Count(dir)) return std::nullopt;
  LaunchTarget t;
  t.entry = app_.lists.Entry(dir, app_.ListIndex).Record();
  const Settings& s = app_.settings;
  // Folders reach the emulator as this system writes them.
  for (const std::string& folder : s.RomDirs) t.values.RomDirs.push_back(NativeFolderText(folder));
  t.values.hwnd = app_.window ? app_.window->NativeId() : 0;
  t.values.xres = s.xres;
  t.values.yres = s.yres;
  t.values.RefRa = s.RefRa;
  t.values.Bitsa = s.Bitsa;
  if (dir >= 0 && static_cast<size_t>(dir) < app_.lists.DirCaption.size())
    t.values.caption = app_.lists.DirCaption[static_cast<size_t>(dir)];
  t.values.dirnum = dir;
  t.values.selectedRom = t.entry[kRom];
  return t;
}

int AppLaunchHost::ExitKeyCode() {
  return static_cast<int>(app_.bindings.keys[static_cast<size_t>(UiExit)]);
}

std::array<std::string, 12> AppLaunchHost::JoystickActions() {
  return app_.bindings.JoyAction;
}

LaunchColours AppLaunchHost::Colours() {
  const Scheme& sc = app_.model.scheme;
  return {sc.BackgroundColor, sc.FontColor, sc.HighlightColor};
}

void AppLaunchHost::ShowStatus(std::string_view text) {
  app_.model.status.caption = std::string(text);
  app_.model.status.visible = true;
  app_.render.Redraw = true;
}

void AppLaunchHost::HideStatus() {
  app_.model.status.visible = false;
  app_.render.Redraw = true;
}

void AppLaunchHost::StartStatusTimer() {
  tv::StartStatusClear(app_);
}

// A set onDrawFrame replaces the renderer entirely. With neither it nor a created renderer,
// nothing is drawn.
void AppLaunchHost::DrawFrame() {
  if (onDrawFrame)
    onDrawFrame();
  else if (app_.renderer && app_.renderer->Created())
    app_.renderer->RenderFrame(true);
}

void AppLaunchHost::MarkSelectedEntry() {
  // The centre slot carries the selected entry.
  const int centre = app_.model.list.centreSlot;
  // A centre slot outside the slot list changes no colour but still requests a redraw.
  if (centre >= 0 && static_cast<size_t>(centre) < app_.model.list.slots.size())
    app_.model.list.slots[static_cast<size_t>(centre)].label.colour =
        app_.model.scheme.HighlightColor;
  app_.render.Redraw = true;
}

void AppLaunchHost::RereadPulsing() {
  // The skin value defaults to "0", so a missing entry turns pulsing off; any nonzero number turns
  // it on.
  app_.settings.PulseHighlight =
      ReadSkinThemeNumber(app_.settings, "Highlight", "Pulsing", "0") != 0;
}

void AppLaunchHost::FocusMain() {
  if (app_.window && app_.window->IsOpen()) app_.window->Raise();
  app_.life.MainHasFocus = true;
}

void AppLaunchHost::ReleaseScreen() {
  // The game gets the memory of the artwork and of the cabinet model; both load again afterwards.
  if (app_.renderer) app_.renderer->ReleaseGameTextures();
  // The hooks are optional, and each runs only when set. All of them run before the window is
  // hidden.
  if (app_.hooks.ReleaseGameTextures) app_.hooks.ReleaseGameTextures();
  if (app_.hooks.CabinetLightsOff) app_.hooks.CabinetLightsOff();
  if (app_.hooks.AcquireInputDevices) app_.hooks.AcquireInputDevices(false);
  if (app_.window && app_.window->IsOpen()) app_.window->Hide();
}

void AppLaunchHost::TakeScreenBack() {
  if (app_.window && app_.window->IsOpen()) {
    app_.window->Show();
    app_.window->Raise();
  }
  app_.life.MainHasFocus = true;
  // Input devices are taken again only after the window is shown and raised, the reverse of
  // ReleaseScreen.
  if (app_.hooks.AcquireInputDevices) app_.hooks.AcquireInputDevices(true);
}

void AppLaunchHost::RecreateRenderer() {
  // Only asks for a redraw, because ReleaseScreen kept the GL context.
  app_.render.Redraw = true;
}

void AppLaunchHost::FlushInput() {
  if (onReleaseKeys) onReleaseKeys();
  // Without SDL video there is no queue to flush and no keyboard state, so held_ keeps its old
  // contents.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBUTTONUP);
  SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  held_.clear();
  // Every scancode down at this moment goes into held_. For example, a Select still held after the
  // game puts its scancode here, so its repeats are swallowed.
  for (int i = 0; state && i < count; ++i)
    if (state[i]) held_.insert(i);
}

bool AppLaunchHost::SwallowHeldRepeat(int scancode, bool down, bool /*repeat*/) {
  // A key held since the game ended sends only repeats until it is released; its key-up is
  // dropped too, as its key-down never reached the list.
  auto it = held_.find(scancode);
  // Keys not in held_ pass through. For a held key every event is swallowed whatever the repeat
  // flag says, and only its key-up removes it, so later presses of that key pass again.
  if (it == held_.end()) return false;
  if (!down) held_.erase(it);
  return true;
}

void AppLaunchHost::WhileWaiting() {
  // Keeps the window system's queue moving; what arrives is dropped by FlushInput afterwards.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_PumpEvents();
}

int AppLaunchHost::ScreenWidth() {
  SDL_DisplayMode mode;
  // Falls back to the configured xres when SDL video is not started or display 0's mode cannot be
  // read.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0) return mode.w;
  return app_.settings.xres;
}

void AppLaunchHost::ReloadSettings() {
  const int32_t xres = app_.settings.xres, yres = app_.settings.yres;
  LoadSettings(app_.settings);
  // xres 0 (the desktop's mode) keeps the mode the window was given at start.
  if (app_.settings.xres <= 0 || app_.settings.yres <= 0) {
    app_.settings.xres = xres;
    app_.settings.yres = yres;
  }
  Timer& video = app_.loop.Get("timCheckForVid");
  // The attract-video check is stopped and given the reloaded VideoDelay; it runs again only when
  // a caller enables it.
  video.Disable();
  video.SetInterval(app_.settings.VideoDelay);
}

}  // namespace tv
