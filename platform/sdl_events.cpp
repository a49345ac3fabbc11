/*
 * Waits for one SDL event as the timeout asks (0 or less only polls, kForever blocks), then passes
 * every queued event to the handler.
 */
#include "platform/sdl_events.h"

namespace tv {

void SdlEventSource::Dispatch(Millis timeout_ms) {
  SDL_Event e;
  bool got;
  if (timeout_ms <= 0)
    got = SDL_PollEvent(&e) != 0;
  else if (timeout_ms == kForever)
    got = SDL_WaitEvent(&e) != 0;
  else
    got = SDL_WaitEventTimeout(
              &e, timeout_ms > 1'000'000 ? 1'000'000 : static_cast<int>(timeout_ms)) != 0;
  while (got) {
    if (handler_) handler_(e);
    got = SDL_PollEvent(&e) != 0;
  }
}

}  // namespace tv
