/*
 * Keeps one GL texture holding the video channel's latest picture. Update pulls a due frame from
 * the engine and Upload copies it in, creating the texture when the frame size changes and
 * overwriting it otherwise. Draw, DrawFullWindow, DrawPreview and DrawClip only read the texture,
 * and the engine's VideoFullWindow decides which of the last two draws.
 */
#include "frontend/media/video_quad.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace tv {

// While the channel is hidden but still loaded the texture is kept, so the last picture is there
// again if the video shows.
bool VideoQuad::Update(MediaEngine& engine) {
  if (!engine.VideoVisible()) {
    // A stopped channel leaves nothing to draw; a new video must not flash the old picture.
    if (!engine.Loaded(MediaChannel::kVideo)) Release();
    return false;
  }
  // No frame due: the texture keeps its last picture and the renderer is told nothing changed.
  if (!engine.TakeVideoFrameIfDue(frame_)) return false;
  return Upload(frame_);
}

bool VideoQuad::Upload(const media::VideoFrame& frame) {
  // The buffer must hold at least width * height * 4 bytes, e.g. 320 x 240 needs 307200; a shorter
  // frame is refused rather than read past its end.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() < size_t(frame.width) * size_t(frame.height) * 4)
    return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  // Rows are read as tightly packed RGBA: 4 bytes per pixel keeps every row 4-byte aligned, and a
  // row length of 0 means the frame's width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // A new texture only when the size changes; same-size frames overwrite the existing storage with
  // glTexSubImage2D.
  if (!texture_ || texture_->Width() != frame.width || texture_->Height() != frame.height) {
    texture_.reset();
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, frame.rgba.data());
    texture_ = std::make_unique<Texture>(id, frame.width, frame.height);
    return true;
  }
  glBindTexture(GL_TEXTURE_2D, texture_->Id());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  frame.rgba.data());
  return true;
}

void VideoQuad::Draw(GlCanvas& canvas, PixelRect rect, int blend, Argb colour) const {
  if (!texture_ || rect.w <= 0 || rect.h <= 0) return;
  // The caller's blend mode is restored afterwards, so the rest of the frame draws as before.
  const int before = canvas.BlendMode();
  canvas.SetBlendMode(blend);
  canvas.DrawQuad(*texture_, rect, colour);
  canvas.SetBlendMode(before);
}

void VideoQuad::DrawFullWindow(GlCanvas& canvas, int width, int height) const {
  if (width <= 0 || height <= 0) return;
  const int blend = canvas.BlendMode();
  canvas.SetBlendMode(kBlendNone);
  // The black fill is drawn with no blending, so nothing from the frame below shows around the
  // picture.
  canvas.FillRect({0, 0, float(width), float(height)}, 0xff000000);
  canvas.SetBlendMode(blend);
  if (!texture_) return;
  // Worked: a 1920 x 1080 window with a 640 x 480 video gives scale min(3, 2.25) = 2.25, a 1440 x
  // 1080 picture placed 240 pixels from the left.
  const float scale =
      std::min(float(width) / float(texture_->Width()), float(height) / float(texture_->Height()));
  const float w = texture_->Width() * scale;
  const float h = texture_->Height() * scale;
  Draw(canvas, {(width - w) / 2, (height - h) / 2, w, h});
}

void VideoQuad::DrawPreview(const MediaEngine& engine, GlCanvas& canvas, PixelRect snapshot,
                            int blend, Argb colour) const {
  // For a visible video exactly one of DrawPreview and DrawClip draws, chosen by VideoFullWindow.
  if (engine.VideoVisible() && !engine.VideoFullWindow()) Draw(canvas, snapshot, blend, colour);
}

void VideoQuad::DrawClip(const MediaEngine& engine, GlCanvas& canvas, int width, int height) const {
  if (engine.VideoVisible() && engine.VideoFullWindow()) DrawFullWindow(canvas, width, height);
}

const Texture* VideoQuad::PreviewPicture(const MediaEngine& engine) const {
  return engine.VideoVisible() && !engine.VideoFullWindow() ? texture_.get() : nullptr;
}

void VideoQuad::Release() {
  texture_.reset();
}

}  // namespace tv
