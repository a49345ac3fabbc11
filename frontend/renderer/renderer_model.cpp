// Element 8 of the frame: the 3D cabinet model (frontend/renderer/cabinet.h) with the marquee's
// and the snapshot's textures, or the preview video's picture, on its faces.
#include "frontend/presentation/effects.h"
#include "frontend/renderer/renderer.h"
#include "shared/paths.h"

namespace tv {

void Renderer::AddModel(std::vector<DrawOp>& ops) {
  const ScreenModel& m = model_;
  if (!facts_.UseModels || !m.element(ElementId::Model3D).visible) return;
  const auto mesh = CabinetModelFile(AppPath(), m.cabinet.model);
  // Models read and their textures scaled are kept in the application folder's cache.
  const std::filesystem::path cache = std::filesystem::path(AppPath()) / "cache" / "models";
  // While the model loads there is nothing to draw; the frame after, its op makes a new frame.
  if (!mesh || !cabinet_.Prepare(*mesh, MaxTex(), cache)) return;
  // A turning model changes every frame; the faces' pictures are in the op so that a new picture
  // shows even on a model that stands still.
  if (facts_.RotationStep != 0) animating_ = true;
  ops.push_back(DrawOp{.kind = DrawOp::kModel,
                       .blend = static_cast<int>(m.cabinet.choices),
                       .file = mesh->string(),
                       .text = m.element(ElementId::Marquee).picture + "\x1f" +
                               m.element(ElementId::SnapShot).picture});
}

void Renderer::DrawModel(const DrawOp& op) {
  const ScreenModel& m = model_;
  auto face = [&](ElementId id) -> TexturePtr {
    const Element& e = m.element(id);
    if (e.picture.empty()) return nullptr;
    return Picture(e.picture,
                   ElementRequest(DrawBlendMode(id, e.effect), MaxTex(), facts_.UseFilters));
  };
  const TexturePtr marquee = face(ElementId::Marquee), snapshot = face(ElementId::SnapShot);
  CabinetFrame f;
  f.mesh = op.file;
  f.choice = m.cabinet.choices;
  f.marquee = marquee.get();
  f.screen = snapshot.get();
  if (const Texture* video = VideoPicture ? VideoPicture() : nullptr) f.screen = video;
  f.rotationStep = facts_.RotationStep;
  f.width = width_;
  f.height = height_;
  cabinet_.Draw(canvas_, f);
}

}  // namespace tv
