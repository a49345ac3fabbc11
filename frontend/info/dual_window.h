// The second display's information window: a borderless window of DualWidth x DualHeight pixels
// (the display's size when they are 0) opened once at start and drawn with a renderer of its own
// (its own GL context).
//
// Placement: on a second display when there is one, the one on the DualPosition side of the main
// window's display ("TOP", "BOTTOM", "LEFT", "RIGHT"; any other value, or no display on that
// side: the first other display). With one display the window goes where DualPosition puts it
// relative to the main window (DualWindowRect), and the log says that no second display was found.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "frontend/core/app.h"
#include "frontend/presentation/form_view.h"
#include "frontend/renderer/renderer.h"
#include "platform/window.h"

namespace tv {

// Where the window goes, in desktop pixels.
struct DualPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool secondDisplay = false;
};

// The placement for the settings, with the main window's display bounds and the others'.
DualPlacement PlaceDualWindow(const Settings& s, const SDL_Rect& mainDisplay,
                              const std::vector<SDL_Rect>& otherDisplays,
                              const SDL_Rect& mainWindow, int32_t unitsPerPixel);

class DualWindow {
 public:
  explicit DualWindow(App& app) : app_(app) {}
  ~DualWindow();
  DualWindow(const DualWindow&) = delete;
  DualWindow& operator=(const DualWindow&) = delete;

  // Opens the window beside main (whose GL context stays current). False when it cannot.
  bool Open(const Settings& s, Window& main, int32_t unitsPerPixel);
  void Close();
  bool IsOpen() const { return window_.IsOpen(); }
  uint32_t Id() const { return window_.Id(); }
  // Size in pixels.
  int Width() const { return window_.Width(); }
  int Height() const { return window_.Height(); }

  // Draws view (its rect is drawn at the window's top-left corner); force draws even when nothing
  // changed (an exposed window).
  void Draw(const FormView& view, bool force = false);
  // Moves the keyboard focus to this window, or back to main.
  void TakeFocus();
  void GiveFocusTo(Window& main);

  long FramesDrawn() const { return renderer_ ? renderer_->FramesDrawn() : 0; }

 private:
  App& app_;
  Window window_;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace tv
