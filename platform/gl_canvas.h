// 2D drawing with OpenGL 3.3 core: textured quads in pixel coordinates with the front end's five
// blend modes, and text. Needs a current GL context (platform/window.h).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace tv {

// An uploaded picture.
class Texture {
 public:
  Texture(unsigned id, int width, int height) : id_(id), width_(width), height_(height) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  unsigned Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  unsigned id_;
  int width_, height_;
};
using TexturePtr = std::shared_ptr<Texture>;

// Uploads an RGBA surface (mipmapped when mipmaps is set). Null without a GL context.
TexturePtr UploadTexture(SDL_Surface* rgba, bool linear_filter, bool mipmaps);
// Uploads an RGBA surface with the mip chain made for it (MipChain in platform/image.h): the
// GL generates nothing. Linear filtering between pixels and levels. Null without a GL context.
TexturePtr UploadMipmappedTexture(SDL_Surface* rgba, const std::vector<SurfacePtr>& mips);

// How a texture is read from a file.
struct TextureRequest {
  int maxWidth = 0, maxHeight = 0;      // larger pictures are scaled down to fit (0: no limit)
  int exactWidth = 0, exactHeight = 0;  // when set, the picture is scaled to exactly this size
  bool blackKey = false;                // opaque black becomes transparent (blend mode 4)
  bool linearFilter = true;
  bool mipmaps = false;
};
// Loads and uploads; null when the file is not a readable picture.
TexturePtr LoadTexture(const std::filesystem::path& file, const TextureRequest& request);

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// A 32-bit ARGB colour (alpha in bits 24..31), the vertex colour of every quad.
using Argb = uint32_t;

// Blending: the front end's modes 0..4; any other value keeps the state in force.
enum BlendModeCode : int {
  kBlendNone = 0,
  kBlendAlpha = 1,
  kBlendColour = 2,
  kBlendVertexAlpha = 3,
  kBlendAlphaKeyed = 4
};

class GlCanvas {
 public:
  GlCanvas() = default;
  ~GlCanvas();
  // Compiles the shader and makes the buffers. False without a usable context.
  bool Init();
  bool Ready() const { return program_ != 0; }
  // Deletes the GL objects (while the context is current); Init makes them again.
  void Release();
  // Starts a frame of width x height pixels (origin top left).
  void Begin(int width, int height);
  void Clear(uint8_t r, uint8_t g, uint8_t b);
  // Applies a blend mode; values other than 0..4 change nothing.
  void SetBlendMode(int mode);
  int BlendMode() const { return blend_; }
  // Draws texture over rect, modulated by colour (alpha as the blend mode says).
  void DrawQuad(const Texture& texture, PixelRect rect, Argb colour);
  // Draws texture with its source rectangle (texture coordinates 0..1).
  void DrawQuadUv(const Texture& texture, PixelRect rect, float u0, float v0, float u1, float v1,
                  Argb colour);
  // Fills rect with a solid colour (blend as in force).
  void FillRect(PixelRect rect, Argb colour);
  // Each pixel of rect becomes the bitwise AND of itself and colour (red, green, blue): tinted
  // glass over what is drawn already.
  void AndRect(PixelRect rect, Argb colour);
  // Reads the frame back as RGBA rows, top row first.
  std::vector<uint8_t> ReadPixels(int width, int height) const;

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int loc_screen_ = -1, loc_vertex_alpha_ = -1, loc_solid_ = -1;
  int blend_ = 0;
  int width_ = 0, height_ = 0;
  TexturePtr white_;
};

// Text as a texture: white glyphs with coverage in alpha, drawn modulated by the text colour.
struct TextStyle {
  std::string family = "Arial";
  int pixelSize = 24;
  bool bold = false;
};
// Renders text (UTF-8) in one line, or wrapped at wrap_width pixels when it is > 0 (lines broken
// at blanks; "\n" always breaks). Null for empty text or when no font can be opened. Only the
// first kMaxTextBytes (kMaxLineBytes for one line) are drawn: no screen shows more, one line
// longer would make a texture wider than any GPU takes, and the wrapping of one long word costs
// the square of its length (a 100 KB name held a frame for minutes).
inline constexpr size_t kMaxTextBytes = 4096;
inline constexpr size_t kMaxLineBytes = 512;
SurfacePtr RenderTextSurface(const TextStyle& style, std::string_view text, int wrap_width);
// Height of one line of the style in pixels (0 when no font).
int TextLineHeight(const TextStyle& style);

}  // namespace tv
