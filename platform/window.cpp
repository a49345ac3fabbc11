#include "platform/window.h"

#include <SDL2/SDL_syswm.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/log.h"

#ifdef TORVALLE_SANITIZE
#include <dlfcn.h>
#include <link.h>
#endif

namespace tv {

namespace {

#ifdef TORVALLE_SANITIZE
// Sanitizer builds only: the GL driver and the X extension libraries SDL loads (XRandR for the
// display modes) stay loaded until exit, so that the leak checker still sees the memory they keep
// (once unloaded, that memory reads as lost from an unknown place).
void KeepGlDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string::npos ||
            name.find("libgallium") != std::string::npos || name.find("/libX") != std::string::npos)
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepGlDriverLoaded() {}
#endif

// The display the environment names, for messages.
std::string DisplayName() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) return std::string("\"") + d + "\"";
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return std::string("\"") + w + "\"";
  return "(DISPLAY is not set)";
}

// Starts SDL's video. When the display cannot be reached SDL falls back to a driver that shows
// nothing (offscreen, dummy); that is taken only when SDL_VIDEODRIVER asks for it, so a cabinet
// never runs on without a picture.
bool EnsureVideo(bool& own, std::string* error = nullptr) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = "cannot open the display " + DisplayName() + ": " + SDL_GetError();
    return false;
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "cannot open the display " + DisplayName();
    return false;
  }
  own = true;
  return true;
}

}  // namespace

DisplayMode GetOriginalMode() {
  DisplayMode m;
  bool own = false;
  if (!EnsureVideo(own)) return m;
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
    m.width = dm.w;
    m.height = dm.h;
    m.bits = static_cast<float>(SDL_BITSPERPIXEL(dm.format));
    m.freq = static_cast<float>(dm.refresh_rate);
  }
  return m;
}

Window::~Window() {
  Close();
}

bool Window::Open(const WindowOptions& o) {
  Close();
  if (!EnsureVideo(own_video_, &error_)) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A depth buffer for the 3D cabinet model (the 2D drawing leaves the depth test off).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  // Leaving full screen must not minimise the cabinet's only window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

  SDL_DisplayMode desk{};
  SDL_GetDesktopDisplayMode(0, &desk);
  int w = o.width > 0 ? o.width : (desk.w > 0 ? desk.w : 800);
  int h = o.height > 0 ? o.height : (desk.h > 0 ? desk.h : 600);
  Uint32 flags = SDL_WINDOW_OPENGL | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  int x = o.left, y = o.top;
  if (!o.preview) {
    flags |= SDL_WINDOW_BORDERLESS;
    x = y = 0;
    if (o.changeMode)
      flags |= SDL_WINDOW_FULLSCREEN;
    else if (w == desk.w && h == desk.h)
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
  if (!window_) {
    // No visual with a depth buffer: the 3D model then draws without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
  }
  if (!window_) {
    error_ = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  if (!o.preview && o.changeMode) {
    SDL_DisplayMode want{};
    want.w = w;
    want.h = h;
    want.refresh_rate = static_cast<int>(o.freq);
    SDL_DisplayMode closest{};
    if (SDL_GetClosestDisplayMode(0, &want, &closest) && closest.w == w && closest.h == h) {
      SDL_SetWindowDisplayMode(window_, &closest);
      mode_changed_ = true;
    } else {
      // No such mode: stay on the desktop mode rather than fail the start.
      Log(std::string("display mode not available: ") + SDL_GetError());
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);
  KeepGlDriverLoaded();
  return true;
}

bool Window::ChangeMode(const DisplayMode& mode, std::string* error) {
  if (mode.width <= 0 || mode.height <= 0) return true;
  if (!window_) {
    *error = "there is no window";
    return false;
  }
  SDL_DisplayMode want{};
  want.w = mode.width;
  want.h = mode.height;
  want.refresh_rate = static_cast<int>(mode.freq + 0.5f);
  SDL_DisplayMode closest{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (!SDL_GetClosestDisplayMode(display, &want, &closest) || closest.w != mode.width ||
      closest.h != mode.height) {
    *error = "the display has no such mode";
    return false;
  }
  if (SDL_SetWindowDisplayMode(window_, &closest) != 0 ||
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    *error = SDL_GetError();
    return false;
  }
  mode_changed_ = true;
  return true;
}

int64_t Window::NativeId() const {
  if (!window_) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<int64_t>(info.info.x11.window);
#endif
  return 0;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) {
    // Destroying a full-screen window puts the desktop's mode back.
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  mode_changed_ = false;
}

int Window::Width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Place(int left, int top, int width, int height) {
  if (!window_) return;
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
    SDL_SetWindowPosition(window_, left, top);
  SDL_SetWindowSize(window_, width, height);
}

void Window::Show() {
  if (window_) SDL_ShowWindow(window_);
}
void Window::Hide() {
  if (window_) SDL_HideWindow(window_);
}
void Window::Raise() {
  if (window_) SDL_RaiseWindow(window_);
}
void Window::SetMouseVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
void Window::WarpMouse(int x, int y) {
  if (window_) SDL_WarpMouseInWindow(window_, x, y);
}
void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace tv
