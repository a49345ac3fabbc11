#include "frontend/media/media_wiring.h"

#include <filesystem>

#include "frontend/core/app.h"
#include "frontend/core/lifecycle.h"
#include "frontend/input/dispatch.h"
#include "frontend/launcher/app_launch_host.h"
#include "frontend/renderer/renderer.h"
#include "shared/paths.h"

namespace tv {

MediaSystem::MediaSystem(App& app)
    : engine(app.settings), control(app.settings, engine, app.loop) {}

PreviewState PreviewStateOf(const App& app, const std::string& snap_picture,
                            const std::string& toggle_picture) {
  PreviewState s;
  const Element& snap = app.model.element(ElementId::SnapShot);
  const Element& title = app.model.element(ElementId::TitleSnapShot);
  const Element& model3d = app.model.element(ElementId::Model3D);
  s.skin_shows_videos = (snap.visible && snap.useVideos) || model3d.visible;
  s.entry_selected = app.ListIndex >= 0 && !app.List1.noGames;
  s.snapshot_visible = snap.visible || title.visible;
  s.snapshot_shown = !snap_picture.empty() || !toggle_picture.empty();
  if (s.entry_selected) {
    const GameRecord& e = app.lists.Entry(app.lists.CurrentDir, app.ListIndex);
    s.game = e[kRom];
    s.parent = e[kCloneOf];
  }
  // The list's artwork folder: the one its snapshot came from ("<folder>/snap/<game>.png"),
  // else the primary artwork folder.
  if (!snap_picture.empty()) {
    s.artwork_folder = std::filesystem::path(snap_picture).parent_path().parent_path().string();
  } else {
    s.artwork_folder = app.settings.PrimaryArtworkDir;
  }
  return s;
}

void ConnectLauncher(MediaSystem& media, App& app, AppLaunchHost& host) {
  MediaEngine& engine = media.engine;
  MediaControl& control = media.control;
  host.onStopMedia = [&control] { control.StopAllMedia(); };
  host.onStopMusicAndSound = [&engine] {
    engine.StopMP3(MediaChannel::kMusic);
    engine.StopMP3(MediaChannel::kSound);
  };
  host.onPlayLaunchClip = [&control] { return control.PlayLaunchClip(); };
  host.onForgetEventSound = [&engine] { engine.CurrentSound.clear(); };
  host.onResumeMusic = [&control] { control.ResumeMusic(); };
  host.onShowsAttractVideos = [&app] { return PreviewStateOf(app, "", "").skin_shows_videos; };
}

std::unique_ptr<MediaSystem> InstallMedia(App& app, InputController* input) {
  auto media = std::make_unique<MediaSystem>(app);
  MediaEngine& engine = media->engine;
  MediaControl& control = media->control;

  MediaHooks& h = control.Hooks();
  h.StatusText = [&app] { return app.model.status.caption; };
  h.SetStatus = [&app](const std::string& text) { ShowStatus(app, text); };
  h.StartStatusClear = [&app](int ms) { StartStatusClear(app, ms); };
  h.CoverKeyPressed = [&app] { return app.life.KeyOnCover; };
  if (input) {
    h.Preview = [&app, input] {
      return PreviewStateOf(app, input->artwork.snapPicture, input->artwork.togglePicture);
    };
    InputCommands& c = input->commands;
    c.ToggleMute = [&control] { control.ToggleMute(); };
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
    return false;
  };
  auto cab = life.CabRefresh;
  life.CabRefresh = [cab, &control] {
    if (cab) cab();
    control.OnSelectionRefreshed();
  };

  h.DrawFrame = [&app] {
    if (app.renderer && app.render.Running) {
      app.render.Redraw = true;
      app.renderer->RenderFrame();
    }
  };
  return media;
}

}  // namespace tv
