#include "platform/image.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/image_info.h"
#include "shared/log.h"

namespace tv {

SurfacePtr LoadImageRgba(const std::filesystem::path& file) {
  static bool inited = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)inited;
  // The size its header claims decides before any decoding: a picture beyond any texture would
  // cost gigabytes and end the program for want of memory.
  if (auto size = ReadImageSize(file);
      size && (size->width > kMaxImageSide || size->height > kMaxImageSide ||
               int64_t{size->width} * size->height > kMaxImagePixels)) {
    Log("picture refused, " + std::to_string(size->width) + " x " + std::to_string(size->height) +
        " pixels is too large: " + file.string());
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  SurfacePtr owned(raw);
  if (raw->w <= 0 || raw->h <= 0) return nullptr;
  if (raw->format->format == SDL_PIXELFORMAT_ABGR8888) return owned;  // RGBA PNGs come this way
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  return SurfacePtr(rgba);
}

SurfacePtr ScaleSurface(SDL_Surface* src, int width, int height) {
  if (!src || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!dst) return nullptr;
  SurfacePtr out(dst);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0 &&
      SDL_BlitScaled(src, nullptr, dst, nullptr) != 0)
    return nullptr;
  return out;
}

std::vector<SurfacePtr> MipChain(SDL_Surface* rgba) {
  std::vector<SurfacePtr> levels;
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_ABGR8888) return levels;
  SDL_Surface* above = rgba;
  SDL_LockSurface(rgba);
  while (above->w > 1 || above->h > 1) {
    const int w = std::max(1, above->w / 2), h = std::max(1, above->h / 2);
    SDL_Surface* level = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!level) {
      levels.clear();
      break;
    }
    levels.emplace_back(level);
    // An odd edge leaves its last row or column out, as the halved size does.
    const int dx = above->w > 1 ? 1 : 0, dy = above->h > 1 ? 1 : 0;
    for (int y = 0; y < h; ++y) {
      const auto* r0 = static_cast<const uint8_t*>(above->pixels) + (2 * y) * above->pitch;
      const auto* r1 = r0 + dy * above->pitch;
      auto* out = static_cast<uint8_t*>(level->pixels) + y * level->pitch;
      for (int x = 0; x < w; ++x) {
        const int a = 8 * x, b = a + 4 * dx;
        for (int c = 0; c < 4; ++c)
          out[4 * x + c] =
              static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
      }
    }
    above = level;
  }
  SDL_UnlockSurface(rgba);
  return levels;
}

std::string EncodeRgba(SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_ABGR8888) return "";
  const int32_t size[2] = {rgba->w, rgba->h};
  std::string out(reinterpret_cast<const char*>(size), sizeof size);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  out.reserve(out.size() + row * rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    out.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, row);
  return out;
}

SurfacePtr DecodeRgba(std::string_view bytes) {
  int32_t size[2];
  if (bytes.size() < sizeof size) return nullptr;
  std::memcpy(size, bytes.data(), sizeof size);
  bytes.remove_prefix(sizeof size);
  const int w = size[0], h = size[1];
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
      bytes.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!s) return nullptr;
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, bytes.data() + y * row, row);
  return s;
}

void ApplyBlackColourKey(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ABGR8888) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t* p = row + x * 4;
      if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) p[3] = 0;
    }
  }
  SDL_UnlockSurface(s);
}

}  // namespace tv
