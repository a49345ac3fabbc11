// Switching skins while the front end runs: per list (the per-path check after a path step) and on
// the operator's choice (the skin picker, the skin font size). A switch tears the current skin down
// (KillSkin), puts the window model back to the design frame and runs the start-up sequence again,
// which loads the new skin and shows the same list and game.
//
// Timers of the main window: timrefskin (1 ms, one tick: the per-path check) and timuntildone
// (200 ms, one tick: no further per-path check starts while it runs).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"

namespace tv {

class SkinSwitch {
 public:
  SkinSwitch(App& app, FormStack& forms);

  // Gives timrefskin and timuntildone their ticks.
  void Install();

  // RefreshSkin: switches to the skin this list asks for (or back to the default skin). True when
  // it reloaded.
  bool RefreshSkin(const std::string& caption, const std::string& logo);
  // RefreshSkin for the current list.
  bool RefreshCurrentList();
  // GetAllSkins at start-up: the installed skins, in file-system order.
  void ListInstalled();
  const std::vector<std::string>& Installed() const { return installed_; }
  // Reloads the display with settings.CurrentSkin (and the other settings as they are now).
  void Reload();
  // Tears the current skin's display down.
  void KillSkin();

  // Stops the video and the music (the media subsystem's).
  std::function<void()> StopMedia;
  // Counts of reloads (tests, benchmarks).
  long Reloads() const { return reloads_; }

 private:
  App& app_;
  FormStack& forms_;
  long reloads_ = 0;
  std::vector<std::string> installed_;
};

}  // namespace tv
