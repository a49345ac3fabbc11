/*
 * Opens, places and draws the information window, which has its own GL context and Renderer.
 * PlaceDualWindow is pure: it picks a second display, or with one display a spot beside the main
 * window. Open gathers the display bounds through SDL, opens the window and creates the renderer
 * while the new context is current. It then restores the caller's context. Draw and Close always
 * switch to this window's context through WithContext, because the renderer's GL objects belong to
 * it.
 */
#include "frontend/info/dual_window.h"

#include "frontend/core/render_input.h"
#include "frontend/info/info_screen.h"
#include "frontend/renderer/form_layers.h"
#include "shared/log.h"
#include "shared/text.h"

namespace tv {

namespace {

// Runs draw with the window's context current, then puts back the one that was.
template <class F>
void WithContext(SDL_Window* window, SDL_GLContext context, F&& draw) {
  SDL_Window* beforeWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext beforeContext = SDL_GL_GetCurrentContext();
  SDL_GL_MakeCurrent(window, context);
  draw();
  // The previous context is restored only when there was one.
  if (beforeWindow && beforeContext) SDL_GL_MakeCurrent(beforeWindow, beforeContext);
}

bool OnSide(const std::string& side, const SDL_Rect& main, const SDL_Rect& d) {
  // A display counts only if it lies wholly on that side. For TOP, its bottom edge must be at or
  // above the main display's top.
  if (side == "TOP") return d.y + d.h <= main.y;
  if (side == "BOTTOM") return d.y >= main.y + main.h;
  if (side == "LEFT") return d.x + d.w <= main.x;
  if (side == "RIGHT") return d.x >= main.x + main.w;
  return false;
}

// A rectangle moved so that its top-left corner is at the origin.
Rect Shifted(const Rect& r, int32_t dx, int32_t dy) {
  // A view at left 100, top 50 and a label at 120, 60 shift by 100, 50 to 0, 0 and 20, 10.
  return Rect{r.left - dx, r.top - dy, r.width, r.height};
}

}  // namespace

DualPlacement PlaceDualWindow(const Settings& s, const SDL_Rect& mainDisplay,
                              const std::vector<SDL_Rect>& otherDisplays,
                              const SDL_Rect& mainWindow, int32_t unitsPerPixel) {
  DualPlacement p;
  if (!otherDisplays.empty()) {
    const std::string side = UpperAscii(Trim(s.DualPosition));
    // Without a display on the chosen side, the first other display is used.
    const SDL_Rect* chosen = &otherDisplays.front();
    for (const SDL_Rect& d : otherDisplays)
      if (OnSide(side, mainDisplay, d)) {
        chosen = &d;
        break;
      }
    p.secondDisplay = true;
    p.x = chosen->x;
    p.y = chosen->y;
    // A width or height of 0 or less takes the chosen display's size.
    p.width = s.DualWidth > 0 ? s.DualWidth : chosen->w;
    p.height = s.DualHeight > 0 ? s.DualHeight : chosen->h;
    return p;
  }
  // One display: where DualPosition puts it beside the main window (it may lie off the screen).
  const int32_t upp = unitsPerPixel > 0 ? unitsPerPixel : kUnitsPerPixelDefault;
  Settings sized = s;
  if (sized.DualWidth <= 0) sized.DualWidth = mainWindow.w;
  if (sized.DualHeight <= 0) sized.DualHeight = mainWindow.h;
  // DualWindowRect works in units, so the main window height is scaled up and the offsets scaled
  // back down. With upp 16, r.left 20480 places the window 1280 pixels right of the main window.
  const Rect r = DualWindowRect(sized, upp, mainWindow.h * upp, Rect{});
  p.x = mainWindow.x + r.left / upp;
  p.y = mainWindow.y + r.top / upp;
  p.width = sized.DualWidth;
  p.height = sized.DualHeight;
  return p;
}

DualWindow::~DualWindow() {
  Close();
}

bool DualWindow::Open(const Settings& s, Window& main, int32_t unitsPerPixel) {
  SDL_Window* mainWindow = main.Handle();
  if (!mainWindow) return false;
  SDL_Rect mainBounds{}, windowRect{};
  // SDL_GetWindowDisplayIndex is negative on failure, so it is clamped to display 0.
  const int mainIndex = std::max(0, SDL_GetWindowDisplayIndex(mainWindow));
  SDL_GetDisplayBounds(mainIndex, &mainBounds);
  SDL_GetWindowPosition(mainWindow, &windowRect.x, &windowRect.y);
  SDL_GetWindowSize(mainWindow, &windowRect.w, &windowRect.h);
  std::vector<SDL_Rect> others;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{};
    // Displays whose bounds cannot be read are left out.
    if (i != mainIndex && SDL_GetDisplayBounds(i, &b) == 0) others.push_back(b);
  }
  const DualPlacement p = PlaceDualWindow(s, mainBounds, others, windowRect, unitsPerPixel);
  if (!p.secondDisplay)
    Log("info: no second display was found; the information window opens at " +
        std::to_string(p.x) + "," + std::to_string(p.y) + " (DualPosition \"" + s.DualPosition +
        "\")");

  // Opening the window makes its new context current. The caller's context is saved so it can be
  // put back.
  SDL_Window* beforeWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext beforeContext = SDL_GL_GetCurrentContext();
  WindowOptions o;
  o.title = "Information";
  o.preview = true;  // a window at a place of its own, not over the whole desktop
  o.left = p.x;
  o.top = p.y;
  o.width = p.width;
  o.height = p.height;
  if (!window_.Open(o)) {
    Log("warning: info: the information window cannot be opened: " + window_.Error());
    if (beforeWindow) SDL_GL_MakeCurrent(beforeWindow, beforeContext);
    return false;
  }
  SDL_SetWindowBordered(window_.Handle(), SDL_FALSE);
  // The position is set again after the border is removed.
  SDL_SetWindowPosition(window_.Handle(), p.x, p.y);
  // The new window's context is still current here, so it is kept for WithContext.
  context_ = SDL_GL_GetCurrentContext();
  // The renderer is built while this window's context is current, so its GL objects live in that
  // context.
  renderer_ = std::make_unique<Renderer>(RenderInputOf(app_));
  renderer_->Present = [this] { window_.Present(); };
  renderer_->Create(window_.Width(), window_.Height());
  if (beforeWindow) SDL_GL_MakeCurrent(beforeWindow, beforeContext);
  Log("info: information window " + std::to_string(p.width) + "x" + std::to_string(p.height) +
      " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
      (p.secondDisplay ? " on the second display" : ""));
  return true;
}

void DualWindow::Close() {
  if (!window_.IsOpen()) return;
  // The renderer's GL objects are released with their own context current, before the window goes
  // away.
  WithContext(window_.Handle(), context_, [this] { renderer_.reset(); });
  window_.Close();
  context_ = nullptr;
}

void DualWindow::Draw(const FormView& view, bool force) {
  if (!window_.IsOpen() || !renderer_) return;
  // The view is laid out in main window units at the form's place; this window shows it at its
  // own origin, a window unit being the main window's.
  FormView local = view;
  const int32_t dx = view.rect.left, dy = view.rect.top;
  local.rect = Shifted(view.rect, dx, dy);
  for (FormPicture& p : local.pictures) p.rect = Shifted(p.rect, dx, dy);
  for (Label& l : local.labels) l.rect = Shifted(l.rect, dx, dy);
  // A clear comes first, so each frame starts from an empty window.
  std::vector<DrawOp> ops{DrawOp{.kind = DrawOp::kClear, .colour = 0}};
  // Layout still uses the main window's UnitsPerPixel, so one unit here matches one unit there.
  AddFormOps(ops, local, app_.model.UnitsPerPixel);
  WithContext(window_.Handle(), context_, [&] { renderer_->RenderOps(std::move(ops), force); });
}

void DualWindow::TakeFocus() {
  if (!window_.IsOpen()) return;
  SDL_RaiseWindow(window_.Handle());
  SDL_SetWindowInputFocus(window_.Handle());
}

void DualWindow::GiveFocusTo(Window& main) {
  if (main.Handle()) SDL_SetWindowInputFocus(main.Handle());
}

}  // namespace tv
