// Keeping the desktop's screen saver and display blanking away while the front end runs.
#pragma once

namespace tv {

// on = false keeps the desktop's screen saver from starting (SDL inhibits it through the
// session's idle inhibitor); on = true lets it run again. True when the request was made (the
// video subsystem is up).
bool SetScreenSaverActive(bool on);

}  // namespace tv
