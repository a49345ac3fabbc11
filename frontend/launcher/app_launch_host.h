// The launcher inside the running front end: a LaunchHost over the App (selected entry,
// bindings, scheme, status label, window, renderer, timers). The front end's root connects it to
// the life cycle and the key dispatch (the launch, the screen saver, the operator's programs).
//
// What only other subsystems know is left as settable functions (media, MainInactive, display
// modes); each has a harmless default.
#pragma once

#include <functional>
#include <set>

#include "frontend/launcher/external_apps.h"
#include "frontend/launcher/launch_host.h"
#include "frontend/launcher/run_emu.h"

namespace tv {

class AppLaunchHost : public LaunchHost {
 public:
  explicit AppLaunchHost(App& app) : app_(app) {}

  App& app() override { return app_; }
  std::optional<LaunchTarget> SelectedTarget() override;
  int ExitKeyCode() override;
  std::array<std::string, 12> JoystickActions() override;
  LaunchColours Colours() override;
  void ShowStatus(std::string_view text) override;
  void HideStatus() override;
  void StartStatusTimer() override;
  void DrawFrame() override;
  void SetMainInactive(bool on) override {
    if (onMainInactive) onMainInactive(on);
  }
  void MarkSelectedEntry() override;
  void RereadPulsing() override;
  void FocusMain() override;
  void KillExtras() override {
    if (onKillExtras) onKillExtras();
  }
  // Hides the window (leaving exclusive full screen gives the mode back to the desktop) and drops
  // the per-game textures; the GL context stays, so nothing has to be re-created afterwards.
  void ReleaseScreen() override;
  void TakeScreenBack() override;
  void RecreateRenderer() override;
  // Drops queued keys, buttons and mouse events, and swallows the keyboard's repeats of keys still
  // held (until they are released).
  void FlushInput() override;
  void WhileWaiting() override;
  void StopMedia() override {
    if (onStopMedia) onStopMedia();
  }
  void StopMusicAndSound() override {
    if (onStopMusicAndSound) onStopMusicAndSound();
  }
  bool PlayLaunchClip() override { return onPlayLaunchClip ? onPlayLaunchClip() : false; }
  void ForgetEventSound() override {
    if (onForgetEventSound) onForgetEventSound();
  }
  void ResumeMusic() override {
    if (onResumeMusic) onResumeMusic();
  }
  int ScreenWidth() override;
  void ChangeRes(int32_t width, int32_t height, float bits, float freq) override {
    if (onChangeRes) onChangeRes(width, height, bits, freq);
  }
  void ReloadSettings() override;
  bool ShowsAttractVideos() override { return onShowsAttractVideos && onShowsAttractVideos(); }

  // Filled by the subsystems that own these.
  std::function<void(bool)> onMainInactive;
  std::function<void()> onKillExtras;
  std::function<void()> onStopMedia;
  std::function<void()> onStopMusicAndSound;
  std::function<bool()> onPlayLaunchClip;
  std::function<void()> onForgetEventSound;
  std::function<void()> onResumeMusic;
  std::function<void(int32_t, int32_t, float, float)> onChangeRes;
  std::function<bool()> onShowsAttractVideos;
  std::function<void()> onDrawFrame;  // instead of the renderer's RenderFrame
  // After the input that arrived while another program ran was dropped: end held keys.
  std::function<void()> onReleaseKeys;

  // True for a key-down that only repeats a key held since the emulator ended (exposed for the
  // raw-event filter the root subscribes).
  bool SwallowHeldRepeat(int scancode, bool down, bool repeat);
  // The keys (scancodes) held when the screen came back; FlushInput reads them from SDL.
  void SetHeldKeys(std::set<int> scancodes) { held_ = std::move(scancodes); }

 private:
  App& app_;
  std::set<int> held_;  // scancodes held when the front end took the screen back
};

// Everything the launcher adds to a running front end (connected by the front end's root).
class LauncherRuntime {
 public:
  explicit LauncherRuntime(App& app) : host(app), launcher(host), apps(host, launcher) {}

  AppLaunchHost host;
  Launcher launcher;
  ExternalApps apps;
};

}  // namespace tv
