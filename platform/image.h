// Pictures from files (PNG, JPEG, GIF, BMP through SDL2_image) as 32-bit RGBA surfaces.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The largest picture loaded: no side beyond the largest texture, and 64 M pixels (256 MB as RGBA).
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{8192} * 8192;

// The picture in RGBA byte order (SDL_PIXELFORMAT_ABGR8888), or null when the file is missing,
// truncated or not a picture, or when its header claims more than the sizes above (then the
// refusal is logged and nothing is decoded).
SurfacePtr LoadImageRgba(const std::filesystem::path& file);

// A copy scaled (bilinear) to width x height; null on failure.
SurfacePtr ScaleSurface(SDL_Surface* src, int width, int height);

// The mip chain below an RGBA picture: each level half the one before (rounded down, at least 1)
// down to 1 x 1, each pixel the mean of the 2 x 2 pixels above it. Empty for a 1 x 1 picture or
// on failure. Made on the CPU so that a texture's upload needs no mipmap generation by the GL.
std::vector<SurfacePtr> MipChain(SDL_Surface* rgba);

// An RGBA picture as plain bytes (width, height, rows; for the file cache of platform/file_cache.h)
// and back. Decoding gives null for bytes that are not such a picture.
std::string EncodeRgba(SDL_Surface* rgba);
SurfacePtr DecodeRgba(std::string_view bytes);

// Makes every opaque black pixel fully transparent (the colour key of blend mode 4).
void ApplyBlackColourKey(SDL_Surface* rgba);

}  // namespace tv
