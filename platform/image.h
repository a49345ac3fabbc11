// Pictures from files (PNG, JPEG, GIF, BMP through SDL2_image) as 32-bit RGBA surfaces.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

namespace tv {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture in RGBA byte order (SDL_PIXELFORMAT_ABGR8888), or null when the file is missing,
// truncated or not a picture.
SurfacePtr LoadImageRgba(const std::filesystem::path& file);

// A copy scaled (bilinear) to width x height; null on failure.
SurfacePtr ScaleSurface(SDL_Surface* src, int width, int height);

// Makes every opaque black pixel fully transparent (the colour key of blend mode 4).
void ApplyBlackColourKey(SDL_Surface* rgba);

}  // namespace tv
