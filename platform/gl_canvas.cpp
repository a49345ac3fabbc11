/*
 * Turns SDL surfaces in ABGR8888 into GL textures and draws 2D quads with one shader program and
 * one four-vertex buffer. Images can be loaded, scaled, colour-keyed and uploaded in one call, and
 * text can be rendered to surfaces for upload. Init must run with a GL context current. Begin must
 * then run each frame to set the viewport, program, buffers and blend mode before any draw.
 * Release deletes the GL objects only while a context is current, so destroying a canvas after its
 * context is gone does not call GL.
 */
#include "platform/gl_canvas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/fonts.h"
#include "platform/gl_program.h"
#include "platform/image.h"
#include "shared/log.h"

namespace tv {

namespace {
// GL objects can only be deleted while a context is current; without one they went with it.
bool HaveContext() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace

Texture::~Texture() {
  if (id_ && HaveContext()) {
    GLuint id = id_;
    glDeleteTextures(1, &id);
  }
}

namespace {
void TexImage(SDL_Surface* s, int level) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Giving the row length in pixels as pitch / 4 lets surfaces with padded rows upload correctly.
  // On a little-endian machine, ABGR8888 is stored as R, G, B, A bytes, which matches GL_RGBA with
  // unsigned bytes.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
  SDL_LockSurface(s);
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, s->w, s->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, s->pixels);
  SDL_UnlockSurface(s);
  // The row length is reset so that later uploads from other code are not read with this surface's
  // pitch.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// A new texture, bound, with s as its level 0; 0 when the GL gives none.
GLuint NewTexture(SDL_Surface* s) {
  GLuint id = 0;
  glGenTextures(1, &id);
  if (!id) return 0;
  glBindTexture(GL_TEXTURE_2D, id);
  TexImage(s, 0);
  return id;
}

// Filters and edge clamping of the bound texture id, which now belongs to the result.
TexturePtr OwnTexture(GLuint id, SDL_Surface* s, GLint min, GLint mag) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return std::make_shared<Texture>(id, s->w, s->h);
}
}  // namespace

TexturePtr UploadMipmappedTexture(SDL_Surface* s, const std::vector<SurfacePtr>& mips) {
  // Every level is checked before any GL call, so a bad mip level leaves no texture half built.
  if (!s || s->format->format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
  for (const SurfacePtr& m : mips)
    if (!m || m->format->format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
  const GLuint id = NewTexture(s);
  if (!id) return nullptr;
  for (size_t i = 0; i < mips.size(); ++i) TexImage(mips[i].get(), static_cast<int>(i + 1));
  // MAX_LEVEL stops sampling at the last supplied level. For example, two mips allow levels 0 to
  // 2, so missing smaller levels cannot make the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mips.size()));
  // Without mips, the minifying filter is plain linear, since a mipmapping filter on a single
  // level would leave the texture incomplete.
  return OwnTexture(id, s, mips.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
}

TexturePtr UploadTexture(SDL_Surface* s, bool linear, bool mipmaps) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
  const GLuint id = NewTexture(s);
  if (!id) return nullptr;
  // The levels are made on the CPU: Mesa's software renderer compiles a drawing program for
  // glGenerateMipmap on first use, which held the first picture back by a third of a second.
  if (mipmaps) {
    const std::vector<SurfacePtr> chain = MipChain(s);
    for (size_t i = 0; i < chain.size(); ++i) TexImage(chain[i].get(), static_cast<int>(i + 1));
    // glGenerateMipmap is used only when the CPU chain came back empty for a picture larger than 1
    // x 1. A 1 x 1 picture needs no further levels.
    if (chain.empty() && (s->w > 1 || s->h > 1)) glGenerateMipmap(GL_TEXTURE_2D);
  }
  GLint mag = linear ? GL_LINEAR : GL_NEAREST;
  // Linear with mipmaps gives trilinear filtering, and nearest with mipmaps gives the nearest
  // level and texel. Without mipmaps, minifying uses the same filter as magnifying.
  GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  return OwnTexture(id, s, min, mag);
}

TexturePtr LoadTexture(const std::filesystem::path& file, const TextureRequest& r) {
  SurfacePtr img = LoadImageRgba(file);
  if (!img) return nullptr;
  int w = img->w, h = img->h;
  // An exact size, when both sides are given, wins over the maximums. Otherwise each axis is
  // clamped on its own, without keeping the aspect ratio: 800 x 600 with a maxWidth of 256 becomes
  // 256 x 600.
  if (r.exactWidth > 0 && r.exactHeight > 0) {
    w = r.exactWidth;
    h = r.exactHeight;
  } else {
    if (r.maxWidth > 0 && w > r.maxWidth) w = r.maxWidth;
    if (r.maxHeight > 0 && h > r.maxHeight) h = r.maxHeight;
  }
  if (w != img->w || h != img->h) {
    SurfacePtr scaled = ScaleSurface(img.get(), w, h);
    // If scaling fails, the picture is kept at its loaded size.
    if (scaled) img = std::move(scaled);
  }
  // The colour key runs after scaling, so it acts on the pixels that are actually uploaded.
  if (r.blackKey) ApplyBlackColourKey(img.get());
  return UploadTexture(img.get(), r.linearFilter, r.mipmaps);
}

namespace {
// Positions are in pixels with y pointing down. The shader maps x = 0 to -1 and x = screen.x to 1,
// and y = 0 to the top (+1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
uniform vec2 screen;
out vec2 v_uv;
void main() {
  v_uv = uv;
  gl_Position = vec4(pos.x / screen.x * 2.0 - 1.0, 1.0 - pos.y / screen.y * 2.0, 0.0, 1.0);
}
)";
// Colour = texture x vertex colour. Alpha comes from the texture, except in the vertex-alpha mode.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D tex;
uniform vec4 colour;
uniform int vertexAlpha;
uniform int solid;
out vec4 frag;
void main() {
  vec4 t = solid != 0 ? vec4(1.0) : texture(tex, v_uv);
  float a = vertexAlpha != 0 ? colour.a : t.a * (solid != 0 ? colour.a : 1.0);
  frag = vec4(t.rgb * colour.rgb, a);
}
)";

}  // namespace

GlCanvas::~GlCanvas() {
  Release();
}

void GlCanvas::Release() {
  white_.reset();
  if (HaveContext()) {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
  }
  // Zeroing the ids even without a context lets a later Init build everything afresh, since Init
  // checks only program_.
  vbo_ = vao_ = program_ = 0;
}

bool GlCanvas::Init() {
  // Init can be called again safely; once the program exists, nothing is rebuilt.
  if (program_) return true;
  program_ = LinkProgram(kVertex, kFragment, "2D");
  if (!program_) return false;
  loc_screen_ = glGetUniformLocation(program_, "screen");
  loc_vertex_alpha_ = glGetUniformLocation(program_, "vertexAlpha");
  loc_solid_ = glGetUniformLocation(program_, "solid");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The buffer holds 16 floats: four vertices, each with x, y, u and v.
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // Attribute 1, the texture coordinate, starts 8 bytes into each 16-byte vertex.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glUseProgram(program_);
  // The sampler reads unit 0, which is the unit DrawQuadUv activates before binding its texture.
  glUniform1i(glGetUniformLocation(program_, "tex"), 0);
  return true;
}

void GlCanvas::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The program, vertex array and buffer are bound here because every draw below writes and draws
  // through them without binding them.
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glUniform2f(loc_screen_, static_cast<float>(width), static_cast<float>(height));
  // Each frame starts in blend mode 0.
  blend_ = -1;
  SetBlendMode(0);
}

void GlCanvas::Clear(uint8_t r, uint8_t g, uint8_t b) {
  glClearColor(r / 255.f, g / 255.f, b / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlCanvas::SetBlendMode(int mode) {
  switch (mode) {
    case kBlendNone:
      glDisable(GL_BLEND);
      break;
    case kBlendAlpha:
    case kBlendAlphaKeyed:
    case kBlendVertexAlpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kBlendColour:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
      break;
    default:
      // An unknown mode leaves the GL blend state, blend_ and the vertex-alpha uniform unchanged.
      return;  // the previous state stays in force
  }
  blend_ = mode;
  glUniform1i(loc_vertex_alpha_, mode == kBlendVertexAlpha ? 1 : 0);
}

void GlCanvas::DrawQuad(const Texture& t, PixelRect r, Argb c) {
  DrawQuadUv(t, r, 0, 0, 1, 1, c);
}

void GlCanvas::DrawQuadUv(const Texture& t, PixelRect r, float u0, float v0, float u1, float v1,
                          Argb c) {
  // Draws are skipped before Init and for empty rectangles.
  if (!program_ || r.w <= 0 || r.h <= 0) return;
  // Top-left, top-right, bottom-left, bottom-right: one strip of two triangles.
  const float v[16] = {r.x, r.y,       u0, v0, r.x + r.w, r.y,       u1, v0,
                       r.x, r.y + r.h, u0, v1, r.x + r.w, r.y + r.h, u1, v1};
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.Id());
  // Argb is unpacked into the uniform's components. For example, 0x80FF0000 gives red 1, green 0,
  // blue 0 and alpha about 0.5.
  glUniform4f(glGetUniformLocation(program_, "colour"), ((c >> 16) & 255) / 255.f,
              ((c >> 8) & 255) / 255.f, (c & 255) / 255.f, ((c >> 24) & 255) / 255.f);
  glUniform1i(loc_solid_, 0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlCanvas::FillRect(PixelRect r, Argb c) {
  if (!program_ || r.w <= 0 || r.h <= 0) return;
  const float v[16] = {r.x, r.y,       0, 0, r.x + r.w, r.y,       1, 0,
                       r.x, r.y + r.h, 0, 1, r.x + r.w, r.y + r.h, 1, 1};
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
  glUniform4f(glGetUniformLocation(program_, "colour"), ((c >> 16) & 255) / 255.f,
              ((c >> 8) & 255) / 255.f, (c & 255) / 255.f, ((c >> 24) & 255) / 255.f);
  // In solid mode the shader uses white instead of a texel, so no texture is bound and the texture
  // coordinates go unused.
  glUniform1i(loc_solid_, 1);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlCanvas::AndRect(PixelRect r, Argb c) {
  // A logic operation replaces blending while it is on.
  glEnable(GL_COLOR_LOGIC_OP);
  glLogicOp(GL_AND);
  // Alpha is forced opaque. The colour is ANDed into the framebuffer bitwise: 0x00FF00 keeps only
  // the green channel.
  FillRect(r, c | 0xff000000);
  // The logic operation is turned off again so that later draws blend normally.
  glDisable(GL_COLOR_LOGIC_OP);
}

std::vector<uint8_t> GlCanvas::ReadPixels(int width, int height) const {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  // An alignment of 1 packs rows at exactly width * 4 bytes, which the row copy below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows run bottom up.
  std::vector<uint8_t> out(px.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // Output row y comes from GL row height - 1 - y, so the result runs top down.
  for (int y = 0; y < height; ++y)
    std::copy(px.begin() + (height - 1 - y) * row, px.begin() + (height - y) * row,
              out.begin() + y * row);
  return out;
}

SurfacePtr RenderTextSurface(const TextStyle& style, std::string_view text, int wrap_width) {
  if (text.empty()) return nullptr;
  TTF_Font* font = OpenFont(style.family, style.pixelSize, style.bold);
  if (!font) return nullptr;
  if (const size_t limit = wrap_width > 0 ? kMaxTextBytes : kMaxLineBytes; text.size() > limit) {
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    text = text.substr(0, cut);
  }
  const std::string s(text);
  const SDL_Color white{255, 255, 255, 255};
  // Text is rendered in white, so the quad colour multiplied in the shader tints it.
  SDL_Surface* raw = wrap_width > 0
                         ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, wrap_width)
                         : TTF_RenderUTF8_Blended(font, s.c_str(), white);
  if (!raw) return nullptr;
  // The SDL_ttf surface is freed once the converted copy has been made. A failed conversion
  // returns null.
  SurfacePtr owned(raw);
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0));
}

int TextLineHeight(const TextStyle& style) {
  TTF_Font* font = OpenFont(style.family, style.pixelSize, style.bold);
  // The font's line skip is the height of one line of text, and it is 0 when no face can be
  // opened.
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace tv
