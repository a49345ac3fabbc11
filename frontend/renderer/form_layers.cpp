/*
 * Appends a FormView's drawing, back to front, to ops: the background (a fill, or an AND fill for
 * a tint), then the background picture, the pictures with their frames, the form's frame, the
 * fills and last the labels. Positions are in units, divided by unitsPerPixel and rounded to
 * pixels. The opacity effect gives every part one alpha. kBlend ops set the blend mode for the
 * quads that follow and for the text.
 */
#include "frontend/renderer/form_layers.h"

#include <algorithm>
#include <cmath>

#include "frontend/presentation/effects.h"
#include "platform/fonts.h"

namespace tv {

void AddFormOps(std::vector<DrawOp>& ops, const FormView& view, int32_t unitsPerPixel) {
  // 15 units per pixel is used when the argument is not positive. With it, a left of 1500 gives
  // 100 px and a left of 1507 gives 100.47, which rounds to 100.
  const float u = unitsPerPixel > 0 ? static_cast<float>(unitsPerPixel) : 15.f;
  auto px = [u](const Rect& r) {
    return PixelRect{std::round(r.left / u), std::round(r.top / u), std::round(r.width / u),
                     std::round(r.height / u)};
  };
  const bool tinted = view.effect == FormEffect::kTint;
  // Only the opacity effect lowers alpha; 300 clamps to 255 and -5 clamps to 0.
  const int alpha = view.effect == FormEffect::kOpacity ? std::clamp(view.opacity, 0, 255) : 255;
  // Opaque parts replace what is behind; translucent ones blend by the vertex alpha.
  const int blend = alpha < 255 ? kBlendVertexAlpha : kBlendNone;
  const PixelRect whole = px(view.rect);

  if (tinted) {
    // A tint draws only the AND fill here, with no background colour or picture. Pictures, frames,
    // fills and labels still follow.
    ops.push_back(
        DrawOp{.kind = DrawOp::kAndFill, .rect = whole, .colour = VertexColor(view.tint, 255)});
  } else {
    ops.push_back(DrawOp{.kind = DrawOp::kFill,
                         .blend = alpha < 255 ? kBlendAlpha : kBlendNone,
                         .rect = whole,
                         .colour = VertexColor(view.background, alpha)});
    if (!view.backgroundPicture.empty()) {
      ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = blend});
      DrawOp op;
      op.kind = DrawOp::kQuad;
      op.file = view.backgroundPicture;
      // The picture is requested at the rect's exact pixel size, so it is scaled to fill the form.
      op.request.exactWidth = static_cast<int>(whole.w);
      op.request.exactHeight = static_cast<int>(whole.h);
      op.rect = whole;
      // 16777215 is 0xFFFFFF, every colour channel full, so the quad changes only the alpha.
      op.colour = VertexColor(16777215, alpha);
      ops.push_back(op);
    }
  }
  for (const FormPicture& p : view.pictures) {
    if (!p.visible) continue;
    const PixelRect r = px(p.rect);
    if (p.framed) {
      // The frame is a 2 px fill drawn under the picture: a rect at 10,10 of 50x40 gets a frame at
      // 8,8 of 54x44.
      const float b = 2;
      ops.push_back(DrawOp{.kind = DrawOp::kFill,
                           .blend = alpha < 255 ? kBlendAlpha : kBlendNone,
                           .rect = PixelRect{r.x - b, r.y - b, r.w + 2 * b, r.h + 2 * b},
                           .colour = VertexColor(p.frameColour, alpha)});
    }
    // A framed picture with no file keeps only its frame.
    if (p.file.empty()) continue;
    ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = blend});
    DrawOp op;
    op.kind = DrawOp::kQuad;
    op.file = p.file;
    op.request.exactWidth = static_cast<int>(r.w);
    op.request.exactHeight = static_cast<int>(r.h);
    op.rect = r;
    op.colour = VertexColor(16777215, alpha);
    ops.push_back(op);
  }
  if (view.framed && view.frameWidth > 0) {
    // The width is rounded to pixels but is never under 1: a frameWidth of 7 at 15 units gives
    // 0.47, which rounds to 0 and becomes 1.
    const float b = std::max(1.f, std::round(view.frameWidth / u));
    const Argb c = VertexColor(view.frameColour, alpha);
    const int fb = alpha < 255 ? kBlendAlpha : kBlendNone;
    // The strips are the top, bottom, left and right, and the side strips span the full height
    // over the corners.
    const PixelRect sides[4] = {{whole.x, whole.y, whole.w, b},
                                {whole.x, whole.y + whole.h - b, whole.w, b},
                                {whole.x, whole.y, b, whole.h},
                                {whole.x + whole.w - b, whole.y, b, whole.h}};
    for (const PixelRect& s : sides)
      ops.push_back(DrawOp{.kind = DrawOp::kFill, .blend = fb, .rect = s, .colour = c});
  }
  for (const FormFill& f : view.fills) {
    if (!f.visible) continue;
    ops.push_back(DrawOp{.kind = DrawOp::kFill,
                         .blend = alpha < 255 ? kBlendAlpha : kBlendNone,
                         .rect = px(f.rect),
                         .colour = VertexColor(f.colour, alpha)});
  }
  // Text is always alpha blended, whatever the form's opacity.
  ops.push_back(DrawOp{.kind = DrawOp::kBlend, .blend = kBlendAlpha});
  for (const Label& l : view.labels) {
    if (!l.visible || l.caption.empty()) continue;
    DrawOp t;
    t.kind = DrawOp::kText;
    t.text = l.caption;
    t.style = TextStyle{l.font.name, PointsToPixels(l.font.size), l.font.bold};
    t.rect = px(l.rect);
    t.align = static_cast<int>(l.alignment);
    t.wrap = l.wordWrap;
    // A label is never more opaque than the form: label alpha 200 on a form at 128 gives 128.
    t.colour = VertexColor(l.colour, std::min(l.alpha, alpha));
    ops.push_back(t);
  }
}

}  // namespace tv
