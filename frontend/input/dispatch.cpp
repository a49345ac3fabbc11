/*
 * Turns key codes and mouse clicks into front-end commands. Install must run first, because
 * KeyDown, KeyUp and the ticks fetch their timers from the loop by name. KeyDown runs the first
 * matching binding at once or enables a repeat timer whose tick calls the list navigation. KeyUp
 * disables all six repeat timers and makes the one move a quick tap would otherwise lose. It also
 * restarts the idle countdown and saves the position. held_, pathStepped_ and repeatTicksAtDown_
 * carry state from a key-down to its key-up.
 */
#include "frontend/input/dispatch.h"

#include <algorithm>

#include <SDL2/SDL_keyboard.h>

#include "frontend/core/favorites.h"
#include "frontend/core/lifecycle.h"
#include "frontend/report/print_list.h"
#include "platform/window.h"
#include "shared/log.h"

namespace tv {

namespace {

// These are the timers that repeat a held move; every key-up and ReleaseHeldKeys disable all of
// them.
constexpr const char* kRepeatTimers[] = {"timUp",    "timdown", "timleft",
                                         "timright", "timNp",   "timPp"};

// An existing timer is returned as it is, keeping its interval.
Timer& EnsureTimer(App& app, const char* name, int designInterval) {
  if (Timer* t = app.loop.Find(name)) return *t;
  return app.loop.Add(name, designInterval, false);
}

}  // namespace

InputController::InputController(App& a) : app(a) {}

void InputController::Install() {
  auto tick = [this](const char* name, int interval, std::function<void()> fn) {
    EnsureTimer(app, name, interval).OnTick = std::move(fn);
  };
  tick("timUp", 5, [this] { TickUp(); });
  tick("timdown", 5, [this] { TickDown(); });
  tick("timleft", 5, [this] { TickLeft(); });
  tick("timright", 5, [this] { TickRight(); });
  tick("timNp", 5, [this] { TickNextPath(); });
  tick("timPp", 5, [this] { TickPrevPath(); });
  tick("timtorefresh", 500, [this] { TickToRefresh(); });
  tick("timhigh", 35, [this] { HighlightPulseTick(app, nav); });
  tick("timhigh2", 75, [this] {
    LoadingBlinkTick(app);
    if (commands.RenderFrame) commands.RenderFrame();
  });
  tick("timPath", 35, [this] { TimPathTick(app, captions); });
  tick("timtogglesnap", 1000, [this] { ToggleSnapTick(app, artwork, artworkHooks); });
  // These get no tick here; KeyDown and KeyUp only enable and disable them, and Get expects them
  // to exist.
  EnsureTimer(app, "TimSendData", 0);
  EnsureTimer(app, "timScr", 1000);
  EnsureTimer(app, "timDisableStatus", 300);
  EnsureTimer(app, "timrefskin", 1);
  EnsureTimer(app, "timCheckForVid", 2000);
  EnsureTimer(app, "timcheckforvidend", 1);
  // One-shot: the tick hides the mark and stops its own timer.
  tick("timKillBullet", 3000, [this] {
    ParkBullet(app.model);
    app.loop.Get("timKillBullet").Disable();
  });
}

bool InputController::PulseOn() const {
  return app.model.highlight.pulsing;
}

void InputController::KeyDown(int code, int shift) {
  (void)shift;
  const InputBindings& b = app.bindings;
  // insert reports false when the code is already held, which marks a keyboard repeat.
  const bool repeat = !held_.insert(code).second;
  // Only idle timers are recorded. For example, timUp idle at 7 ticks is stored as 7, and if it
  // still reads 7 at the key-up the timer never ticked.
  for (const char* name : kRepeatTimers) {
    const Timer& t = app.loop.Get(name);
    if (!t.Enabled()) repeatTicksAtDown_[name] = t.Ticks();
  }
  // 1. No companion update and no idle countdown while a key is down.
  app.loop.Get("TimSendData").Disable();
  app.loop.Get("timScr").Disable();
  // 2. The highlight holds still.
  if (PulseOn()) {
    app.loop.Get("timhigh").Disable();
    SteadyHighlight(app);
  }
  // 3. The first binding that matches, in this order, runs.
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  // once sets ShiftOnce, so the timer's first tick runs its shifted function: a song step for the
  // path timers, the shifted page move for the page timers.
  auto startUnlessRunning = [this](const char* name, bool once) {
    Timer& t = app.loop.Get(name);
    if (t.Enabled()) return;
    if (once) input.ShiftOnce = true;
    t.Enable();
  };

  // This fixed code is checked before every binding, so no binding can take it.
  if (code == 112) {
    run(commands.ShowAbout);
  } else if (b.Is(UiFav, code)) {
    // Once per press: a held key would otherwise add the game again, or delete one favorite
    // after another, at the keyboard's repeat rate.
    if (!repeat) ToggleFavorite();
  } else if (b.Is(UiLaunch, code)) {
    run(commands.LaunchCompanion);
  } else if (b.Is(UiPrint, code)) {
    Print();
  } else if (b.Is(UiShift, code)) {
    input.ShiftHeld = true;
  } else if (b.Is(UiInfo, code)) {
    // With shift held, the information key starts the screen saver instead.
    if (input.ShiftHeld)
      ScreenSaverNow();
    else if (app.settings.Dual)
      run(commands.FocusInfo);
    else
      run(commands.ShowInfo);
  } else if (b.Is(SuiScreenSav, code)) {
    ScreenSaverNow();
  } else if (b.Is(UiConfig, code)) {
    run(commands.ShowConfig);
  } else if (b.Is(UiSearch, code)) {
    if (input.ShiftHeld)
      run(commands.ToggleMute);
    else
      run(commands.ShowSearch);
  } else if (b.Is(SuiMute, code)) {
    run(commands.ToggleMute);
  } else if (b.Is(UiExit, code)) {
    if (input.ShiftHeld) app.settings.ShutDownOnExit = true;
    ExitIt(app);
  } else if (b.Is(SuiForceExit, code)) {
    app.settings.ShutDownOnExit = true;
    ExitIt(app);
  } else if (b.Is(UiUp, code)) {
    if (input.ShiftHeld) {
      if (commands.VolumeStep) commands.VolumeStep(+1);
    } else if (!app.loop.Get("timUp").Enabled()) {
      app.loop.Get("timUp").Enable();
      app.loop.Get("timtorefresh").Enable();
    }
  } else if (b.Is(SuiVolUp, code)) {
    if (commands.VolumeStep) commands.VolumeStep(+1);
  } else if (b.Is(UiDown, code)) {
    if (input.ShiftHeld) {
      if (commands.VolumeStep) commands.VolumeStep(-1);
    } else if (!app.loop.Get("timdown").Enabled()) {
      app.loop.Get("timdown").Enable();
      app.loop.Get("timtorefresh").Enable();
    }
  } else if (b.Is(SuiVolDown, code)) {
    if (commands.VolumeStep) commands.VolumeStep(-1);
  } else if (b.Is(UiNextPath, code)) {
    startUnlessRunning("timNp", false);
  } else if (b.Is(SuiNextSong, code)) {
    startUnlessRunning("timNp", true);
  } else if (b.Is(UiPreviousPath, code)) {
    startUnlessRunning("timPp", false);
  } else if (b.Is(SuiPrevSong, code)) {
    startUnlessRunning("timPp", true);
  } else if (b.Is(UiNext50, code)) {
    // Enabled without the running check, unlike the shifted SuiNextLet below.
    app.loop.Get("timright").Enable();
  } else if (b.Is(SuiNextLet, code)) {
    startUnlessRunning("timright", true);
  } else if (b.Is(UiPrev50, code)) {
    app.loop.Get("timleft").Enable();
  } else if (b.Is(SuiPrevLet, code)) {
    startUnlessRunning("timleft", true);
  } else if (b.Is(SuiRandSel, code)) {
    run(commands.RandomSelect);
  } else if (b.Is(UiSelect, code)) {
    // MainInactive blocks only the launch; shift plus Select still picks at random.
    if (input.ShiftHeld)
      run(commands.RandomSelect);
    else if (!input.MainInactive)
      run(commands.RunEmu);
  }
}

void InputController::KeyUp(int code, int shift) {
  (void)shift;
  const InputBindings& b = app.bindings;
  held_.erase(code);
  // 1.
  if (PulseOn() && !app.loop.Get("timhigh2").Enabled()) app.loop.Get("timhigh").Enable();
  // 2.
  if (b.Is(UiShift, code)) {
    input.ShiftHeld = false;
    app.model.status.caption.clear();
    app.model.status.visible = false;
  }
  // 3. Whichever key started them. A press released before the first repeat tick (a quick tap
  // from a key encoder or synthetic input) still makes its one move.
  for (const char* name : kRepeatTimers) {
    Timer& t = app.loop.Get(name);
    // Read before Disable. A tap released before the first tick still moves once: the count is
    // unchanged, so the tick is run here by hand.
    const bool neverTicked = t.Enabled() && t.Ticks() == repeatTicksAtDown_[name];
    t.Disable();
    if (neverTicked && t.OnTick) t.OnTick();
  }
  // 4.
  app.loop.Get("timScr").Enable();
  // The idle countdown starts over from ScreenSaverRate.
  app.life.ScreenSaverCountdown = app.settings.ScreenSaverRate;
  // 5. The artwork of the entry where the scrolling stopped shows at once.
  if (app.loop.Get("timtorefresh").Enabled()) TickToRefresh();
  // 6.
  app.settings.tempLi = static_cast<int16_t>(std::clamp(app.ListIndex, -32768, 32767));
  app.settings.tempdr = app.lists.CurrentDir;
  // 7.
  if (app.settings.Dual && commands.RefreshInfo) commands.RefreshInfo();
  // 8.
  const int quiet[] = {UiExit,  UiSelect, SuiForceExit, SuiMute,      UiInfo,  UiFav,
                       UiPrint, SuiVolUp, SuiVolDown,   SuiScreenSav, UiConfig};
  bool sends = true;
  // A code matching any one quiet binding keeps the companion update off, even if it also matches
  // another slot.
  for (int slot : quiet) sends = sends && !b.Is(slot, code);
  if (sends) app.loop.Get("TimSendData").Enable();
  // 9.
  // A list key's own release starts the per-list skin check only when it stepped to another list
  // (once per hold, however many lists it passed).
  const bool pathKey = b.Is(UiNextPath, code) || b.Is(UiPreviousPath, code);
  // exchange returns whether a list step happened and resets the flag. A path key that never
  // stepped ends here, so the skin check is skipped.
  if (pathKey && !std::exchange(pathStepped_, false)) return;
  // Style 0 checks the skin at the key-up; style 1 applies it during PathStep instead.
  if (!input.ShiftHeld && app.settings.SkinRefreshStyle == 0) app.loop.Get("timrefskin").Enable();
}

void InputController::ReleaseHeldKeys() {
  // Emptying held_ makes the next key-down of a still-held key count as a fresh press, not a
  // repeat.
  held_.clear();
  for (const char* name : kRepeatTimers) app.loop.Get(name).Disable();
  input.ShiftOnce = false;
  if (input.ShiftHeld) {
    input.ShiftHeld = false;
    // Shows an empty status in place of the shift layer's.
    ShowStatus(app, "");
  }
}

void InputController::Moved(bool moved) {
  // The move sound plays only when the navigation call reports a move.
  if (moved && commands.PlayMoveSound) commands.PlayMoveSound();
}

void InputController::TickUp() {
  Moved(ListUp(app, nav));
}
void InputController::TickDown() {
  Moved(ListDown(app, nav));
}

void InputController::TickLeft() {
  const bool shifted = input.ShiftHeld || input.ShiftOnce;
  // The first tick consumes ShiftOnce, so later ticks of the same hold run unshifted.
  input.ShiftOnce = false;
  Moved(PageBack(app, nav, shifted));
}

void InputController::TickRight() {
  const bool shifted = input.ShiftHeld || input.ShiftOnce;
  input.ShiftOnce = false;
  Moved(PageForward(app, nav, shifted));
}

void InputController::PathStep(bool next) {
  const bool shifted = input.ShiftHeld || input.ShiftOnce;
  input.ShiftOnce = false;
  // A shifted step changes songs and leaves the list and pathStepped_ as they are.
  if (shifted) {
    if (commands.SongStep) commands.SongStep(next ? +1 : -1);
    return;
  }
  // Ignored while rendering is initializing.
  if (app.render.Initializing) return;
  KillExtras(app);
  // A jump: image lists look every picture up again.
  nav.scrollDirection = "na";
  if (next)
    gNextPath(app);
  else
    gPrevPath(app);
  // Tells KeyUp that this hold moved to another list, so the skin check runs once at its release.
  pathStepped_ = true;
  // With style 1, the new list's skin is applied and the list redrawn at once, when the command is
  // set.
  if (app.settings.SkinRefreshStyle == 1 && commands.ApplyListSkin) {
    commands.ApplyListSkin();
    RefreshList(app, nav);
  }
  app.model.artworkStale = true;
}

void InputController::TickNextPath() {
  PathStep(true);
}
void InputController::TickPrevPath() {
  PathStep(false);
}

void InputController::TickToRefresh() {
  // One-shot: the tick stops its own timer.
  app.loop.Get("timtorefresh").Disable();
  app.model.artworkStale = true;
}

void InputController::ScreenSaverNow() {
  // Sets the countdown to 1 and runs one saver tick at once instead of waiting for timScr.
  app.life.ScreenSaverCountdown = 1;
  ScreenSaverTick(app);
}

void InputController::Print() {
  ShowStatus(app, "Printing List");
  // A frame is drawn first so the caption is on screen while the list prints.
  if (commands.RenderFrame) commands.RenderFrame();
  if (commands.PrintList) {
    commands.PrintList();
  } else {
    // Without a PrintList command the report module prints the list, with placeholder values taken
    // from the settings and the current list.
    PlaceholderValues v;
    v.RomDirs = app.settings.RomDirs;
    v.xres = app.settings.xres;
    v.yres = app.settings.yres;
    v.RefRa = app.settings.RefRa;
    v.Bitsa = app.settings.Bitsa;
    const int d = app.lists.CurrentDir;
    // The caption is filled only when CurrentDir indexes DirCaption, and selectedRom only with a
    // selection in a list that has games.
    if (d >= 0 && static_cast<size_t>(d) < app.lists.DirCaption.size())
      v.caption = app.lists.DirCaption[static_cast<size_t>(d)];
    v.dirnum = d;
    if (app.ListIndex >= 0 && !app.List1.noGames)
      v.selectedRom = app.lists.Entry(d, app.ListIndex)[kRom];
    const int count = static_cast<int>(app.List1.items.size());
    PrintResult r = PrintList(app.lists, count, v);
    // Every failure is logged. The status shows its message only when there is one, and the status
    // is cleared afterwards either way.
    if (!r.ok) {
      Log("print: " + r.message);
      if (!r.message.empty()) ShowStatus(app, r.message);
    }
  }
  StartStatusClear(app);
}

void InputController::ToggleFavorite() {
  CatalogueLists& lists = app.lists;
  // No selection counts as entry 0 here.
  const int selected = std::max(app.ListIndex, 0);
  // In the favorites list itself the key deletes; elsewhere it adds.
  if (lists.FavoriteDir >= 0 && lists.CurrentDir == lists.FavoriteDir) {
    const FavResult r = DeleteFromFav(lists, selected);
    if (r == FavResult::kNoFavoritesDir) return;
    // After a deletion the list is refilled and redrawn before any save failure is logged.
    FillVisibleList(app);
    nav.scrollDirection = "na";
    RefreshList(app, nav);
    app.model.artworkStale = true;
    if (r == FavResult::kSaveFailed) Log("favorites: lists/favorites.lst could not be written");
    return;
  }
  // Adding needs a selected game.
  if (app.ListIndex < 0 || app.List1.noGames) return;
  const FavResult r = AddToFav(lists, selected);
  // A full favorites list, or none at all, gives no status message.
  if (r == FavResult::kNoFavoritesDir || r == FavResult::kFull) return;
  ShowStatus(app, kAddingToFavorites);
  StartStatusClear(app);
  if (r == FavResult::kSaveFailed) Log("favorites: lists/favorites.lst could not be written");
}

void InputController::ImageSlotClicked(int slot) {
  Moved(ImageSlotClick(app, nav, slot));
}

void InputController::TextLabelClicked(int slot) {
  if (TextLabelClick(app, nav, slot)) {
    // A click that moved the selection saves the position, as a key-up does.
    app.settings.tempLi = static_cast<int16_t>(std::clamp(app.ListIndex, -32768, 32767));
    app.settings.tempdr = app.lists.CurrentDir;
  }
}

void InputController::NavLabelClicked(int label) {
  switch (label) {
    // Labels 0 and 4 step lists directly and 1 and 3 page unshifted; any other label does nothing.
    case 0:
      gPrevPath(app);
      nav.scrollDirection = "na";
      break;
    case 4:
      gNextPath(app);
      nav.scrollDirection = "na";
      break;
    case 1:
      Moved(PageBack(app, nav, false));
      break;
    case 3:
      Moved(PageForward(app, nav, false));
      break;
    default:
      break;
  }
}

void InputController::WindowClicked(int x, int y) {
  if (!app.bindings.Lightgun) return;
  if (commands.PlayGunshot) commands.PlayGunshot();
  GunShot shot = LightGunShot(app, nav, x, y);
  app.model.bullet.rect = shot.bullet;
  app.model.bullet.placed = true;
  // Every shot's mark stays its full time: a second shot restarts the countdown.
  Timer& kill = app.loop.Get("timKillBullet");
  kill.Disable();
  kill.Enable();
  // A centre hit launches; a slot hit counts as a move for the sound.
  if (shot.hit == GunHit::kCentre) {
    if (commands.RunEmu) commands.RunEmu();
  } else if (shot.hit == GunHit::kSlot) {
    Moved(true);
  }
}

void InputController::SlotMouseDown(bool textLabel) {
  ScreenModel& m = app.model;
  app.loop.Get("timhigh").Disable();
  // An empty typeOfList is treated as a text list.
  const bool textList = m.list.typeOfList == "list" || m.list.typeOfList.empty();
  // The centre slot index is clamped into range: centreSlot 9 with 5 slots uses slot 4. With no
  // slots there is no label to recolour.
  Label* centre = m.list.slots.empty()
                      ? nullptr
                      : &m.list
                             .slots[std::clamp<int>(m.list.centreSlot, 0,
                                                    static_cast<int>(m.list.slots.size()) - 1)]
                             .label;
  if (textLabel) {
    // Text labels also stop the idle countdown until the button goes up.
    app.loop.Get("timScr").Disable();
    if (centre) centre->colour = m.scheme.HighlightColor;
    m.highlight.colour = m.scheme.HighlightColor;
  } else if (textList) {
    if (centre) centre->colour = m.scheme.HighlightColor;
  } else {
    m.highlight.colour = m.scheme.HighlightColor;
  }
}

void InputController::SlotMouseUp() {
  app.loop.Get("timhigh").Enable();
  app.loop.Get("timScr").Enable();
}

bool InputController::HandleMouseEvent(const SDL_Event& e) {
  if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return false;
  // Only the left button counts, and only once start-up is done and no form is on top.
  if (!app.life.StartupDone || e.button.button != SDL_BUTTON_LEFT) return false;
  if (input.FormOnTop) return false;
  // A click in another window (the second display's information window) is not on the list.
  if (app.window && e.button.windowID != app.window->Id()) return false;
  // In light-gun mode a press is a shot and never selects a slot.
  if (e.type == SDL_MOUSEBUTTONDOWN && app.bindings.Lightgun) {
    WindowClicked(e.button.x, e.button.y);
    return false;
  }
  const ScreenModel& m = app.model;
  // Pixels become layout units: with UnitsPerPixel 15, pixel (10, 4) is (150, 60). A zero or
  // negative value uses the default.
  const int upp = m.UnitsPerPixel > 0 ? m.UnitsPerPixel : kUnitsPerPixelDefault;
  const int ux = e.button.x * upp;
  const int uy = e.button.y * upp;
  auto inside = [&](const Rect& r) {
    // Half-open: the right and bottom edges are outside.
    return ux >= r.left && ux < r.right() && uy >= r.top && uy < r.bottom();
  };
  const bool textList = m.list.typeOfList == "list" || m.list.typeOfList.empty();
  int slot = -1;
  for (int i = 0; i < static_cast<int>(m.list.slots.size()); ++i) {
    const ListSlot& s = m.list.slots[i];
    // Text lists test each label's rectangle and image lists each slot's box; the first hit wins.
    if (inside(textList ? s.label.rect : s.box)) {
      slot = i;
      break;
    }
  }
  // A release matters only over a slot, where it lets the highlight pulse again.
  if (e.type == SDL_MOUSEBUTTONUP) {
    if (slot >= 0) SlotMouseUp();
    return false;
  }
  if (slot >= 0) {
    SlotMouseDown(textList);
    // A double click launches without moving the selection first.
    if (e.button.clicks >= 2) {
      if (commands.RunEmu) commands.RunEmu();
    } else if (textList) {
      TextLabelClicked(slot);
    } else {
      ImageSlotClicked(slot);
    }
    return false;
  }
  if (m.path.visible && inside(m.path.rect)) {
    // Ctrl held passes 2, otherwise 0.
    const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    nav.scrollDirection = "na";
    PathLabelClick(app, ctrl ? 2 : 0);
  }
  return false;
}

void ParkBullet(ScreenModel& model) {
  // placed is cleared until the next shot sets it again.
  model.bullet.rect = Rect{model.windowWidth, model.windowHeight, 500, 500};
  model.bullet.placed = false;
}

}  // namespace tv
