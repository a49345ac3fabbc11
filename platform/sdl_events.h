// The window system's events as the event loop's source: SDL events handed to one handler.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "platform/clock.h"

namespace tv {

class SdlEventSource final : public EventSource {
 public:
  using Handler = std::function<void(const SDL_Event&)>;
  explicit SdlEventSource(Handler handler) : handler_(std::move(handler)) {}
  void Dispatch(Millis timeout_ms) override;

 private:
  Handler handler_;
};

}  // namespace tv
