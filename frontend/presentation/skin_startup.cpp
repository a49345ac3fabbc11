/*
 * Builds the screen model for a skin in a fixed order. The layout and scheme are placed at the
 * design frame, and the scaler records that state. Only then is the window resized to the screen
 * and the controls scaled. The list size, image spacing, path font and UnitsPerPixel are then
 * worked out from the screen-size rectangles.
 */
#include "frontend/presentation/skin_startup.h"

#include <cmath>

#include "frontend/presentation/list_layout.h"
#include "frontend/presentation/scheme.h"
#include "frontend/presentation/effects.h"
#include "shared/val.h"

namespace tv {

ScreenBuildResult BuildScreen(ScreenModel& model, FormScaler& scaler, const ScreenBuildInput& in) {
  ScreenBuildResult r;
  // A zero or negative size falls back to the design frame divided by the default units per pixel.
  const int32_t xres = in.xres > 0 ? in.xres : kDesignWidth / kUnitsPerPixelDefault;
  const int32_t yres = in.yres > 0 ? in.yres : kDesignHeight / kUnitsPerPixelDefault;

  r.layout = LoadSkinLayout(model, in.skinFolder, xres, in.measure);
  r.toggleSnapOff = model.toggleSnapOff;
  r.pathCycles = r.layout.pathCycles.empty() ? in.pathCycles : r.layout.pathCycles;

  r.scheme = ReadScheme(in.skinFolder, in.tempfs);
  ApplyScheme(model, r.scheme, in.measure);
  // ReInitialize must see the model still at design size, before windowWidth and windowHeight are
  // set below. ScaleControls stretches from what it records here.
  scaler.ReInitialize(model);

  model.windowWidth = ClampUnits(static_cast<double>(xres) * kUnitsPerPixelDefault);
  model.windowHeight = ClampUnits(static_cast<double>(yres) * kUnitsPerPixelDefault);
  scaler.ScaleControls(model, in.measure);

  // Spacing is stretched by window width over design width, so at the design width it stays
  // unchanged.
  model.list.spaceBetweenImages = ClampUnits(
      model.list.spaceBetweenImages * (static_cast<double>(model.windowWidth) / kDesignWidth));
  SetListSize(model, in.measure);
  if (!model.list.customList) ColourListLabels(model);
  SetNoCaptionsOn(model, in.autoPathOn, r.pathCycles);
  if (model.pictures.background.empty()) model.backgroundColour = r.scheme.BackgroundColor;

  // makeVis runs before the font is set, so a hidden Path element leaves its caption empty.
  makeVis(model);
  model.path.font.size = model.path.rect.height / 25.0;
  model.UnitsPerPixel = UnitsPerPixelFor(model.windowWidth, xres);
  LoadElements(model);
  return r;
}

}  // namespace tv
