/*
 * Describes each frame as a list of DrawOp values built from the screen model and the facts, then
 * carries that list out on the GL canvas. BuildFrame stacks the layers: the backdrop, then the
 * elements in z-order, then the overlay and the list in the order the scheme asks, then the status
 * caption, the light-gun marks and the forms. RenderFrame compares the new list with last_frame_
 * and draws only when it differs, when something animates, when Redraw is set or when a video
 * picture is due. Pictures and captions are loaded during Execute through three caches keyed by
 * file and request. The scroll offsets and frame counters advance each time BuildFrame runs, so a
 * frame that is built but then skipped still moves the animations.
 */
#include "frontend/renderer/renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "frontend/presentation/effects.h"
#include "frontend/renderer/bullet_mark.h"
#include "frontend/renderer/form_layers.h"
#include "platform/fonts.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv {

namespace {
// Opaque and untinted: the overlay picture under an overlay sequence is drawn with it.
constexpr Argb kWhite = 0xffffffff;

bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Every load option counts, so the same file asked for at another size or filtering makes the
// frame differ.
bool SameRequest(const TextureRequest& a, const TextureRequest& b) {
  return a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight && a.exactWidth == b.exactWidth &&
         a.exactHeight == b.exactHeight && a.blackKey == b.blackKey &&
         a.linearFilter == b.linearFilter && a.mipmaps == b.mipmaps;
}

// Two requests for one file get two cache entries; for example, a.png at most 256 a side with
// mipmaps gives "a.png", the separator, then "256x256/0x0m".
std::string RequestKey(const std::string& file, const TextureRequest& r) {
  return file + "\x1f" + std::to_string(r.maxWidth) + "x" + std::to_string(r.maxHeight) + "/" +
         std::to_string(r.exactWidth) + "x" + std::to_string(r.exactHeight) +
         (r.blackKey ? "k" : "") + (r.linearFilter ? "l" : "") + (r.mipmaps ? "m" : "");
}

// The alpha defaults to opaque for scheme colours that carry none.
Argb WindowsColour(int32_t c, int alpha = 255) {
  return VertexColor(c, alpha);
}

// Files of a folder in name order (frame sequences, animated logos).
std::vector<std::filesystem::path> FolderFiles(const std::filesystem::path& folder) {
  // The error-code overloads keep a missing or unreadable folder from throwing; the loop then
  // yields nothing or what it could read.
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

// RenderFrame and RenderOps skip a frame whose list equals the last one, so a field that changes
// the picture but is not compared here would not cause a redraw by itself.
bool DrawOp::operator==(const DrawOp& o) const {
  return kind == o.kind && blend == o.blend && file == o.file && SameRequest(request, o.request) &&
         SameRect(rect, o.rect) && u0 == o.u0 && v0 == o.v0 && u1 == o.u1 && v1 == o.v1 &&
         colour == o.colour && text == o.text && style.family == o.style.family &&
         style.pixelSize == o.style.pixelSize && style.bold == o.style.bold && align == o.align &&
         vcentre == o.vcentre && wrap == o.wrap;
}

// Only the edge cap, the black key, the filter and mipmaps are set; every other field keeps
// TextureRequest's default.
TextureRequest ElementRequest(int16_t mode, int maxTex, bool filters) {
  TextureRequest r;
  r.maxWidth = r.maxHeight = maxTex;
  r.blackKey = mode == 4;
  r.linearFilter = filters;
  r.mipmaps = true;
  return r;
}

// For example, "Racer(v2)" with truncate gives "Racer", and "*Racer*" for a favorite; "(beta)"
// cuts to an empty head, so the whole description stays.
std::string ImageSlotName(const std::string& description, bool truncate, bool favorite) {
  std::string name = description;
  if (truncate) {
    auto cut = name.find('(');
    if (cut != std::string::npos) {
      std::string head = Trim(std::string_view(name).substr(0, cut));
      if (!head.empty()) name = head;
    }
  }
  if (favorite) name = "*" + name + "*";
  return name;
}

// The model and flags are held by reference, so both must outlive the renderer.
Renderer::Renderer(RenderInput input)
    : model_(input.model), flags_(input.flags), read_facts_(std::move(input.facts)) {}

// Without a facts function, facts_ keeps its last value (the defaults at first).
void Renderer::ReadFacts() {
  if (read_facts_) facts_ = read_facts_();
}
Renderer::~Renderer() {
  Release();
}

// After this, created_ is false, so RenderFrame and RenderOps draw nothing until Create succeeds
// again.
void Renderer::Release() {
  skin_pictures_.Clear();
  pictures_.Clear();
  texts_.Clear();
  // With no last frame to match, the first frame after re-creation is never skipped.
  last_frame_.clear();
  cabinet_.Release();
  canvas_.Release();
  created_ = false;
}

void Renderer::ReleaseGameTextures() {
  // The games' artwork goes; the skin's own pictures stay, so that the frame drawn next (a menu
  // opening over the list, the list after a game) does not wait for them to load again.
  pictures_.Clear();
  // The next frame must be drawn even if unchanged, so that the dropped artwork is loaded again.
  last_frame_.clear();
}

bool Renderer::Create(int width, int height) {
  // The size is stored before LoadSkinPictures, which scales the scrolling tile to it.
  width_ = width;
  height_ = height;
  if (!canvas_.Init()) {
    Log("renderer: the OpenGL drawing program could not be made");
    created_ = false;
    return false;
  }
  created_ = true;
  ReadFacts();
  LoadSkinPictures();
  last_frame_.clear();
  return true;
}

int Renderer::MaxTex() const {
  // A texture edge limit of 0 or less would make every picture vanish: take the default.
  return facts_.MaxTexSize > 0 ? facts_.MaxTexSize : 256;
}

// Window units become pixels by dividing by UnitsPerPixel (15 when not positive) and rounding each
// value on its own; at 15, left 1500 and width 4500 give x 100 and w 300.
PixelRect Renderer::Px(int32_t left, int32_t top, int32_t width, int32_t height) const {
  const float u = model_.UnitsPerPixel > 0 ? static_cast<float>(model_.UnitsPerPixel) : 15.f;
  return PixelRect{std::round(left / u), std::round(top / u), std::round(width / u),
                   std::round(height / u)};
}

// Picks the scrolling backdrop, sizes its tile to the screen and restarts every frame sequence; it
// reads width_ and height_, so it must run after they are set.
void Renderer::LoadSkinPictures() {
  const SkinPictures& p = model_.pictures;
  scroll_mode_.clear();
  if (!p.backgroundRtl.empty()) scroll_mode_ = "rtl";
  if (!p.backgroundLtr.empty()) scroll_mode_ = "ltr";  // looked for second, so it wins
  tile_w_ = tile_h_ = 0;
  if (!scroll_mode_.empty()) {
    const auto& file = scroll_mode_ == "ltr" ? p.backgroundLtr : p.backgroundRtl;
    SurfacePtr img = LoadImageRgba(file);
    if (img) {
      float w = static_cast<float>(img->w), h = static_cast<float>(img->h);
      const float sw = static_cast<float>(width_), sh = static_cast<float>(height_);
      // Example: a 150 x 100 tile on a 1600 x 400 screen is scaled to 600 x 400, then repeated
      // round(1600 / 600) = 3 times to 1800 wide; n is at least 1.
      if (w > h) {
        // Landscape tile: as high as the screen, keeping its aspect.
        const float aspect = w / h;
        h = sh;
        w = h * aspect;
        float n = std::max(1.f, std::round(sw / w));
        w *= n;
      } else {
        const float aspect = h / w;
        w = sw;
        h = w * aspect;
        float n = std::max(1.f, std::round(sh / h));
        h *= n;
      }
      tile_w_ = std::max(1.f, std::round(w));
      tile_h_ = std::max(1.f, std::round(h));
      tile_x_[0] = 0;
      // The second tile starts one pixel past the first one's right edge.
      tile_x_[1] = tile_w_ + 1;
    } else {
      // A tile that cannot be loaded turns scrolling off; the frame sequence, if any, is used
      // instead.
      scroll_mode_.clear();
    }
  }
  // Each counter is incremented before use, so with three frames the first frame built shows index
  // 1, then 2, then 0.
  background_frame_ = overlay_frame_ = logo_frame_ = 0;
}

TexturePtr Renderer::Picture(const std::string& file, const TextureRequest& r) {
  // An empty file name gives no texture, and Execute then draws nothing for the op.
  if (file.empty()) return nullptr;
  const std::string key = RequestKey(file, r);
  TextureCache& cache = IsSkinFile(file) ? skin_pictures_ : pictures_;
  if (const TexturePtr* cached = cache.Find(key)) return *cached;
  // Counts each cache miss, whether or not the load succeeds.
  ++textures_loaded_;
  return cache.Add(key, LoadTexture(file, r), r.mipmaps);
}

// A plain prefix test with a '/' after it: skin "/s/skin" matches "/s/skin/bg.png" but neither
// "/s/skin2/bg.png" nor "/s/skin" itself; an empty skin folder matches nothing.
bool Renderer::IsSkinFile(const std::string& file) const {
  const std::string& skin = model_.skinFolder.native();
  return !skin.empty() && file.size() > skin.size() && file.starts_with(skin) &&
         file[skin.size()] == '/';
}

TexturePtr Renderer::TextTexture(const DrawOp& op) {
  // The colour is not in the key, so one texture serves a caption in any colour; the width is in
  // it only for wrapped text, which must be rendered again when its box changes.
  const std::string key =
      op.style.family + "\x1f" + std::to_string(op.style.pixelSize) + (op.style.bold ? "b" : "") +
      "\x1f" + (op.wrap ? std::to_string(static_cast<int>(op.rect.w)) : "") + "\x1f" + op.text;
  if (const TexturePtr* cached = texts_.Find(key)) return *cached;
  SurfacePtr s = RenderTextSurface(op.style, op.text, op.wrap ? static_cast<int>(op.rect.w) : 0);
  return texts_.Add(key, s ? UploadTexture(s.get(), true, false) : nullptr, false);
}

// Pushes the backdrop picture at the window's exact size (or a fill in the scheme's colour), then
// a scrolling pair of tiles or one frame of the backdrop sequence under the background effect.
void Renderer::AddBackdrop(std::vector<DrawOp>& ops) {
  const ScreenModel& m = model_;
  const SkinPictures& p = m.pictures;
  const PixelRect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (!p.background.empty()) {
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = p.background.string();
    op.request.exactWidth = width_;
    op.request.exactHeight = height_;
    op.rect = whole;
    ops.push_back(op);
  } else {
    // No backdrop picture: the window shows the scheme's background colour.
    ops.push_back(
        DrawOp{.kind = DrawOp::kFill, .rect = whole, .colour = WindowsColour(m.backgroundColour)});
  }
  const EffectRecord& fx = m.backgroundEffect;
  const Argb colour = VertexColor(fx.ColorTint, fx.AlphaValue);
  ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = fx.BlendMode});
  if (!scroll_mode_.empty()) {
    // Keeps RenderFrame from skipping frames while the tiles move.
    animating_ = true;
    const float step = 10;
    // Tiles move 10 pixels per built frame; one wholly past the edge jumps to one pixel beyond the
    // other tile.
    if (scroll_mode_ == "rtl") {
      for (float& x : tile_x_) x -= step;
      for (int i = 0; i < 2; ++i)
        if (tile_x_[i] + tile_w_ < 0) tile_x_[i] = tile_x_[1 - i] + tile_w_ + 1;
    } else {
      // Example: width 1600 with 1800-wide tiles at 0 and 1801: after one step they are at 10 and
      // 1811, and 1811 > 1600 sends the second to 10 - 1800 - 1 = -1791.
      for (float& x : tile_x_) x += step;
      for (int i = 0; i < 2; ++i)
        if (tile_x_[i] > width_) tile_x_[i] = tile_x_[1 - i] - tile_w_ - 1;
    }
    const auto& file = scroll_mode_ == "ltr" ? p.backgroundLtr : p.backgroundRtl;
    for (float x : tile_x_) {
      DrawOp op;
      op.kind = DrawOp::kQuad;
      op.file = file.string();
      op.request.exactWidth = static_cast<int>(tile_w_);
      op.request.exactHeight = static_cast<int>(tile_h_);
      op.rect = PixelRect{x, 0, tile_w_, tile_h_};
      op.colour = colour;
      ops.push_back(op);
    }
  } else if (!p.backgroundFrames.empty()) {
    // One frame still advances the counter (modulo 1), but it never marks the screen as animating.
    if (p.backgroundFrames.size() > 1) animating_ = true;
    background_frame_ = (background_frame_ + 1) % p.backgroundFrames.size();
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = p.backgroundFrames[background_frame_].string();
    op.request.maxWidth = op.request.maxHeight = MaxTex();
    op.rect = whole;
    op.colour = colour;
    ops.push_back(op);
  }
}

// With a sequence, the overlay picture is drawn first in blend mode 1, untinted, and the current
// sequence frame goes over it with the overlay effect; without one, the overlay picture takes the
// effect itself.
void Renderer::AddOverlay(std::vector<DrawOp>& ops) {
  const ScreenModel& m = model_;
  const SkinPictures& p = m.pictures;
  const PixelRect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  const EffectRecord& fx = m.overlayEffect;
  auto overlay_picture = [&](Argb colour) {
    if (p.overlay.empty()) return;
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = p.overlay.string();
    op.request.exactWidth = width_;
    op.request.exactHeight = height_;
    op.rect = whole;
    op.colour = colour;
    ops.push_back(op);
  };
  if (!p.overlayFrames.empty()) {
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
    overlay_picture(kWhite);
    if (p.overlayFrames.size() > 1) animating_ = true;
    overlay_frame_ = (overlay_frame_ + 1) % p.overlayFrames.size();
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = fx.BlendMode});
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = p.overlayFrames[overlay_frame_].string();
    op.request.maxWidth = op.request.maxHeight = MaxTex();
    op.rect = whole;
    op.colour = VertexColor(fx.ColorTint, fx.AlphaValue);
    ops.push_back(op);
  } else if (!p.overlay.empty()) {
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = fx.BlendMode});
    overlay_picture(VertexColor(fx.ColorTint, fx.AlphaValue));
  }
}

void Renderer::AddElements(std::vector<DrawOp>& ops) {
  const ScreenModel& m = model_;
  const int max_tex = MaxTex();
  for (int id : m.zorder) {
    // Ids outside the element table are ignored; the 3D model is handed to AddModel before any
    // visibility test.
    if (id < 0 || id >= kElementCount) continue;
    if (id == static_cast<int>(ElementId::Model3D)) {
      AddModel(ops);
      continue;
    }
    const Element& e = m.elements[id];
    if (!e.visible) continue;
    const EffectRecord& fx = e.effect;
    const int16_t mode = DrawBlendMode(static_cast<ElementId>(id), fx);
    std::string file = e.picture;
    if (id == static_cast<int>(ElementId::Logo)) {
      // Generated logo: the directory's name when it has no logo of its own.
      const std::string& caption = facts_.ListCaption;
      // A logo counts as default when it is empty or is default.png in a folder named logos, both
      // compared without regard to case.
      bool default_logo = file.empty();
      if (!file.empty()) {
        std::filesystem::path fp(file);
        default_logo = EqualsNoCase(fp.filename().string(), "default.png") &&
                       EqualsNoCase(fp.parent_path().filename().string(), "logos");
      }
      if (facts_.LogoGeneration && default_logo && !caption.empty()) {
        DrawOp t;
        t.kind = DrawOp::kText;
        t.text = caption;
        t.style = TextStyle{m.scheme.FontName, PointsToPixels(m.scheme.FontSize), false};
        t.rect = Px(e.image.left, e.image.top, e.image.width, e.image.height);
        // An image rectangle with no area falls back to the element's box.
        if (t.rect.w <= 0 || t.rect.h <= 0)
          t.rect = Px(e.box.left, e.box.top, e.box.width, e.box.height);
        t.align = 2;
        t.wrap = true;
        t.colour = VertexColor(m.scheme.HighlightColor, fx.AlphaValue);
        ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
        ops.push_back(t);
        continue;
      }
      std::error_code ec;
      // A logo folder is a frame sequence: one file per built frame, in name order; an empty
      // folder draws nothing.
      if (!file.empty() && std::filesystem::is_directory(file, ec)) {
        auto frames = FolderFiles(file);
        if (frames.empty()) continue;
        if (frames.size() > 1) animating_ = true;
        logo_frame_ = (logo_frame_ + 1) % frames.size();
        file = frames[logo_frame_].string();
      }
    }
    const Rect& r = (e.image.width > 0 && e.image.height > 0) ? e.image : e.box;
    // A preview video shows in the snapshot's quad, over the snapshot until its first picture.
    const bool video = DrawVideo && id == static_cast<int>(ElementId::SnapShot);
    // Once the video has a picture it takes the snapshot's place: a see-through snapshot effect
    // must not show the still picture under the moving one.
    const bool playing = video && VideoPicture && VideoPicture();
    // With no picture, or while the video already shows, only the video op is pushed (for the
    // snapshot alone); otherwise the picture goes first and the video op after it, in the same
    // rectangle and colour.
    if (file.empty() || playing) {
      if (video)
        ops.push_back(DrawOp{.kind = DrawOp::kVideo,
                             .blend = mode,
                             .rect = Px(r.left, r.top, r.width, r.height),
                             .colour = VertexColor(fx.ColorTint, fx.AlphaValue)});
      continue;
    }
    DrawOp b{.kind = DrawOp::kBlend, .blend = mode};
    ops.push_back(b);
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = file;
    op.request = ElementRequest(mode, max_tex, facts_.UseFilters);
    op.rect = Px(r.left, r.top, r.width, r.height);
    op.colour = VertexColor(fx.ColorTint, fx.AlphaValue);
    ops.push_back(op);
    if (video)
      ops.push_back(
          DrawOp{.kind = DrawOp::kVideo, .blend = mode, .rect = op.rect, .colour = op.colour});
  }
}

void Renderer::AddList(std::vector<DrawOp>& ops) {
  const ScreenModel& m = model_;
  const ListView& list = m.list;
  if (list.slots.empty()) return;
  // Example: 5 slots with centreSlot 2 give the order 0, 1, 3, 4, 2, so the highlighted slot is
  // drawn last, on top; a centreSlot of 7 is clamped to 4.
  const int centre = std::clamp<int>(list.centreSlot, 0, static_cast<int>(list.slots.size()) - 1);
  // Every slot above the highlighted one, every one below it, then the highlighted one.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(list.slots.size()); ++i)
    if (i != centre) order.push_back(i);
  order.push_back(centre);
  const bool text_list = list.layout == ListLayout::Text || list.layout == ListLayout::CustomText;
  const bool custom =
      list.layout == ListLayout::CustomText || list.layout == ListLayout::CustomImage;

  if (text_list) {
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
    for (int i : order) {
      const ListSlot& s = list.slots[i];
      const Label& l = s.label;
      if (!l.visible || l.caption.empty()) continue;
      DrawOp t;
      t.kind = DrawOp::kText;
      t.text = l.caption;
      t.style = TextStyle{l.font.name, PointsToPixels(l.font.size), l.font.bold};
      t.rect = Px(l.rect.left, l.rect.top, l.rect.width, l.rect.height);
      t.align = static_cast<int>(l.alignment);
      if (custom) {
        // Custom slots take the label colour only when highlighted, the slot effect's tint
        // otherwise, and always the effect's alpha.
        t.colour = VertexColor(i == centre ? l.colour : s.effect.ColorTint, s.effect.AlphaValue);
        // A custom slot's font follows the slot's height.
        t.style.pixelSize = std::max(1, static_cast<int>(t.rect.h * 0.7f));
      } else {
        t.colour = VertexColor(l.colour, m.scheme.HighlightedFontAlpha);
      }
      ops.push_back(t);
    }
  } else {
    const int max_tex = MaxTex();
    const std::string not_found = m.pictures.notFound.string();
    for (int i : order) {
      const ListSlot& s = list.slots[i];
      // "?!?" marks a slot with no artwork: no picture is drawn, only the name; the skin's
      // not-found picture is drawn and gets the name over it.
      const bool name_instead =
          s.picture == "?!?" || (!not_found.empty() && s.picture == not_found);
      if (!s.picture.empty() && s.picture != "?!?" && s.imageVisible) {
        const EffectRecord& fx = custom ? s.effect : list.effect;
        ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = fx.BlendMode});
        DrawOp op;
        op.kind = DrawOp::kQuad;
        op.file = s.picture;
        op.request.maxWidth = op.request.maxHeight = max_tex;
        op.request.blackKey = fx.BlendMode == 4;
        op.request.linearFilter = facts_.UseFilters;
        op.request.mipmaps = true;
        const Rect& r = (s.image.width > 0 && s.image.height > 0) ? s.image : s.box;
        op.rect = Px(r.left, r.top, r.width, r.height);
        op.colour = VertexColor(fx.ColorTint, fx.AlphaValue);
        ops.push_back(op);
      }
      if (name_instead) {
        // The label's caption wins; otherwise the description is used, with text2 "F" marking a
        // favorite.
        const std::string caption =
            !s.label.caption.empty() ? s.label.caption
                                     : ImageSlotName(s.text1, facts_.TruncateNames, s.text2 == "F");
        if (caption.empty()) continue;
        // The text area: the slot's box moved by the offsets and sized by the width and height
        // factors of the skin.
        const double fw = list.textWidth > 0 ? list.textWidth : 1;
        const double fh = list.textHeight > 0 ? list.textHeight : 1;
        DrawOp t;
        t.kind = DrawOp::kText;
        t.text = caption;
        // Every name uses the first slot's font and alignment, never bold.
        const Label& l0 = list.slots[0].label;
        t.style = TextStyle{l0.font.name, PointsToPixels(l0.font.size), false};
        t.rect =
            Px(s.box.left + list.textXOffset, s.box.top + list.textYOffset,
               static_cast<int32_t>(s.box.width * fw), static_cast<int32_t>(s.box.height * fh));
        t.align = static_cast<int>(l0.alignment);
        t.wrap = true;
        t.colour = VertexColor(i == centre ? s.label.colour : m.scheme.FontColor,
                               m.scheme.HighlightedFontAlpha);
        ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
        ops.push_back(t);
      }
    }
  }

  // Path caption.
  const Label& path = m.path;
  if (path.visible && !path.caption.empty()) {
    DrawOp t;
    t.kind = DrawOp::kText;
    t.text = path.caption;
    // The font size is split among the path's parts, at least one.
    t.style =
        TextStyle{path.font.name, PointsToPixels(path.font.size / std::max(m.pathParts, 1)), false};
    t.rect = Px(path.rect.left, path.rect.top, path.rect.width, path.rect.height);
    t.align = static_cast<int>(m.pathAlignment);
    t.wrap = true;
    t.colour = VertexColor(m.scheme.HighlightColor, m.scheme.FontAlpha);
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
    ops.push_back(t);
  }

  // Highlight picture over the highlighted line or image slot.
  const Highlight& h = m.highlight;
  if (!h.picture.empty() && h.visible) {
    // Slots are known to be non-empty here, since the method returned early otherwise.
    const ListSlot& s = list.slots[centre];
    const Rect& r = text_list ? s.label.rect : s.box;
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = h.picture.string();
    // The highlight is loaded at exactly 128 x 128, filtered, then stretched over the label (text
    // list) or the slot box (image list).
    op.request.exactWidth = op.request.exactHeight = 128;
    op.request.linearFilter = true;
    op.rect = Px(r.left, r.top, r.width, r.height);
    op.colour = VertexColor(h.colour, 255);
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
    ops.push_back(op);
  }
}

std::vector<DrawOp> Renderer::BuildFrame() {
  std::vector<DrawOp> ops;
  // Cleared here and set again by any layer that moves by itself during this build.
  animating_ = false;
  ReadFacts();
  const RenderFlags& f = flags_;
  // Covered, the frame is only a black clear: no layer is built and no animation advances.
  if (facts_.CoverVisible) {
    // The black cover hides everything until the main window is ready.
    ops.push_back(DrawOp{.kind = DrawOp::kClear, .colour = 0xff000000});
    return ops;
  }
  ops.push_back(DrawOp{.kind = DrawOp::kClear, .colour = 0xff000050});
  // Blank frames hold the clear alone, before any layer could start a load.
  if (f.BlankFrames) return ops;
  AddBackdrop(ops);
  // While restarting, no element is drawn, the 3D model included; the backdrop, overlay and list
  // still are.
  if (!f.Restarting) AddElements(ops);
  const bool overlay_in_front = model_.scheme.InFrontOfList != 0;
  if (!overlay_in_front) AddOverlay(ops);
  AddList(ops);
  if (overlay_in_front) AddOverlay(ops);

  const Label& st = model_.status;
  if (!st.caption.empty()) {
    DrawOp t;
    t.kind = DrawOp::kText;
    t.text = st.caption;
    t.style = TextStyle{model_.scheme.FontName, PointsToPixels(st.font.size), false};
    t.rect = Px(st.rect.left, st.rect.top, st.rect.width, st.rect.height);
    t.align = 2;
    t.wrap = true;
    t.colour = VertexColor(model_.scheme.HighlightColor, model_.scheme.FontAlpha);
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = 1});
    ops.push_back(t);
  }

  const auto& bullet = model_.bullet;
  if (facts_.Lightgun && bullet.placed)
    AddBulletMark(ops,
                  Px(bullet.rect.left, bullet.rect.top, bullet.rect.width, bullet.rect.height));
  // The gun cursor, 30 x 30 pixels centred on the aim.
  const auto& aim = model_.gunCursor;
  if (facts_.Lightgun && aim.shown)
    AddBulletMark(
        ops, PixelRect{static_cast<float>(aim.x - 15), static_cast<float>(aim.y - 15), 30, 30});
  // Forms go last, each over everything built before it.
  if (FormLayers)
    for (const FormView* view : FormLayers()) AddFormOps(ops, *view, model_.UnitsPerPixel);
  return ops;
}

void Renderer::Execute(const std::vector<DrawOp>& ops) {
  canvas_.Begin(width_, height_);
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::kClear:
        // Only the red, green and blue bytes are used; alpha is ignored.
        canvas_.Clear((op.colour >> 16) & 255, (op.colour >> 8) & 255, op.colour & 255);
        break;
      case DrawOp::kBlend:
        canvas_.SetBlendMode(op.blend);
        break;
      case DrawOp::kAndFill:
        canvas_.AndRect(op.rect, op.colour);
        break;
      case DrawOp::kFill: {
        // The fill's own blend mode is used for it alone; the mode before is restored for the ops
        // that follow.
        const int before = canvas_.BlendMode();
        canvas_.SetBlendMode(op.blend);
        canvas_.FillRect(op.rect, op.colour);
        canvas_.SetBlendMode(before);
        break;
      }
      case DrawOp::kVideo:
        // With the snapshot's blend mode, alpha and tint, as its picture would be drawn.
        if (DrawVideo) DrawVideo(canvas_, op.rect, op.blend, op.colour);
        break;
      case DrawOp::kModel:
        DrawModel(op);
        break;
      case DrawOp::kQuad:
        if (TexturePtr t = Picture(op.file, op.request))
          canvas_.DrawQuadUv(*t, op.rect, op.u0, op.v0, op.u1, op.v1, op.colour);
        break;
      case DrawOp::kText: {
        TexturePtr t = TextTexture(op);
        if (!t || op.rect.w <= 0 || op.rect.h <= 0) break;
        // Text is drawn at the texture's own size, placed in its box by align and vcentre.
        PixelRect r{op.rect.x, op.rect.y, static_cast<float>(t->Width()),
                    static_cast<float>(t->Height())};
        if (op.align == 1) r.x = op.rect.x + op.rect.w - r.w;
        if (op.align == 2) r.x = op.rect.x + std::floor((op.rect.w - r.w) / 2);
        if (op.vcentre) r.y = op.rect.y + std::floor((op.rect.h - r.h) / 2);
        // Text stays inside its label, as a label clips its caption.
        glEnable(GL_SCISSOR_TEST);
        // GL counts scissor rows from the bottom, so y is flipped: with height 600, a box at y 100
        // and 50 high clips from row 450.
        glScissor(static_cast<int>(op.rect.x), height_ - static_cast<int>(op.rect.y + op.rect.h),
                  static_cast<int>(op.rect.w), static_cast<int>(op.rect.h));
        const int before = canvas_.BlendMode();
        // Text always blends in mode 1; the mode before is restored afterwards.
        if (before != 1) canvas_.SetBlendMode(1);
        canvas_.DrawQuad(*t, r, op.colour);
        if (before != 1) canvas_.SetBlendMode(before);
        glDisable(GL_SCISSOR_TEST);
        break;
      }
    }
  }
}

bool Renderer::RenderFrame(bool force) {
  if (!created_) return false;
  // Each cache is told a new frame starts before any op can ask it for a texture.
  skin_pictures_.BeginFrame();
  pictures_.BeginFrame();
  texts_.BeginFrame();
  std::vector<DrawOp> ops = BuildFrame();
  // A due video picture forces the frame even when the op list is unchanged.
  if (VideoUpdate && VideoUpdate()) force = true;
  if (!force && !animating_ && !flags_.Redraw && ops == last_frame_) {
    ++frames_skipped_;
    return false;
  }
  Execute(ops);
  // The full-window clip goes over the finished frame and before presenting.
  if (DrawVideoOver) DrawVideoOver(canvas_, width_, height_);
  last_frame_ = std::move(ops);
  // Redraw is cleared only when a frame is actually drawn, so a request made while frames are
  // skipped is never lost.
  flags_.Redraw = false;
  ++frames_drawn_;
  if (Present) Present();
  return true;
}

// Unlike RenderFrame, this ignores animation, Redraw and video and leaves Redraw set; it shares
// last_frame_ with RenderFrame, so the next RenderFrame compares against these ops.
bool Renderer::RenderOps(std::vector<DrawOp> ops, bool force) {
  if (!created_) return false;
  skin_pictures_.BeginFrame();
  pictures_.BeginFrame();
  texts_.BeginFrame();
  if (!force && ops == last_frame_) {
    ++frames_skipped_;
    return false;
  }
  Execute(ops);
  last_frame_ = std::move(ops);
  ++frames_drawn_;
  if (Present) Present();
  return true;
}

std::vector<uint8_t> Renderer::ReadPixels() const {
  return canvas_.ReadPixels(width_, height_);
}

}  // namespace tv
