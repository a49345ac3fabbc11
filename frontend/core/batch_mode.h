// Command-line modes of the front end that need no window (operators' scripts, tests).
#pragma once

#include <optional>

namespace tv {

// Runs a window-less mode when the arguments ask for one and returns its exit status;
// nothing when the front end should start normally.
std::optional<int> RunBatchMode(int argc, char** argv);

}  // namespace tv
