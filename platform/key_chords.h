// Hot-key chords for a display-switching utility that listens for Ctrl+Alt+A (front end starts)
// and Ctrl+Alt+D (front end ends). Sent through the X server's XTest extension; without an X
// display or XTest the chord is logged and skipped.
#pragma once

namespace tv {

// Each sends Ctrl down, Alt down, the letter down, the letter up, Alt up, Ctrl up.
// True when the chord was sent.
bool AtiSwitchOn();
bool AtiSwitchOff();

}  // namespace tv
