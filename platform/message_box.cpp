#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "shared/log.h"

namespace tv {

namespace {
MessageSink g_sink = nullptr;

bool HaveDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
    return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

void SetMessageSink(MessageSink sink) {
  g_sink = sink;
}

void ShowMessage(std::string_view title, std::string_view text) {
  Log("message: " + std::string(text));
  if (g_sink) {
    g_sink(title, text);
    return;
  }
  const std::string t(title), m(text);
  if (HaveDisplay() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) == 0)
    return;
  std::cerr << t << ": " << m << std::endl;
}

}  // namespace tv
