// The window-less modes of the front end put together (operators' scripts, tests): each mode
// builds its own settings and lists from the files and runs to its exit status, with no window,
// input, media or launcher.
#pragma once

#include <optional>

namespace tv {

// Runs a window-less mode when the arguments ask for one and returns its exit status;
// nothing when the front end should start normally.
std::optional<int> RunBatchMode(int argc, char** argv);

}  // namespace tv
