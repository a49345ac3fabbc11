/*
 * Drives the program from launch to exit through timers on app.loop. CoverLoad loads settings,
 * opens the cover window and enables timresize. CoverResizeTick may play an intro, arms timexit
 * and calls MainLoad, which enables Timer1. Timer1 runs StartupSequence, which loads skin, lists
 * and key bindings and ends in RunRenderer, where the frame timer starts calling MainLoopFrame.
 * ExitIt and EndZarvane save state, release the display and close the window; once Exiting is set,
 * both return at once.
 */
#include "frontend/core/lifecycle.h"

#include "frontend/core/path_captions.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/core/rebuild.h"
#include "frontend/core/process_helpers.h"
#include "frontend/presentation/skin_startup.h"
#include "frontend/presentation/effects.h"
#include "frontend/renderer/renderer.h"
#include "platform/fonts.h"
#include "platform/key_chords.h"
#include "platform/message_box.h"
#include "platform/power.h"
#include "platform/process.h"
#include "platform/screensaver.h"
#include "platform/window.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {

namespace {

void Step(App& app, const char* name) {
  // Trace and TraceMs grow together, one name and one steady-clock time per call; LogStartupTimes
  // pairs them by index.
  app.life.Trace.emplace_back(name);
  app.life.TraceMs.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Milliseconds of the steady clock since this process started (its start as the kernel counts it,
// in clock ticks: the dynamic loading of the program is included).
double ProcessStartMs() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  // fread writes no terminator, so one byte of buf was held back for it.
  buf[n] = 0;
  // Field 22, counted after the command name's closing parenthesis (field 2).
  const char* p = std::strrchr(buf, ')');
  for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
  if (!p) return -1;
  const double startTicks = std::strtod(p + 1, nullptr);
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  // Boot-clock time minus the start, converted from ticks (ticks * 1000 / ticks per second), is
  // the process's age. Subtracting that age from the steady clock places the start on Step's
  // clock. Example: 100 ticks at 100 per second is 1000 ms after boot.
  const double sinceStart = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6 -
                            startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  const double nowMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  return nowMs - sinceStart;
}

// One log line with the time of every start-up step since the process started, for finding
// where a slow start goes.
void LogStartupTimes(const LifeCycleState& life) {
  const double start = ProcessStartMs();
  // -1 means /proc could not be read; nothing is logged then.
  if (start < 0) return;
  std::string line = "start-up (ms after the process start):";
  for (size_t i = 0; i < life.Trace.size() && i < life.TraceMs.size(); ++i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s %.0f", life.Trace[i].c_str(), life.TraceMs[i] - start);
    line += buf;
  }
  Log(line);
}

std::filesystem::path SkinPath(const Settings& s) {
  const std::string text = SkinFolder(s);
  // When no case-insensitive match exists, the native form of the configured folder is returned.
  if (auto found = FindFileNoCase(text)) return *found;
  return NativePath(text);
}

void Populate(App& app) {
  FillVisibleList(app);
  app.model.artworkStale = true;
}

// A RefreshList hook replaces the built-in slot refresh.
void RefreshList(App& app) {
  if (app.hooks.RefreshList)
    app.hooks.RefreshList();
  else
    RefreshListSlots(app);
}

void ApplyScrollRates(App& app) {
  auto set = ScrollRateSet(app.settings);
  if (!set) return;
  const std::pair<const char*, int> timers[] = {
      {"timUp", set->timUp},       {"timdown", set->timdown}, {"timleft", set->timleft},
      {"timright", set->timright}, {"timNp", set->timNp},     {"timPp", set->timPp}};
  for (auto& [name, ms] : timers) {
    Timer& t = app.loop.Get(name);
    // The timers are left disabled; only their intervals change here.
    t.Disable();
    t.SetInterval(ms);
  }
  Timer& r = app.loop.Get("timtorefresh");
  r.Disable();
  r.SetInterval(set->timtorefresh);
}

}  // namespace

int FrameInterval(int fps) {
  // Zero or negative fps falls back to 15. Example: 15 fps gives lround(66.67) = 67 ms, and 60 fps
  // gives 17 ms.
  if (fps <= 0) fps = 15;
  return static_cast<int>(std::lround(1000.0 / fps));
}

void ShowStatus(App& app, std::string_view text) {
  app.model.status.caption = std::string(text);
  app.model.status.visible = !text.empty();
}

void StartStatusClear(App& app, int ms) {
  constexpr int kStatusClearMs = 300;
  Timer* t = app.loop.Find("timDisableStatus");
  if (!t) t = &app.loop.Add("timDisableStatus", kStatusClearMs, false);
  if (!t->OnTick) {
    // The handler is installed once. It clears the status, requests a redraw, stops the timer and
    // restores the 300 ms interval, so a later call without ms waits the default.
    t->OnTick = [&app, t] {
      ShowStatus(app, "");
      app.render.Redraw = true;
      t->Disable();
      t->SetInterval(kStatusClearMs);
    };
  }
  t->Disable();  // a new message gets its full time
  if (ms > 0) t->SetInterval(ms);
  t->Enable();
}

std::optional<PreviewArgs> ParsePreviewArgs(const std::vector<std::string>& args) {
  // The command line as one text, as the program received it.
  std::string line;
  // The arguments are rejoined with single blanks. "-preview " (9 characters) is found
  // case-insensitively anywhere, and the text after it is read as left,top,width,height.
  for (auto& a : args) line += (line.empty() ? "" : " ") + a;
  const size_t at = FindNoCase(line, "-preview ");
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = Trim(std::string_view(line).substr(at + 9));
  auto parts = Split(rest, ',');
  PreviewArgs p;
  int32_t* fields[] = {&p.left, &p.top, &p.width, &p.height};
  // Parts that are missing leave their fields at their initial values. Example: "-preview 10,20"
  // sets only left and top.
  for (size_t i = 0; i < 4 && i < parts.size(); ++i) *fields[i] = ToInt32(Val(Trim(parts[i])));
  return p;
}

void RegisterMainTimers(App& app) {
  struct Def {
    const char* name;
    int interval;
    bool on;
  };
  static const Def defs[] = {
      {"Timer1", 1, false},
      {"timScr", 1000, false},
      {"timPath", 35, false},
      {"TimSendData", 0, false},
      {"timuntildone", 200, false},
      {"timrefskin", 1, false},
      {"timhigh", 35, false},
      {"timhigh2", 75, false},
      {"timUp", 5, false},
      {"timdown", 5, false},
      {"timleft", 5, false},
      {"timright", 5, false},
      {"timNp", 5, false},
      {"timPp", 5, false},
      {"timtorefresh", 500, false},
      {"timRefreshit", 5, false},
      {"timtogglesnap", 1000, false},
      {"timKillBullet", 3000, false},
      {"timDisableStatus", 300, false},
      {"timjoy", 75, false},
      {"timKillMouse", 500, true},
      {"timplayBg", 30, false},
      {"timCheckForVid", 2000, false},
      {"timcheckforvidend", 1, false},
      {"timWaitForBg", 3000, false},
      {"timBgStatus", 100, false},
      {"timbgrotate", 1, false},
      {"timovrotate", 1, false},
      {"timrender", 1, false},
      {"tim3dStatus", 1, true},
      // The cover window's timers.
      {"timresize", 1, false},
      {"timexit", 2000, false},
  };
  for (const Def& d : defs)
    if (!app.loop.Find(d.name)) app.loop.Add(d.name, d.interval, d.on);
  app.loop.Get("Timer1").OnTick = [&app] { StartupSequence(app); };
  app.loop.Get("timScr").OnTick = [&app] { ScreenSaverTick(app); };
  app.loop.Get("timresize").OnTick = [&app] { CoverResizeTick(app); };
  app.loop.Get("timexit").OnTick = [&app] { TimExitTick(app); };
  Timer& kill_mouse = app.loop.Get("timKillMouse");
  // timKillMouse starts enabled and, unless a handler was already set, turns itself off on its
  // first tick.
  if (!kill_mouse.OnTick) kill_mouse.OnTick = [&kill_mouse] { kill_mouse.Disable(); };
}

void CoverLoad(App& app) {
  Step(app, "CoverLoad");
  LifeCycleState& life = app.life;
  Settings& s = app.settings;
  if (auto p = ParsePreviewArgs(app.args)) {
    life.PreviewMode = true;
    life.PreviewLeft = p->left;
    life.PreviewTop = p->top;
  }
  if (!life.SettingsLoaded) {
    const DisplayMode mode = GetOriginalMode();
    life.OrigWidth = mode.width;
    life.OrigHeight = mode.height;
    life.OrigBits = mode.bits;
    life.OrigFreq = mode.freq;
    EnsureFrontendIni();
    LoadSettings(s);
    LoadBookKeeping(s);
    life.ScreenSaverCountdown = s.ScreenSaverRate;
    if (life.PreviewMode) {
      auto p = ParsePreviewArgs(app.args);
      s.xres = p->width;
      s.yres = p->height;
    }
    // Only the width is compared with the desktop's. A different configured size asks the window
    // to switch modes. Outside preview, the desktop size is taken otherwise. In preview, the size
    // from the arguments stays.
    if (s.xres != life.OrigWidth && s.xres > 0 && s.yres > 0 && !life.PreviewMode) {
      life.ModeChanged = true;  // the window switches the mode when it opens
    } else if (!life.PreviewMode) {
      s.xres = life.OrigWidth;
      s.yres = life.OrigHeight;
    }
    life.SettingsLoaded = true;
  }
  if (s.xres <= 0 || s.yres <= 0) {
    // No display mode to be had (no video device): the design size.
    s.xres = kDesignWidth / kUnitsPerPixelDefault;
    s.yres = kDesignHeight / kUnitsPerPixelDefault;
  }
  life.CoverVisible = true;
  if (app.window) {
    WindowOptions o;
    o.preview = life.PreviewMode;
    o.left = life.PreviewLeft;
    o.top = life.PreviewTop;
    o.width = s.xres;
    o.height = s.yres;
    o.changeMode = life.ModeChanged;
    o.bits = s.Bitsa;
    o.freq = s.RefRa;
    // Open is tried only on a closed window. After a successful open, or with a window already
    // open, the settings take the window's real size and the mouse is hidden at the top-right
    // corner.
    if (!app.window->IsOpen() && !app.window->Open(o)) {
      Log("cover: " + app.window->Error());
    } else {
      life.ModeChanged = app.window->ModeChanged();
      // The window is what the screen gave us (a mode that does not exist keeps the desktop's).
      s.xres = app.window->Width();
      s.yres = app.window->Height();
      app.window->SetMouseVisible(false);
      app.window->WarpMouse(s.xres, 0);
    }
  }
  SetupFrontEnd(app);
  if (s.AtiSwitcher && !life.PreviewMode) AtiSwitchOn();
  if (app.hooks.StartStartUpApp) app.hooks.StartStartUpApp();
  // The start-up goes on in CoverResizeTick on this timer's next tick.
  app.loop.Get("timresize").Enable();
}

void SetupFrontEnd(App& app) {
  // A masterlist in the application folder ends this at once; otherwise the wizard is searched
  // for, run, and waited for.
  if (FileExistsNoCase(AppPath() + "\\masterlist.lst")) return;
  Step(app, "SetupFrontEnd:wizard");
  Timer& scr = app.loop.Get("timScr");
  const bool scr_was = scr.Enabled();
  // The screen-saver timer is paused while the wizard runs and enabled again only if it was on.
  scr.Disable();
  // The wizard lives in the application folder or beside this program.
  std::optional<std::filesystem::path> wizard = FindProgram("onboardix", NativePath(AppPath()));
  if (!wizard) wizard = FindProgram("onboardix", ProgramFolder());
  if (wizard) {
    SpawnOptions o;
    o.cwd = NativePath(AppPath());
    std::string error;
    // The wizard's boxes, editor and generator window must not open behind the cover.
    const bool cover_shown = app.window && app.window->IsOpen();
    if (cover_shown) app.window->Hide();
    pid_t pid = SpawnProcess({wizard->string(), "--appdir", AppPath()}, o, &error);
    if (pid > 0)
      WaitProcess(pid);
    else
      Log("setup wizard could not start: " + error);
    if (cover_shown) {
      app.window->Show();
      app.window->Raise();
    }
  } else {
    Log("no setup wizard found; starting with empty lists");
  }
  if (scr_was) scr.Enable();
}

void CoverResizeTick(App& app) {
  Step(app, "timresize");
  app.loop.Get("timresize").Disable();
  bool intro = false;
  Timer* coverFrames = nullptr;
  if (app.settings.Videos && app.hooks.PlayIntro) {
    // The intro is drawn over the black cover while it plays: the renderer starts early for it
    // (the start-up creates it again with the skin's pictures).
    if (app.renderer && app.window && app.window->IsOpen() && !app.renderer->Created())
      app.renderer->Create(app.window->Width(), app.window->Height());
    // A frame timer draws the intro while the loop below runs events until the intro ends or the
    // program quits; the timer is then disabled.
    coverFrames = &app.loop.Add("coverFrame", FrameInterval(app.settings.FPS), true, [&app] {
      if (app.renderer) app.renderer->RenderFrame();
    });
    app.life.VideoPlaying = true;
    intro = app.hooks.PlayIntro();
    if (!intro) app.life.VideoPlaying = false;
  }
  // With KeyOnCover already set, the intro is not waited for.
  if (intro && app.life.KeyOnCover) app.life.VideoPlaying = false;
  if (intro) {
    app.loop.RunUntil([&app] { return !app.life.VideoPlaying || app.loop.Quitting(); });
  }
  if (coverFrames) coverFrames->Disable();
  app.loop.Get("timexit").Enable();
  MainLoad(app);
  app.life.CoverVisible = true;  // the cover stays on top until the hand-over
  // The start sound plays only when no intro played and sound is not muted.
  if (!intro && !app.settings.Mute && app.hooks.PlayStartSound) app.hooks.PlayStartSound();
}

void MainLoad(App& app) {
  Step(app, "MainLoad");
  app.life.MainVisible = true;
  app.lists.CurrentDir = 1;
  if (app.life.PreviewMode && app.window)
    app.window->Place(app.life.PreviewLeft, app.life.PreviewTop, app.settings.xres,
                      app.settings.yres);
  app.loop.Get("Timer1").Enable();
}

void TimExitTick(App& app) {
  Step(app, "timexit");
  app.life.MainVisible = true;
  app.loop.Get("timexit").Disable();
  app.life.MainHasFocus = true;
  app.life.CoverVisible = false;
}

void StartupSequence(App& app) {
  Settings& s = app.settings;
  LifeCycleState& life = app.life;
  Step(app, "Timer1");
  // 1.
  app.loop.Get("Timer1").Disable();
  SetScreenSaverActive(false);
  app.loop.Get("timScr").Enable();
  app.lists.CurrentDir = 0;
  // 2.
  LoadSettings(s);
  if (life.PreviewMode) {
    if (auto p = ParsePreviewArgs(app.args)) {
      s.xres = p->width;
      s.yres = p->height;
    }
  }
  // An open window's real size overrides both frontend.ini and the preview arguments.
  if (app.window && app.window->IsOpen()) {
    s.xres = app.window->Width();
    s.yres = app.window->Height();
  }
  app.loop.Get("timtogglesnap").SetInterval(s.ToggleTime);
  LoadBookKeeping(s);
  life.ScreenSaverCountdown = s.ScreenSaverRate;
  Step(app, "LoadSettings");
  // 3-7: skin fonts, layout, scheme, form scaling, list layout at screen size.
  const std::filesystem::path skin = SkinPath(s);
  InstallSkinFonts(skin);
  // Outside preview, a zero height falls back to the desktop size recorded by CoverLoad.
  if (s.yres == 0 && !life.PreviewMode) {
    s.xres = life.OrigWidth;
    s.yres = life.OrigHeight;
  }
  {
    ScreenBuildInput in;
    in.skinFolder = skin;
    in.xres = s.xres;
    in.yres = s.yres;
    in.tempfs = s.tempfs;
    in.autoPathOn = s.AutoPathOn;
    in.pathCycles = s.PathCycles;
    in.measure = RealFontMeasure();
    FormScaler scaler;
    // BuildScreen may change the path cycle count and turn snapshot toggling off; the toggle timer
    // starts only if toggling stays on.
    ScreenBuildResult r = BuildScreen(app.model, scaler, in);
    s.PathCycles = r.pathCycles;
    if (r.toggleSnapOff) s.ToggleSnap = false;
    if (s.ToggleSnap) app.loop.Get("timtogglesnap").Enable();
    app.model.highlight.pulsing = r.scheme.Pulsing;
  }
  Step(app, "setResNew");
  Log("skin " + skin.string() + ": " + std::to_string(app.model.list.slots.size()) +
      " list slots, centre " + std::to_string(app.model.list.centreSlot) + ", window " +
      std::to_string(s.xres) + "x" + std::to_string(s.yres));
  if (app.hooks.StartBackgroundMusic) app.hooks.StartBackgroundMusic();
  // 8.
  if (app.hooks.GetAllSkins) app.hooks.GetAllSkins();
  // 9-11: the cached lists (the favorites are loaded at the index frontend.ini keeps for them).
  app.lists.FavoriteDir = static_cast<int>(s.FavoriteDir);
  FindArraySizes(app.lists);
  LoadCachedLists(app.lists);
  AddPlaceholderEntries(app.lists);
  Step(app, "LoadCachedLists");
  // 12.
  app.lists.CurrentDir = 0;
  // Without the directory file, a message is shown, the exit code becomes 1 and the program ends
  // through EndZarvane.
  if (OpenVdirsInitial(app.lists) == VdirsStatus::kDirsIniMissing) {
    Step(app, "DirsIniMissing");
    ShowMessage("Torvalle", kDirsIniMissingText);
    app.life.ExitCode = 1;
    EndZarvane(app);
    return;
  }
  const int16_t tempdr =
      (s.tempdr >= 0 && s.tempdr <= std::max<int16_t>(app.lists.LastDir, 0)) ? s.tempdr : 0;
  const bool shownAgain = app.lists.HasEntries(0);
  // When step 13 fills the list again for the saved list, list 0 is not read here: nobody would
  // see it, and reading it costs the time and the memory of a whole list.
  if (!shownAgain || tempdr == 0) {
    Populate(app);
    RefreshList(app);
  }
  BindingFiles files{FrontendIniPath(), SkinInputFile(skin)};
  getKeys(app.bindings, files);
  app.lists.CurrentDir = tempdr;
  // 13.
  if (shownAgain) {
    app.lists.CurrentDir = 0;
    OpenVdirsInitial(app.lists);
    app.lists.CurrentDir = tempdr;
    Populate(app);
    RefreshList(app);
  }
  // 14.
  const int count = static_cast<int>(app.List1.items.size());
  // The saved position is restored only when the list holds games and the position lies within it.
  if (count > 0 && !app.List1.noGames && s.tempLi >= 0 && s.tempLi <= count - 1) {
    app.lists.CurrentDir = tempdr;
    Populate(app);
    app.ListIndex = s.tempLi;
  }
  // 15.
  KillMasterlist(app.lists);
  // 17.
  GetJoyKeys(app.bindings, FrontendIniPath());
  ApplyScrollRates(app);
  RefreshList(app);
  Step(app, "ListsShown");
  // 18: without an intro still playing, the cover goes now.
  if (life.VideoPlaying)
    app.loop.RunUntil([&app] { return !app.life.VideoPlaying || app.loop.Quitting(); });
  life.CoverVisible = false;
  life.MainHasFocus = life.MainVisible;
  // 19.
  if (app.hooks.InitPCapts) app.hooks.InitPCapts();
  // 20.
  if (s.Dual && app.hooks.ShowInfoWindow) app.hooks.ShowInfoWindow();
  // 21.
  app.model.artworkStale = true;
  // 22.
  if (s.CommunicationMode != -1 && app.hooks.StartCompanion) app.hooks.StartCompanion();
  // 23.
  life.StartupDone = true;
  // StartupDone is set before the renderer starts, so any later EndZarvane writes FavoriteDir
  // back.
  RunRenderer(app);
}

void RunRenderer(App& app) {
  Step(app, "RunRenderer");
  RenderFlags& f = app.render;
  f.Initializing = true;
  app.life.MainVisible = true;
  LoadElements(app.model);
  if (app.renderer && app.window && app.window->IsOpen()) {
    // Creation is retried once after a Release. A second failure is only logged, and Running below
    // stays false.
    if (!app.renderer->Create(app.window->Width(), app.window->Height())) {
      app.renderer->Release();
      if (!app.renderer->Create(app.window->Width(), app.window->Height()))
        Log("renderer: device creation failed twice");
    }
  }
  if (app.hooks.LoadInputDevices) app.hooks.LoadInputDevices();
  f.Initializing = false;
  // A catalogue made by the wizard or the generator reaches the lists here.
  const std::string flag = IniRead(FrontendIniPath(), "BookKeeping", "NeedsRestarted", "0");
  if (Val(flag) != 0) {
    Step(app, "NeedsRestarted");
    if (app.hooks.RebuildLists) {
      app.hooks.RebuildLists();
    } else if (RebuildLists(app) == RebuildStatus::kDirsIniMissing) {
      return;
    }
    IniWrite(FrontendIniPath(), "BookKeeping", "NeedsRestarted", "0");
  }
  // A set Restarting is cleared and no frame timer is added this time.
  if (f.Restarting) {
    f.Restarting = false;
    return;
  }
  // Frames are drawn only with a created renderer, but MainLoopFrame still runs the artwork
  // refresh without one.
  f.Running = app.renderer != nullptr && app.renderer->Created();
  f.Redraw = true;
  // The main loop's frames: a timer at the frame interval (the event loop waits in between).
  app.loop.Add("frame", FrameInterval(app.settings.FPS), true, [&app] { MainLoopFrame(app); });
  // The first frame is drawn at once instead of after one interval, and its time closes the
  // start-up trace.
  MainLoopFrame(app);
  Step(app, "FirstFrame");
  LogStartupTimes(app.life);
}

RebuildStatus RebuildLists(App& app) {
  const RebuildResult r =
      refreshIt(app.lists, app.settings.RomDirs, [&app](const std::string& text) {
        ShowStatus(app, text);
        // Each progress text is shown and a frame is drawn, so it appears while the rebuild holds
        // the loop.
        if (app.renderer) app.renderer->RenderFrame(true);
      });
  if (r.status == RebuildStatus::kDirsIniMissing) {
    Step(app, "DirsIniMissing");
    ShowMessage("Torvalle", kDirsIniMissingText);
    app.life.ExitCode = 1;
    EndZarvane(app);
    return r.status;
  }
  // "Masterlist Not Found..." stays until the operator acts; the other texts were progress.
  if (r.status == RebuildStatus::kOk) ShowStatus(app, "");
  Populate(app);
  RefreshList(app);
  return r.status;
}

void MainLoopFrame(App& app) {
  // Artwork refresh waits while the renderer is being set up. The flag is cleared before the hook,
  // so a hook that marks it stale again is seen on the next frame.
  if (app.model.artworkStale && !app.render.Initializing) {
    app.model.artworkStale = false;
    if (app.hooks.CabRefresh) app.hooks.CabRefresh();
  }
  if (app.renderer && app.render.Running) app.renderer->RenderFrame();
}

void ScreenSaverTick(App& app) {
  LifeCycleState& life = app.life;
  // -1 turns the screen saver off. Otherwise the countdown drops by one per timScr tick, every
  // 1000 ms as registered, and at zero timScr stops and the saver runs once.
  if (life.ScreenSaverCountdown == -1) return;
  life.ScreenSaverCountdown -= 1;
  if (life.ScreenSaverCountdown <= 0) {
    app.loop.Get("timScr").Disable();
    Step(app, "RunScr");
    if (app.hooks.RunScreenSaver) app.hooks.RunScreenSaver();
  }
}

void ResetIdleCountdown(App& app) {
  // This restarts the countdown only; it does not re-enable timScr once the saver has stopped it.
  app.life.ScreenSaverCountdown = app.settings.ScreenSaverRate;
}

void KillExtras(App& app) {
  LifeCycleState& life = app.life;
  // InKillExtras blocks re-entry; MainBusy is set only while this runs.
  if (life.InKillExtras) return;
  life.InKillExtras = true;
  life.MainBusy = true;
  if (app.renderer) app.renderer->ReleaseGameTextures();
  if (app.hooks.ReleaseGameTextures) app.hooks.ReleaseGameTextures();
  app.model.path.caption.clear();
  // ListIndex is clamped to the 16-bit range of tempLi; position and directory are kept for the
  // saved settings.
  app.settings.tempLi = static_cast<int16_t>(std::clamp(app.ListIndex, -32768, 32767));
  app.settings.tempdr = app.lists.CurrentDir;
  life.MainBusy = false;
  life.InKillExtras = false;
}

void KillDisplay(App& app) {
  ScreenModel& m = app.model;
  if (app.hooks.StopBackgroundMusic) app.hooks.StopBackgroundMusic();
  m.path.caption.clear();
  app.loop.Get("timCheckForVid").Disable();
  for (Element& e : m.elements) {
    e.picture.clear();
  }
  m.highlight.visible = false;
  for (ListSlot& slot : m.list.slots) {
    slot.label.caption.clear();
    slot.picture.clear();
  }
  if (app.hooks.CabinetLightsOff) app.hooks.CabinetLightsOff();
}

void ExitIt(App& app) {
  // Exiting is set only in EndZarvane, so once exit has begun, later calls do nothing.
  if (app.life.Exiting) return;
  Step(app, "ExitIt");
  if (app.hooks.StopBackgroundMusic) app.hooks.StopBackgroundMusic();
  // A closing video that starts is waited for with the event loop before shutdown.
  if (app.hooks.PlayClosing && app.hooks.PlayClosing()) {
    app.loop.RunUntil([&app] { return !app.life.VideoPlaying || app.loop.Quitting(); });
  }
  EndZarvane(app);
}

void EndZarvane(App& app) {
  if (app.life.Exiting) return;
  app.life.Exiting = true;
  Step(app, "EndZarvane");
  Settings& s = app.settings;
  SetScreenSaverActive(true);
  // A rebuild in this run may have found the favorites at another index.
  if (app.life.StartupDone) s.FavoriteDir = app.lists.FavoriteDir;
  // A negative ListIndex is saved as 0; a failed save is only logged and the exit goes on.
  if (!SaveCfg(s, app.ListIndex < 0 ? 0 : app.ListIndex, app.lists.CurrentDir))
    Log("exit: frontend.ini could not be saved");
  KillDisplay(app);
  if (app.hooks.ReleaseMedia) app.hooks.ReleaseMedia();
  app.render.Running = false;
  if (app.renderer) app.renderer->Release();
  if (s.AtiSwitcher && !app.life.PreviewMode) AtiSwitchOff();
  // Each recorded program handle is killed and then zeroed.
  for (int64_t& h : app.life.AppHandles) {
    KillApp(h);
    h = 0;
  }
  if (app.hooks.RunShutDownApp) app.hooks.RunShutDownApp();
  // Closing the window puts the desktop's display mode back.
  if (app.window) app.window->Close();
  if (s.ShutDownOnExit) {
    // The window is gone by now: the refusal reaches the operator as a message box.
    if (auto err = ShutDownSystem()) {
      ShowMessage(err->source, err->description);
      app.life.ExitCode = 1;
    }
  }
  // Ending the event loop is the last step; ExitCode keeps any 1 set above.
  app.loop.Quit();
}

void RefreshListSlots(App& app) {
  ListView& list = app.model.list;
  const auto& items = app.List1.items;
  const int n = static_cast<int>(list.slots.size());
  if (n == 0) return;
  // Slot i shows item ListIndex - centre + i. Example: with 7 slots, centre 3 and ListIndex 10,
  // items 7 to 13 are shown; items outside the list give empty text.
  const int centre = std::clamp<int>(list.centreSlot, 0, n - 1);
  for (int i = 0; i < n; ++i) {
    const int item = app.ListIndex - centre + i;
    std::string text = item >= 0 && item < static_cast<int>(items.size()) ? items[item] : "";
    if (app.settings.TruncateNames && !text.empty()) text = ImageSlotName(text, true, false);
    list.slots[i].label.caption = text;
    list.slots[i].text1 = text;
  }
}

void DefaultKeyDown(App& app, int code, int shift) {
  if (app.bindings.Is(UiExit, code)) {
    ExitIt(app);
    return;
  }
  const int count = static_cast<int>(app.List1.items.size());
  // The exit key works even on an empty list. Movement is kept within 0..count-1, and any other
  // key still marks the artwork stale and refreshes the list.
  if (count == 0) return;
  if (app.bindings.Is(UiDown, code) && app.ListIndex < count - 1) ++app.ListIndex;
  if (app.bindings.Is(UiUp, code) && app.ListIndex > 0) --app.ListIndex;
  app.model.artworkStale = true;
  RefreshList(app);
}

}  // namespace tv
