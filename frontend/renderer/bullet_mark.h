// The light-gun bullet mark in a frame: the application's "default images/bullet.png" drawn in the
// mark's rectangle while a shot has placed it.
#pragma once

#include <vector>

#include "frontend/renderer/renderer.h"

namespace tv {

// Appends the mark's drawing (texture-alpha blending, white vertices) at rect, in pixels.
void AddBulletMark(std::vector<DrawOp>& ops, const PixelRect& rect);

}  // namespace tv
