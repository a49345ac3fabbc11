// Opening a web address in the desktop's browser (xdg-open), without waiting for the browser.
#pragma once

#include <chrono>
#include <string_view>

#include "wizard/environment.h"
#include "wizard/runner.h"

namespace tv::wiz {

// How long xdg-open is given to say that it found no browser before the setup goes on.
inline constexpr std::chrono::milliseconds kBrowserPatience{3000};

// True when a browser was (by all signs) opened: xdg-open is there, a display is there, and
// xdg-open did not end with an error within kBrowserPatience (it may keep running as the browser).
bool OpenAddress(const SetupEnvironment& env, ProgramRunner& runner, std::string_view address);

}  // namespace tv::wiz
