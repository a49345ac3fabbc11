/*
 * Builds the renderer's input from an App: its model and render flags, plus a callback that fills
 * a fresh RenderFacts from the App's settings, bindings, life state and lists each time it is
 * called, so the facts follow later changes.
 */
#include "frontend/core/render_input.h"

namespace tv {

RenderInput RenderInputOf(App& app) {
  // The lambda captures app by reference.
  return RenderInput{app.model, app.render, [&app] {
                       RenderFacts f;
                       const Settings& s = app.settings;
                       f.MaxTexSize = s.MaxTexSize;
                       f.UseFilters = s.UseFilters;
                       f.LogoGeneration = s.LogoGeneration;
                       f.TruncateNames = s.TruncateNames;
                       f.UseModels = s.UseModels;
                       f.RotationStep = s.RotationStep;
                       f.Lightgun = app.bindings.Lightgun;
                       f.CoverVisible = app.life.CoverVisible;
                       // A negative or out-of-range CurrentDir leaves ListCaption as RenderFacts
                       // sets it by default.
                       const int d = app.lists.CurrentDir;
                       if (d >= 0 && d < static_cast<int>(app.lists.DirCaption.size()))
                         f.ListCaption = app.lists.DirCaption[static_cast<size_t>(d)];
                       return f;
                     }};
}

}  // namespace tv
