#include "frontend/root/hook_check.h"

namespace tv {
namespace {

constexpr size_t kFn = sizeof(std::function<void()>);
constexpr size_t kSignal = sizeof(Signal<void()>);

// Each count is the number of hooks the table below checks for that struct: a new hook changes
// the struct's size and stops the build here until it is added to the table.
static_assert(sizeof(LifeCycleHooks) == 20 * kFn + 3 * kSignal, "add the new hook to the check");
static_assert(sizeof(InputCommands) == 17 * kFn, "add the new command to the check");
static_assert(sizeof(ArtworkHooks) == 3 * kFn, "add the new hook to the check");
static_assert(sizeof(MediaHooks) == 9 * kFn, "add the new hook to the check");

struct Check {
  std::vector<std::string> missing;
  template <class Hook>
  void operator()(const char* name, const Hook& hook) {
    if (!hook) missing.emplace_back(name);
  }
};

}  // namespace

std::vector<std::string> UnconnectedHooks(ConnectedParts p) {
  Check need;
  const LifeCycleHooks& h = p.app.hooks;
  need("LifeCycleHooks.StartBackgroundMusic", h.StartBackgroundMusic);
  need("LifeCycleHooks.StopBackgroundMusic", h.StopBackgroundMusic);
  need("LifeCycleHooks.ReleaseMedia", h.ReleaseMedia);
  need("LifeCycleHooks.LoadInputDevices", h.LoadInputDevices);
  need("LifeCycleHooks.AcquireInputDevices", h.AcquireInputDevices);
  need("LifeCycleHooks.ShowInfoWindow", h.ShowInfoWindow);
  need("LifeCycleHooks.StartCompanion", h.StartCompanion);
  need("LifeCycleHooks.StartStartUpApp", h.StartStartUpApp);
  need("LifeCycleHooks.RunShutDownApp", h.RunShutDownApp);
  need("LifeCycleHooks.RunScreenSaver", h.RunScreenSaver);
  need("LifeCycleHooks.CabRefresh", h.CabRefresh);
  // RebuildLists may stay empty: the life cycle then runs its own rebuild.
  need("LifeCycleHooks.CabinetLightsOff", h.CabinetLightsOff);
  need("LifeCycleHooks.ReleaseGameTextures", h.ReleaseGameTextures);
  need("LifeCycleHooks.PlayIntro", h.PlayIntro);
  need("LifeCycleHooks.PlayStartSound", h.PlayStartSound);
  need("LifeCycleHooks.PlayClosing", h.PlayClosing);
  need("LifeCycleHooks.GetAllSkins", h.GetAllSkins);
  need("LifeCycleHooks.InitPCapts", h.InitPCapts);
  need("LifeCycleHooks.RefreshList", h.RefreshList);
  need("LifeCycleHooks.KeyDown", h.KeyDown);
  need("LifeCycleHooks.KeyUp", h.KeyUp);
  need("LifeCycleHooks.RawEvent", h.RawEvent);

  const InputCommands& c = p.input.commands;
  need("InputCommands.ShowAbout", c.ShowAbout);
  need("InputCommands.LaunchCompanion", c.LaunchCompanion);
  need("InputCommands.ShowInfo", c.ShowInfo);
  need("InputCommands.FocusInfo", c.FocusInfo);
  need("InputCommands.RefreshInfo", c.RefreshInfo);
  need("InputCommands.ShowConfig", c.ShowConfig);
  need("InputCommands.ShowSearch", c.ShowSearch);
  need("InputCommands.ToggleMute", c.ToggleMute);
  need("InputCommands.VolumeStep", c.VolumeStep);
  need("InputCommands.SongStep", c.SongStep);
  need("InputCommands.RandomSelect", c.RandomSelect);
  need("InputCommands.RunEmu", c.RunEmu);
  need("InputCommands.PlayMoveSound", c.PlayMoveSound);
  need("InputCommands.ApplyListSkin", c.ApplyListSkin);
  need("InputCommands.RenderFrame", c.RenderFrame);
  need("InputCommands.PlayGunshot", c.PlayGunshot);
  // PrintList may stay empty: the dispatch then writes the report with the report module.

  const ArtworkHooks& a = p.input.artworkHooks;
  need("ArtworkHooks.StopVideo", a.StopVideo);
  need("ArtworkHooks.VideoPlaying", a.VideoPlaying);
  need("ArtworkHooks.VideoEnded", a.VideoEnded);

  const MediaHooks& m = p.media.Hooks();
  need("MediaHooks.StatusText", m.StatusText);
  need("MediaHooks.SetStatus", m.SetStatus);
  need("MediaHooks.BringStatusToFront", m.BringStatusToFront);
  need("MediaHooks.StartStatusClear", m.StartStatusClear);
  need("MediaHooks.Preview", m.Preview);
  // RefreshArtwork may stay empty: every selection change refreshed the artwork already.
  // Pump may stay empty: the media then steps the event loop itself.
  need("MediaHooks.CoverKeyPressed", m.CoverKeyPressed);
  need("MediaHooks.DrawFrame", m.DrawFrame);

  const AppLaunchHost& l = p.launch;
  need("AppLaunchHost.onMainInactive", l.onMainInactive);
  need("AppLaunchHost.onKillExtras", l.onKillExtras);
  need("AppLaunchHost.onStopMedia", l.onStopMedia);
  need("AppLaunchHost.onStopMusicAndSound", l.onStopMusicAndSound);
  need("AppLaunchHost.onPlayLaunchClip", l.onPlayLaunchClip);
  need("AppLaunchHost.onForgetEventSound", l.onForgetEventSound);
  need("AppLaunchHost.onResumeMusic", l.onResumeMusic);
  need("AppLaunchHost.onChangeRes", l.onChangeRes);
  need("AppLaunchHost.onShowsAttractVideos", l.onShowsAttractVideos);
  // onDrawFrame may stay empty: the host then draws with the renderer.
  need("AppLaunchHost.onReleaseKeys", l.onReleaseKeys);

  const Renderer& r = p.renderer;
  need("Renderer.Present", r.Present);
  need("Renderer.VideoUpdate", r.VideoUpdate);
  need("Renderer.FormLayers", r.FormLayers);
  need("Renderer.DrawVideo", r.DrawVideo);
  need("Renderer.DrawVideoOver", r.DrawVideoOver);
  return need.missing;
}

std::vector<std::string> TimersWithoutTick(const EventLoop& loop) {
  std::vector<std::string> idle;
  for (const auto& t : loop.Timers())
    if (t->Enabled() && t->Interval() > 0 && !t->OnTick) idle.push_back(t->Name());
  return idle;
}

}  // namespace tv
