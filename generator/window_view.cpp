#include "generator/window_view.h"

#include <cstdlib>
#include <string_view>

namespace tv::gen {

bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    return false;
  }
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool RunInWindow(Generator& gen, bool silent, int* exitCode) {
  return false;
}

}  // namespace tv::gen
