/*
 * Fills the App's life-cycle hooks, the key dispatch's commands and the launcher host's callbacks
 * with lambdas that forward to the input controller, the input devices, the media system and the
 * launcher runtime. Most lambdas capture references, so each object they name must outlive the
 * hooks that hold them; the input controller and the devices are instead kept alive by shared
 * pointers inside their own hooks. RawEvent, CabRefresh and LoadInputDevices are signals that
 * several installers subscribe to side by side, while the other hooks are single slots that the
 * last assignment replaces.
 */
#include "frontend/root/wiring.h"

#include "frontend/core/lifecycle.h"
#include "frontend/core/path_captions.h"
#include "frontend/renderer/renderer.h"
#include "platform/message_box.h"

namespace tv {

std::shared_ptr<InputController> InstallInput(App& app) {
  auto c = std::make_shared<InputController>(app);
  c->Install();
  app.hooks.KeyDown = [c](int code, int shift) { c->KeyDown(code, shift); };
  app.hooks.KeyUp = [c](int code, int shift) { c->KeyUp(code, shift); };
  // The key hooks hold copies of c; the lambdas below capture only a reference and rely on those
  // copies or the returned pointer to keep the controller alive.
  InputController& in = *c;
  app.hooks.RefreshList = [&app, &in] { RefreshList(app, in.nav); };
  app.hooks.CabRefresh.Subscribe([&app, &in] { cabRefresh(app, in.artwork, in.artworkHooks); });
  app.hooks.InitPCapts = [&app, &in] { InitPCapts(app, in.captions); };
  app.hooks.RawEvent.Subscribe([&in](const SDL_Event& e) { return in.HandleMouseEvent(e); });
  return c;
}

std::shared_ptr<InputDevices> InstallDevices(App& app) {
  KeySink keys;
  // Reads app.hooks at call time, so whichever KeyDown handler is set when a device key arrives is
  // used, even one installed after this; device keys always carry a shift state of 0.
  keys.down = [&app](int code) {
    if (app.hooks.KeyDown) app.hooks.KeyDown(code, 0);
  };
  keys.up = [&app](int code) {
    if (app.hooks.KeyUp) app.hooks.KeyUp(code, 0);
  };
  auto d = std::make_shared<InputDevices>(
      app, std::move(keys), [](std::string_view text) { ShowMessage("Torvalle", text); });
  app.hooks.LoadInputDevices.Subscribe([d] { d->Load(); });
  app.hooks.AcquireInputDevices = [d](bool on) { on ? d->Acquire() : d->Release(); };
  app.hooks.RawEvent.Subscribe([d](const SDL_Event& e) { return d->HandleEvent(e); });
  return d;
}

void ConnectLauncher(MediaSystem& media, App& app, AppLaunchHost& host) {
  MediaEngine& engine = media.engine;
  MediaControl& control = media.control;
  host.onStopMedia = [&control] { control.StopAllMedia(); };
  // Stops the music and sound channels only; video is left alone.
  host.onStopMusicAndSound = [&engine] {
    engine.StopMP3(MediaChannel::kMusic);
    engine.StopMP3(MediaChannel::kSound);
  };
  host.onPlayLaunchClip = [&control] { return control.PlayLaunchClip(); };
  host.onForgetEventSound = [&engine] { engine.CurrentSound.clear(); };
  host.onResumeMusic = [&control] { control.ResumeMusic(); };
  // Empty picture names are passed, as only skin_shows_videos is read from the result.
  host.onShowsAttractVideos = [&app] { return PreviewStateOf(app, "", "").skin_shows_videos; };
}

std::unique_ptr<MediaSystem> InstallMedia(App& app, InputController* input) {
  auto media = std::make_unique<MediaSystem>(app);
  MediaEngine& engine = media->engine;
  MediaControl& control = media->control;

  MediaHooks& h = control.Hooks();
  h.StatusText = [&app] { return app.model.status.caption; };
  h.SetStatus = [&app](const std::string& text) { ShowStatus(app, text); };
  h.BringStatusToFront = [] {};  // the renderer draws the status label over everything
  h.StartStatusClear = [&app](int ms) { StartStatusClear(app, ms); };
  h.CoverKeyPressed = [&app] { return app.life.KeyOnCover; };
  // Without input, Preview, the sound commands and the artwork hooks stay unset and are reported
  // by the hook check.
  if (input) {
    h.Preview = [&app, input] {
      return PreviewStateOf(app, input->artwork.snapPicture, input->artwork.togglePicture);
    };
    InputCommands& c = input->commands;
    c.ToggleMute = [&control] { control.ToggleMute(); };
    // Only a positive step goes up: d = 1 calls UpVolume, while d = 0 or d = -1 both call
    // DownVolume; SongStep splits the same way.
    c.VolumeStep = [&control](int d) { d > 0 ? control.UpVolume() : control.DownVolume(); };
    c.SongStep = [&control](int d) { d > 0 ? control.NextSong() : control.PrevSong(); };
    c.PlayMoveSound = [&control] { control.PlayPop(); };
    c.PlayGunshot = [&control] { control.PlayGunshot(); };
    ArtworkHooks& a = input->artworkHooks;
    a.StopVideo = [&engine] { engine.StopMovie(); };
    a.VideoPlaying = [&engine] { return !engine.CurrentVideo.empty(); };
    a.VideoEnded = [&engine] { return engine.Finished(MediaChannel::kVideo); };
  }

  LifeCycleHooks& life = app.hooks;
  life.StartBackgroundMusic = [&control] { control.StartWaitForBg(); };
  life.StopBackgroundMusic = [&control] { control.StopBackgroundMusic(); };
  life.ReleaseMedia = [&engine] { engine.TerminateEngine(); };
  life.PlayIntro = [&app, &control] {
    const bool had = control.PlayIntro();  // waits, pumping the loop, until the intro is over
    app.life.VideoPlaying = false;
    return had;
  };
  life.PlayStartSound = [&control] { control.PlayStartSound(); };
  life.PlayClosing = [&control] {
    control.PlayExitClip();  // waits, pumping the loop, until the clip is over
    // Reports false whether or not a clip played.
    return false;
  };
  life.CabRefresh.Subscribe([&control] { control.OnSelectionRefreshed(); });

  h.DrawFrame = [&app] {
    // Without a renderer, or while rendering is not running, a new video picture draws nothing.
    if (app.renderer && app.render.Running) {
      app.render.Redraw = true;
      app.renderer->RenderFrame();
    }
  };
  return media;
}

void InstallLauncher(LauncherRuntime& rt, InputCommands* commands) {
  App& app = rt.host.app();
  app.hooks.StartStartUpApp = [&rt] { rt.apps.RunStartUpApp(); };
  app.hooks.RunShutDownApp = [&rt] { rt.apps.RunShutDownApp(); };
  app.hooks.RunScreenSaver = [&rt] { rt.apps.RunScr(); };
  app.hooks.StartCompanion = [&rt] { rt.apps.StartCompanionApp(); };
  rt.apps.InstallCompanionTimer();
  rt.host.onKillExtras = [&app] { KillExtras(app); };
  // Returns true only for key events the host chooses to swallow as held across a game.
  app.hooks.RawEvent.Subscribe([&rt](const SDL_Event& e) {
    return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
           rt.host.SwallowHeldRepeat(e.key.keysym.scancode, e.type == SDL_KEYDOWN,
                                     e.key.repeat != 0);
  });
  if (commands) {
    commands->RunEmu = [&rt] { rt.launcher.runEmu(); };
    commands->LaunchCompanion = [&rt] { rt.apps.LaunchCompanion(); };
    commands->RandomSelect = [&rt, &app, commands] {
      rt.launcher.RandomIt(
          app.lists.LastDir, [&app](int d) { return app.lists.Count(d); },
          [&rt, &app, commands](int d, int64_t e) {
            // The screen shows the game that is about to start: its list, entry, artwork and
            // the list's skin.
            ShowDirectory(app, d);
            // The chosen entry arrives as a 64-bit number and is narrowed to int.
            app.ListIndex = static_cast<int>(e);
            if (app.hooks.RefreshList) app.hooks.RefreshList();
            // A SkinRefreshStyle of -1 skips the per-list skin; otherwise the list is refreshed
            // once more after the skin is applied.
            if (app.settings.SkinRefreshStyle != -1 && commands->ApplyListSkin) {
              commands->ApplyListSkin();
              if (app.hooks.RefreshList) app.hooks.RefreshList();
            }
            // Cleared before CabRefresh runs, which also reaches the media's OnSelectionRefreshed
            // subscriber.
            app.model.artworkStale = false;
            if (app.hooks.CabRefresh) app.hooks.CabRefresh();
            rt.host.DrawFrame();
          });
    };
  }
}

void InstallLauncher(LauncherRuntime& rt, InputController& input) {
  InstallLauncher(rt, &input.commands);
  // This overload adds the two host callbacks that need the controller itself, on top of the
  // commands set through the pointer overload.
  rt.host.onMainInactive = [&input](bool on) { input.input.MainInactive = on; };
  rt.host.onReleaseKeys = [&input] { input.ReleaseHeldKeys(); };
}

}  // namespace tv
