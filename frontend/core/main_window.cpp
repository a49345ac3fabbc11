/*
 * Routes each window-system event of the main window. A raw-event hook may take it first. Quit and
 * close requests end the program through ExitIt, and exposure, resizing or restoring asks for a
 * redraw. Focus changes switch the timers timhigh, timScr and timjoy. Keys are translated, then
 * dropped until start-up is done; after that, presses go to the KeyDown hook or the default
 * handler.
 */
#include "frontend/core/main_window.h"

#include "frontend/core/lifecycle.h"
#include "platform/keymap.h"

namespace tv {

void HandleMainEvent(App& app, const SDL_Event& e) {
  // A true return means the hook handled the event, and nothing below runs.
  if (app.hooks.RawEvent(e)) return;
  LifeCycleState& life = app.life;
  switch (e.type) {
    case SDL_QUIT:
      ExitIt(app);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          app.render.Redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          life.MainHasFocus = true;
          ResetIdleCountdown(app);
          app.loop.Get("timhigh").Enable();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          life.MainHasFocus = false;
          // Losing focus stops timScr, timjoy and timhigh, but gaining focus re-enables only
          // timhigh.
          app.loop.Get("timScr").Disable();
          ResetIdleCountdown(app);
          app.loop.Get("timjoy").Disable();
          app.loop.Get("timhigh").Disable();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          ExitIt(app);
          break;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      auto key = TranslateKeyEvent(e);
      // Events that TranslateKeyEvent yields no key for are ignored.
      if (!key) return;
      if (life.CoverVisible && life.VideoPlaying) {
        // A key on the cover stops the intro.
        if (key->down) {
          life.KeyOnCover = true;
          life.VideoPlaying = false;
        }
        // Presses and releases both return here, so no key reaches the list while the intro plays.
        return;
      }
      if (!life.StartupDone) return;
      if (key->down) {
        if (app.hooks.KeyDown)
          app.hooks.KeyDown(key->code, key->shift);
        else
          DefaultKeyDown(app, key->code, key->shift);
      } else {
        ResetIdleCountdown(app);
        if (app.hooks.KeyUp) app.hooks.KeyUp(key->code, key->shift);
      }
      return;
    }
    default:
      return;
  }
}
}  // namespace tv
