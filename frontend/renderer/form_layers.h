// The drawing operations of one form over the frame built so far: its background (colour and
// menu.jpg), pictures, border, solid fills and labels, with its effect. Opacity scales the alpha of
// every part; the tint draws no background but ANDs the frame behind with the tint colour.
#pragma once

#include <vector>

#include "frontend/presentation/form_view.h"
#include "frontend/renderer/renderer.h"

namespace tv {

// unitsPerPixel: window units per pixel of the main window (15 when 0 or less).
void AddFormOps(std::vector<DrawOp>& ops, const FormView& view, int32_t unitsPerPixel);

}  // namespace tv
