/*
 * Appends a blend op and then a 30 x 30 textured quad of the bullet picture. The order puts the
 * blending in force before the quad is drawn.
 */
#include "frontend/renderer/bullet_mark.h"

#include <filesystem>

#include "shared/paths.h"

namespace tv {

void AddBulletMark(std::vector<DrawOp>& ops, const PixelRect& rect) {
  DrawOp op;
  op.kind = DrawOp::kQuad;
  op.file = (std::filesystem::path(AppPath()) / "default images" / "bullet.png").string();
  // The file's real spelling on disk is used when found; otherwise the built path stands.
  if (auto found = FindFileNoCase(op.file)) op.file = found->string();
  op.request.exactWidth = op.request.exactHeight = 30;
  op.rect = rect;
  DrawOp blend;
  blend.kind = DrawOp::kBlend;
  blend.blend = 1;
  ops.push_back(blend);
  ops.push_back(op);
}

}  // namespace tv
