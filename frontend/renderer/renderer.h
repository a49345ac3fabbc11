// The drawing engine: turns the screen model into frames with OpenGL.
//
// Every frame is first described as a list of drawing operations built from the model (cheap),
// and only drawn and presented when that list differs from the last frame's or something on the
// screen moves by itself (a scrolling or animated backdrop, an overlay sequence, an animated
// logo). A still screen therefore costs next to nothing at any frame rate, while every change of
// the model still shows at the next frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/presentation/form_view.h"
#include "frontend/renderer/cabinet.h"
#include "frontend/renderer/render_state.h"
#include "frontend/renderer/texture_cache.h"
#include "platform/gl_canvas.h"

namespace tv {

// One drawing operation of a frame.
struct DrawOp {
  // kVideo: the preview video's picture in the snapshot's quad (rect), drawn by DrawVideo.
  // kModel: the 3D cabinet (file: its mesh file, text: the face pictures, blend: the choice count).
  // kAndFill: every pixel of rect ANDed with colour (a see-through tint).
  enum Kind : uint8_t {
    kClear,
    kFill,
    kQuad,
    kText,
    kBlend,
    kVideo,
    kModel,
    kAndFill
  } kind = kClear;
  int blend = 0;                         // kBlend, kModel; kFill: the blend mode of the fill
  std::string file;                      // kQuad: picture file
  TextureRequest request;                // kQuad: how it is loaded
  PixelRect rect;                        // kFill, kQuad, kText
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // kQuad source rectangle
  Argb colour = 0xffffffff;              // kClear (rgb), kFill, kQuad, kText
  std::string text;                      // kText
  TextStyle style;                       // kText
  int align = 0;                         // kText: 0 left, 1 right, 2 centre
  bool vcentre = true;                   // kText
  bool wrap = false;                     // kText
  bool operator==(const DrawOp& o) const;
};

class Renderer {
 public:
  explicit Renderer(RenderInput input);
  ~Renderer();

  // Device creation on the current GL context: width x height pixels. Loads the skin's own
  // pictures. False when the GL program cannot be made.
  bool Create(int width, int height);
  void Release();
  bool Created() const { return created_; }
  // The per-game textures (artwork, list slots) are dropped; skin pictures stay.
  void ReleaseGameTextures();

  // Describes the frame the model asks for.
  std::vector<DrawOp> BuildFrame();
  // Draws one frame when it differs from the last one drawn (or force is set); presents it
  // through the present function. Returns true when a frame was drawn.
  bool RenderFrame(bool force = false);
  // Draws ops as the whole frame (the contents of a window of its own, such as the second
  // display's information window) when they differ from the last frame drawn or force is set, and
  // presents it. Returns true when a frame was drawn.
  bool RenderOps(std::vector<DrawOp> ops, bool force = false);
  // Called after a frame is drawn (the window swaps buffers here).
  std::function<void()> Present;
  // Video pictures: VideoUpdate takes a new picture when one is due (true when the screen must
  // change). DrawVideo draws a preview's picture in the snapshot's quad at the snapshot's place in
  // the element order, so elements, overlay and list drawn later stay over it; DrawVideoOver
  // draws a full-window clip over the finished frame.
  std::function<bool()> VideoUpdate;
  std::function<void(GlCanvas&, PixelRect snapshot, int blend, Argb colour)> DrawVideo;
  std::function<void(GlCanvas&, int width, int height)> DrawVideoOver;
  // The preview video's picture while one plays in the snapshot area (the 3D cabinet's screen
  // shows it); null otherwise.
  std::function<const Texture*()> VideoPicture;
  const Cabinet& Model3D() const { return cabinet_; }
  Cabinet& Model3D() { return cabinet_; }
  // The forms shown over the main screen, bottom to top; each is drawn over the frame so far.
  std::function<std::vector<const FormView*>()> FormLayers;

  // The last frame as RGBA rows (tests, screenshots).
  std::vector<uint8_t> ReadPixels() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Counters for tests and benchmarks.
  long FramesDrawn() const { return frames_drawn_; }
  long FramesSkipped() const { return frames_skipped_; }
  long TexturesLoaded() const { return textures_loaded_; }

 private:
  void ReadFacts();
  void LoadSkinPictures();
  TexturePtr Picture(const std::string& file, const TextureRequest& r);
  TexturePtr TextTexture(const DrawOp& op);
  void Execute(const std::vector<DrawOp>& ops);
  void AddBackdrop(std::vector<DrawOp>& ops);
  void AddOverlay(std::vector<DrawOp>& ops);
  void AddElements(std::vector<DrawOp>& ops);
  void AddList(std::vector<DrawOp>& ops);
  void AddModel(std::vector<DrawOp>& ops);
  void DrawModel(const DrawOp& op);
  int MaxTex() const;
  PixelRect Px(int32_t left, int32_t top, int32_t width, int32_t height) const;

  const ScreenModel& model_;
  RenderFlags& flags_;
  std::function<RenderFacts()> read_facts_;
  RenderFacts facts_;  // read at the start of every frame and device creation
  GlCanvas canvas_;
  Cabinet cabinet_;
  bool created_ = false;
  int width_ = 0, height_ = 0;

  // Pictures by file and request: the skin's own (a skin's frame sequences may be large, and are
  // all needed again and again), everything else (the games' artwork, met without end over a long
  // run), and the rendered captions. With a software GL driver the textures take the program's
  // own memory.
  TextureCache skin_pictures_{256, SIZE_MAX};
  TextureCache pictures_{256, size_t{32} << 20};
  TextureCache texts_{512, size_t{8} << 20};
  bool IsSkinFile(const std::string& file) const;

  // Backdrop and overlay state.
  std::string scroll_mode_;  // "", "rtl" or "ltr"
  float tile_w_ = 0, tile_h_ = 0, tile_x_[2] = {0, 0};
  size_t background_frame_ = 0, overlay_frame_ = 0, logo_frame_ = 0;
  bool animating_ = false;

  std::vector<DrawOp> last_frame_;
  long frames_drawn_ = 0, frames_skipped_ = 0, textures_loaded_ = 0;
};

// How an element's picture is loaded: at most maxTex pixels a side, mipmapped, black keyed out for
// blend mode 4 (the 3D cabinet's faces share these textures).
TextureRequest ElementRequest(int16_t mode, int maxTex, bool filters);

// The name of an image-list entry without artwork: the description cut before its first "("
// when truncate is set (unless that leaves nothing), framed by "*" for a favorite.
std::string ImageSlotName(const std::string& description, bool truncate, bool favorite);

}  // namespace tv
