// What the renderer draws from besides its own textures: the screen model, the flags the rest of
// the front end sets, and the few facts of the running front end a frame depends on. The facts
// are read at every frame, so a changed setting shows at the next frame. The renderer knows
// nothing else of the front end (core builds these from its App, see core/render_input.h).
#pragma once

#include <functional>
#include <string>

#include "frontend/presentation/screen_model.h"

namespace tv {

// Renderer flags other subsystems set (the renderer's own objects live in frontend/renderer/).
struct RenderFlags {
  bool Running = false;       // the main loop runs
  bool Restarting = false;    // a skin change restarts the renderer: no element is drawn
  bool BlankFrames = false;   // frames are only cleared (skin or list-font change)
  bool Initializing = false;  // no artwork refresh while set
  // Anything that changes the picture without changing the screen model (a texture file rewritten
  // in place, a window expose) sets this so the next frame is drawn even if nothing else moved.
  bool Redraw = true;
};

struct RenderFacts {
  int MaxTexSize = 0;           // texture edge limit in pixels; 0 or less takes 256
  bool UseFilters = false;      // pictures are scaled with linear filtering
  bool LogoGeneration = false;  // a list without a logo of its own shows its caption
  bool TruncateNames = false;   // image-list names end before their first "("
  bool Lightgun = false;        // the light gun's bullet mark is drawn
  bool CoverVisible = false;    // the black cover hides everything
  bool UseModels = false;       // the 3D cabinet is drawn at its element
  int RotationStep = 0;         // the model's turn per frame; 0 stands still
  std::string ListCaption;      // the current list's caption
};

struct RenderInput {
  const ScreenModel& model;
  RenderFlags& flags;
  std::function<RenderFacts()> facts;
};

}  // namespace tv
