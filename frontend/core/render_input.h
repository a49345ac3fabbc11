// The renderer's inputs taken from the front end's App: the screen model, the render flags, and
// the facts a frame depends on (drawing settings, the cover, the light gun, the current list's
// caption), read from the App at every frame. The App must outlive the renderer.
#pragma once

#include "frontend/core/app.h"
#include "frontend/renderer/render_state.h"

namespace tv {

RenderInput RenderInputOf(App& app);

}  // namespace tv
