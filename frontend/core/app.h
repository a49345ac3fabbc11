// The front end's state: one App per running front end, owned by main() (or by a test).
//
// Everything the main window holds lives here or hangs off here: the settings, the timers of the
// main window and of the cover, the life-cycle state, the screen model and the lists. Each
// subsystem keeps its own state in its own struct and adds it here; the handlers reach each other
// through the App they are given, never through globals.
#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core/bindings.h"
#include "frontend/core/catalogue.h"
#include "frontend/core/settings.h"
#include "frontend/core/vdirs.h"
#include "frontend/presentation/screen_model.h"
#include "frontend/renderer/render_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "shared/signal.h"

namespace tv {

class Window;
class Renderer;

// Life-cycle state of the start-up, the cover window and the exit.
struct LifeCycleState {
  bool PreviewMode = false;
  int32_t PreviewLeft = 0;
  int32_t PreviewTop = 0;
  // The display mode found at start, restored at exit.
  int32_t OrigWidth = 0;
  int32_t OrigHeight = 0;
  float OrigBits = 0;
  float OrigFreq = 0;
  bool SettingsLoaded = false;
  // True once the display mode was changed to xres x yres (so the exit restores it).
  bool ModeChanged = false;

  double ScreenSaverCountdown = -1;  // idle seconds left; -1 = never
  // Processes started by the front end and ended at exit: slot 0 the start-up application,
  // slot 1 the companion application; 0 or -1 = empty.
  std::array<int64_t, 6> AppHandles{};

  bool KeyOnCover = false;    // a key was pressed on the cover during the intro
  bool CoverVisible = false;  // the black cover surface hides everything below it
  bool MainVisible = false;
  bool BackgroundVisible = false;
  bool MainHasFocus = false;
  bool ScalingAllowed = false;  // the form scaler rescales on resize only while this is set
  bool VideoPlaying = false;    // a clip is marked as playing (cover intro, closing clip)
  bool MainBusy = false;        // KillExtras marks the window busy
  bool InKillExtras = false;    // re-entry guard of KillExtras
  bool StartupDone = false;     // the Timer1 sequence ran to its end
  bool Exiting = false;         // ExitIt or EndZarvane has begun
  int ExitCode = 0;             // status of the process when the loop ends

  // The order in which the start-up ran its steps (names), for diagnostics and tests.
  std::vector<std::string> Trace;
  std::vector<double> TraceMs;  // steady-clock milliseconds of each step (start-up cost)
};

// The life cycle's collaborators: each is called at its point of the life cycle. The front end's
// root (frontend/root/) sets every one; its check (hook_check.h) names the few that may stay empty.
struct LifeCycleHooks {
  std::function<void()> StartBackgroundMusic;  // end of SetTheme
  std::function<void()> StopBackgroundMusic;   // ExitIt, KillDisplay
  std::function<void()> ReleaseMedia;          // EndZarvane
  Signal<void()> LoadInputDevices;             // renderer start (mouse, joystick)
  // Input devices given up (false) while a game or the screen saver runs, taken back (true) after.
  std::function<void(bool)> AcquireInputDevices;
  std::function<void()> ShowInfoWindow;        // Dual: information window at start-up
  std::function<void()> StartCompanion;        // CommunicationMode != -1
  std::function<void()> StartStartUpApp;       // cover load: AppHandles slot 0
  std::function<void()> RunShutDownApp;        // EndZarvane
  std::function<void()> RunScreenSaver;        // idle countdown reached 0 (RunScr)
  // Artwork refresh of the selected game: the artwork, then whoever follows the selection (the
  // preview timers).
  Signal<void()> CabRefresh;
  // NeedsRestarted at renderer start, instead of the life cycle's own rebuild (refreshIt).
  std::function<void()> RebuildLists;
  std::function<void()> CabinetLightsOff;     // KillDisplay
  std::function<void()> ReleaseGameTextures;  // KillExtras (besides the renderer's own)
  // Intro on the cover: true when a clip started (it is then marked as playing in
  // life.VideoPlaying until the media code clears the mark).
  std::function<bool()> PlayIntro;
  std::function<void()> PlayStartSound;  // "start.mp3" of the skin, unless muted
  // Closing media of ExitIt: true when something plays; the exit waits (pumping events) until
  // life.VideoPlaying is cleared.
  std::function<bool()> PlayClosing;
  std::function<void()> GetAllSkins;  // installed skins (start-up step 8)
  std::function<void()> InitPCapts;   // path captions (start-up step 19)
  // Draws the list from List1 (list refresh); without it the life cycle fills the slots itself.
  std::function<void()> RefreshList;
  // Key handlers of Main with Windows virtual-key codes; without KeyDown the exit binding exits
  // and up/down move the selection.
  std::function<void(int code, int shift)> KeyDown;
  std::function<void(int code, int shift)> KeyUp;
  // Every window-system event before the main window handles it (mouse, joystick, controller
  // devices, keys held across a game); a subscriber returning true keeps it from the main window.
  Signal<bool(const SDL_Event&)> RawEvent;
};

struct App {
  explicit App(Clock& clock = ProgramClock()) : loop(clock) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Settings settings;
  EventLoop loop;  // timers of Main and of the cover, by their names (Timer1, timScr, ...)
  LifeCycleState life;
  RenderFlags render;
  LifeCycleHooks hooks;
  // The main window as presentation lays it out and the renderer draws it (UnitsPerPixel and
  // artworkStale live there).
  ScreenModel model;

  // The lists of every virtual directory with their headers; CurrentDir and LastDir live there.
  CatalogueLists lists;
  // The hidden list box List1: the display names of the current list; ListIndex is the selected
  // entry (-1 when the list is empty).
  VisibleList List1;
  int ListIndex = -1;
  InputBindings bindings;

  // The main window and its drawing engine, while they exist (null in tests without a window).
  Window* window = nullptr;
  Renderer* renderer = nullptr;

  // Arguments of the program (the preview start reads them).
  std::vector<std::string> args;
};

}  // namespace tv
