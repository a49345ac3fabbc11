// The main window's key handlers: key-down maps a key code to one command through the bindings,
// in a fixed order (F1 first), and either runs it or starts the repeat timer that runs it;
// key-up stops every repeat, ends the shift layer and does the bookkeeping after a move.
//
// Keyboard, mouse and joystick all end here: the devices call KeyDown / KeyUp with the key code
// their button or axis is bound to (shift state 0).
//
// Holding a key: the keyboard's own repeats arrive as more key-downs. For up, down, next and
// previous list and the four shifted timer functions a repeat finds its timer running and does
// nothing, so the timer sets the pace; page up and page down restart their timer on every
// key-down; every other command runs once per key-down. Any key-up stops every repeat timer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include <SDL2/SDL_events.h>

#include "frontend/core/app.h"
#include "frontend/core/path_captions.h"
#include "frontend/core/artwork.h"
#include "frontend/core/list_view.h"

namespace tv {

struct InputState {
  bool ShiftHeld = false;     // from the UiShift key-down to its key-up
  bool ShiftOnce = false;     // the next page/list timer tick runs the shifted function
  bool MainInactive = false;  // the main window is not active: Select does not launch
  bool FormOnTop = false;     // a form over the main window has the keys and the mouse
};

// Commands owned by other subsystems. An unset command does nothing.
struct InputCommands {
  std::function<void()> ShowAbout;        // F1
  std::function<void()> LaunchCompanion;  // UiLaunch: companion restarted with the selection
  std::function<void()> ShowInfo;         // UiInfo: show the information window and focus it
  std::function<void()> FocusInfo;        // UiInfo in dual-screen mode
  std::function<void()> RefreshInfo;      // key-up in dual-screen mode
  std::function<void()> ShowConfig;       // UiConfig
  std::function<void()> ShowSearch;       // UiSearch
  std::function<void()> ToggleMute;       // SuiMute, shift + UiSearch
  std::function<void(int)> VolumeStep;    // +1 up, -1 down
  std::function<void(int)> SongStep;      // +1 next song, -1 previous
  std::function<void()> RandomSelect;     // SuiRandSel, shift + UiSelect
  std::function<void()> RunEmu;           // UiSelect
  std::function<void()> PlayMoveSound;    // after every entry, page and letter move
  std::function<void()> ApplyListSkin;    // path step with SkinRefreshStyle 1
  std::function<void()> RenderFrame;      // draw one frame now
  std::function<void()> PlayGunshot;      // light-gun shot: "gunshot.mp3" of "\default images\"
  // Print: writes the game list report; the default writes it with the report module.
  std::function<void()> PrintList;
};

class InputController {
 public:
  explicit InputController(App& app);
  InputController(const InputController&) = delete;
  InputController& operator=(const InputController&) = delete;

  // Gives the main window's timers their ticks; timers nobody registered are created with their
  // designed intervals. The App's hooks are connected by the front end's root.
  void Install();

  void KeyDown(int code, int shift);
  void KeyUp(int code, int shift);
  // Ends every held state when the front end takes the screen back from a game or the screen
  // saver: the key-ups that came while the other program ran never reach KeyUp, so the shift
  // layer ends, the repeats stop, and a key still down counts only after it is pressed again.
  void ReleaseHeldKeys();

  // Timer ticks.
  void TickUp();
  void TickDown();
  void TickLeft();
  void TickRight();
  void TickNextPath();
  void TickPrevPath();
  void TickToRefresh();

  // Clicks on the main window.
  void ImageSlotClicked(int slot);
  void TextLabelClicked(int slot);
  void NavLabelClicked(int label);   // 0 previous list, 1 previous page, 3 next page, 4 next list
  void WindowClicked(int x, int y);  // light-gun mode: a shot at pixel (x, y)
  // A mouse button going down on a text label or an image slot holds the highlight steady;
  // going up on a slot lets it pulse again.
  void SlotMouseDown(bool textLabel);
  void SlotMouseUp();
  // A mouse button event of the main window: the path caption, list slots (a double click
  // launches), or a light-gun shot. Returns false so device handling still sees the event.
  bool HandleMouseEvent(const SDL_Event& e);

  App& app;
  InputState input;
  NavigationState nav;
  ArtworkState artwork;
  ArtworkHooks artworkHooks;
  PathCaptionState captions;
  InputCommands commands;

 private:
  std::set<int> held_;  // codes whose key is down (a repeat finds its code here)
  bool pathStepped_ = false;  // a path key moved to another list since its key went down
  // Tick counts of the repeat timers when they were last idle at a key-down: a timer whose count
  // has not moved by the key-up never made its move.
  std::map<std::string, long> repeatTicksAtDown_;
  bool PulseOn() const;
  void Print();
  void ToggleFavorite();
  void ScreenSaverNow();
  void PathStep(bool next);
  void Moved(bool moved);
};

// Moves the light-gun bullet mark back out of view, to the window's bottom-right corner.
void ParkBullet(ScreenModel& model);

}  // namespace tv
