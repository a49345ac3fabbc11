/*
 * Asks SDL to allow or block the screen saver, only once SDL video is initialised.
 */
#include "platform/screensaver.h"

#include <SDL.h>

namespace tv {

bool SetScreenSaverActive(bool on) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (on)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
  return true;
}

}  // namespace tv
