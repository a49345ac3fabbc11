// The information screen in the running front end: the pop-up opened by the info key, or, with
// Dual set, the second display's window opened at start, refreshed after every key release and
// given the focus by the info key. The composition root calls InstallInfo once the forms exist;
// in-process tests call it too (without a window the second display is not opened, but its form
// works the same).
#pragma once

#include <memory>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"
#include "frontend/info/data_files.h"
#include "frontend/info/dual_window.h"
#include "frontend/info/info_form.h"
#include "frontend/input/dispatch.h"

namespace tv {

struct InfoRuntime {
  explicit InfoRuntime(App& app) : dualWindow(app) {}
  InfoDataFiles files;           // the data files' indexes, kept for the run
  int InfoMode = 0;              // kept for the run: the pop-up reopens in its last mode
  InfoForm* dualForm = nullptr;  // the second display's form (owned by the stack), or null
  DualWindow dualWindow;
  // Closes the second display's window and opens it again (a new information font size).
  std::function<void()> ReloadDual;
};

// Sets the key dispatch's ShowInfo, FocusInfo and RefreshInfo and the start-up's ShowInfoWindow.
// The result must live as long as app.
std::unique_ptr<InfoRuntime> InstallInfo(App& app, FormStack& stack, InputController& input);

}  // namespace tv
