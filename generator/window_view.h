// The generator's window (listtest) when a display is available: the caption and status label,
// the labels of the record being parsed, while MAME lists its machines a progress bar with the
// count, the share done and the time left (see progress.h), and in interactive mode the "&Generate List" button,
// the dat files that will be merged and the disclaimer.
#pragma once

#include "generator/generator.h"

namespace tv::gen {

// True when an X or Wayland display is named and SDL is not told to draw off screen.
bool DisplayAvailable();

// Runs the generator in its window: silent mode runs at once and closes when done; interactive
// mode waits for the button (or Enter) and stays open until closed. False when the window could
// not be opened (the caller falls back to the terminal); *exitCode is set otherwise.
bool RunInWindow(Generator& gen, bool silent, int* exitCode);

}  // namespace tv::gen
