// Start-up, shutdown and life cycle of the front end.
//
// The order: the cover (a black full-screen surface) loads first, records the display mode, reads
// the settings, switches the mode when asked, runs the first-run wizard when there is no
// catalogue and starts the start-up application; its one-shot timer hands over to the main
// window, whose Timer1 runs the start-up sequence once and starts the renderer. The exit plays the
// closing media and tears everything down in EndZarvane.
//
// Every step is a function of the App, so tests run the real sequence with a fake clock and no
// window; the window and renderer are used when the App has them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/core/rebuild.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

// "-preview l,t,w,h": the part after "-preview " trimmed and split at ","; nothing when the command
// line has no preview start. Missing or non-numeric parts read as 0.
struct PreviewArgs {
  int32_t left = 0, top = 0, width = 0, height = 0;
};
std::optional<PreviewArgs> ParsePreviewArgs(const std::vector<std::string>& args);

// Registers every timer of the main window and of the cover with its designed interval and state
// (a timer another subsystem registered first keeps its settings).
void RegisterMainTimers(App& app);

// Cover window load: preview arguments, display mode and first settings read, mode change, cover
// placement, SetupFrontEnd, start-up application, timresize armed.
void CoverLoad(App& app);
// Runs the first-run wizard and waits when masterlist.lst is missing; a missing wizard program is
// passed over.
void SetupFrontEnd(App& app);
// Tick of timresize: intro (when the media subsystem plays one), then Main is shown.
void CoverResizeTick(App& app);
// Main's load: CurrentDir 1, preview placement, Timer1 armed.
void MainLoad(App& app);
// Tick of Timer1: the start-up sequence.
void StartupSequence(App& app);
// Tick of timexit: the hand-over from the cover to Main.
void TimExitTick(App& app);
// Renderer start: effect records, device, skin pictures, the NeedsRestarted rebuild, the frame
// timer.
void RunRenderer(App& app);
// One frame of the main loop: artwork refresh when stale, then the frame.
void MainLoopFrame(App& app);

// Idle countdown: the tick of timScr, and the reset on input and focus.
void ScreenSaverTick(App& app);
void ResetIdleCountdown(App& app);

void KillExtras(App& app);
void KillDisplay(App& app);
void ExitIt(App& app);
void EndZarvane(App& app);

// Fills the list slots from List1 around the selected entry (the list view replaces this with its
// own refresh through hooks.RefreshList).
void RefreshListSlots(App& app);
// Key handling until the full dispatch is installed: the exit binding exits, up and down move.
void DefaultKeyDown(App& app, int code, int shift);

// refreshIt on the running front end: each status text shown with a frame, then the list filled
// and drawn again ("Masterlist Not Found..." stays on screen). Without dirs.ini the program says
// so and ends.
RebuildStatus RebuildLists(App& app);

// The frame interval of FPS: 1000 / FPS rounded; FPS 0 or less takes the default 15.
int FrameInterval(int fps);

// Status line text (shown until cleared).
void ShowStatus(App& app, std::string_view text);
// Starts timDisableStatus, whose one tick clears the status line, stops the timer and puts its
// interval back to 300 ms. ms > 0 gives this one wait another length (500 ms for a list step).
void StartStatusClear(App& app, int ms = 0);

}  // namespace tv
