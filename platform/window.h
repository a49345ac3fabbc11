// The front end's one window with its OpenGL 3.3 core context.
//
// A cabinet start opens a borderless window over the whole desktop (or switches the display to a
// configured mode first); a preview start opens a bordered window at a given place. The window is
// also the black cover surface of the start-up: it exists, black, before anything is loaded.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace tv {

struct DisplayMode {
  int width = 0;
  int height = 0;
  float bits = 0;
  float freq = 0;
};

// The desktop's current mode of the first display; zeros when there is no video device.
DisplayMode GetOriginalMode();

struct WindowOptions {
  std::string title = "Torvalle";
  bool preview = false;  // bordered window at (left, top)
  int left = 0, top = 0;
  int width = 0, height = 0;  // pixels; 0 = the desktop size
  // Switch the display to width x height (bits, freq) for the window's life; restored when the
  // window leaves full screen or is destroyed.
  bool changeMode = false;
  float bits = 0, freq = 0;
  bool hidden = false;  // create hidden (tests that never show a window)
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Initialises SDL video when needed and opens the window with its GL context. False (with
  // Error()) when no window or context could be made.
  bool Open(const WindowOptions& options);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Drawable size in pixels.
  int Width() const;
  int Height() const;
  // Moves and sizes the window (pixels); ignored for a full-screen window except for the size.
  void Place(int left, int top, int width, int height);
  void Show();
  void Hide();
  void Raise();
  void SetMouseVisible(bool visible);
  void WarpMouse(int x, int y);
  void Present();
  // Swaps with vertical sync off: the loop paces the frames itself.
  SDL_Window* Handle() const { return window_; }
  uint32_t Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  // The window's id as the X server knows it (what another program is given to draw into or
  // find the front end by); 0 without a window or on another window system.
  int64_t NativeId() const;
  // True when the display mode was switched for this window (restored by Close).
  bool ModeChanged() const { return mode_changed_; }
  // Puts the display in mode (width x height pixels at about freq Hz; the colour depth is the
  // desktop's) and makes the window exclusive full screen in it, as after a game that left another
  // mode behind. A width or height of 0 stands for the desktop's own mode: nothing is changed.
  // False (with *error) without a window, when the display has no such mode, or when the window
  // system refused the change; the window then stays as it was.
  bool ChangeMode(const DisplayMode& mode, std::string* error);

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool mode_changed_ = false;
  bool own_video_ = false;
  std::string error_;
};

}  // namespace tv
