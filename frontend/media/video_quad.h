// The video channel's picture on screen: each new frame is uploaded into one GL texture, which is
// drawn into the snapshot's rectangle (preview videos) or over the whole window (full-screen
// clips). No picture files are written on the way.
//
// Per frame the renderer calls Update (uploads only when the player has a new picture due), then
// DrawPreview at the snapshot's place in the element order and DrawClip after everything else. When
// a video ends, its last picture stays in the texture and keeps being drawn until the channel is
// stopped.
#pragma once

#include <memory>

#include "frontend/media/media_engine.h"
#include "platform/gl_canvas.h"
#include "platform/media/media_player.h"

namespace tv {

class VideoQuad {
 public:
  VideoQuad() = default;
  ~VideoQuad() = default;
  VideoQuad(const VideoQuad&) = delete;
  VideoQuad& operator=(const VideoQuad&) = delete;

  // Takes the engine's due frame, if any, and uploads it. True when the picture changed (the
  // renderer then draws a new frame). Needs the renderer's GL context to be current.
  bool Update(MediaEngine& engine);
  // Uploads one frame (creating or resizing the texture). False without a GL context.
  bool Upload(const media::VideoFrame& frame);

  bool HasPicture() const { return texture_ != nullptr; }
  // The time in the video (seconds) of the picture last uploaded by Update.
  double PicturePts() const { return frame_.pts; }
  const Texture* Picture() const { return texture_.get(); }

  // Draws the picture stretched over rect (pixels), opaque unless told otherwise. Nothing before
  // the first picture.
  // blend: the canvas blend mode; colour: the vertex colour (tint and alpha) the picture is drawn
  // with.
  void Draw(GlCanvas& canvas, PixelRect rect, int blend = kBlendNone,
            Argb colour = 0xffffffff) const;
  // Draws the picture over a width x height window: black around it, its shape kept.
  void DrawFullWindow(GlCanvas& canvas, int width, int height) const;
  // What the engine's video channel shows, at its two places in a frame: a preview in the
  // snapshot's quad (drawn at the snapshot's place in the element order), a full-window clip over
  // the finished frame. Each draws nothing when the video is not of its kind or not visible.
  void DrawPreview(const MediaEngine& engine, GlCanvas& canvas, PixelRect snapshot, int blend,
                   Argb colour) const;
  void DrawClip(const MediaEngine& engine, GlCanvas& canvas, int width, int height) const;
  // The picture of a preview playing in the snapshot area (the 3D cabinet's screen shows it);
  // null otherwise.
  const Texture* PreviewPicture(const MediaEngine& engine) const;

  // Drops the texture (device release before a launch, or the video was stopped).
  void Release();

 private:
  std::unique_ptr<Texture> texture_;
  media::VideoFrame frame_;  // receives the engine's frames (its buffer is recycled)
};

}  // namespace tv
