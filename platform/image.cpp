#include "platform/image.h"

#include <SDL2/SDL_image.h>

namespace tv {

SurfacePtr LoadImageRgba(const std::filesystem::path& file) {
  static bool inited = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)inited;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  SurfacePtr owned(raw);
  if (raw->w <= 0 || raw->h <= 0) return nullptr;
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
