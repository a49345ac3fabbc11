#include "frontend/renderer/cabinet.h"

#include "frontend/renderer/cabinet_scene.h"
#include "platform/xmesh.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {

std::optional<fs::path> CabinetModelFile(const fs::path& appFolder, const std::string& name) {
  const std::string n = Trim(name);
  if (n.empty()) return std::nullopt;
  const fs::path rel = NativePath(n).relative_path();
  if (rel.empty()) return std::nullopt;
  for (const auto& part : rel)
    if (part == ".." || part == ".") return std::nullopt;
  const fs::path models = appFolder / "models";
  const bool isFile =
      n.find_first_of("\\/") != std::string::npos || EqualsNoCase(rel.extension().string(), ".x");
  if (isFile) return models / rel;
  return models / rel / (rel.filename().string() + ".x");
}

bool Cabinet::Drawable(const fs::path& mesh) const {
  return !mesh.empty() && !(broken_ && mesh == loaded_);
}

void Cabinet::Release() {
  mesh_.Release();
  pass_.Release();
  loaded_.clear();
  broken_ = false;
}

void Cabinet::Load(const fs::path& file, int maxTexSize) {
  ++loads_tried_;
  loaded_ = file;
  broken_ = false;
  angle_ = kCabinetStartAngle;
  mesh_.Release();
  std::string error = "no such file";
  const auto real = FindFileNoCase(file);
  std::optional<XMesh> mesh;
  if (real) mesh = LoadXMesh(*real, &error);
  if (!mesh) {
    broken_ = true;
    Log("3D model " + file.string() + " not loaded: " + error);
    return;
  }
  if (!mesh_.Upload(*mesh, real->parent_path(), maxTexSize, &error)) {
    Log("3D model " + file.string() + ": " + error);
    if (!mesh_.Loaded()) broken_ = true;
  }
}

void Cabinet::Draw(GlCanvas& canvas, const CabinetFrame& f) {
  if (f.mesh.empty()) return;
  if (f.choice != choice_) {
    choice_ = f.choice;
    angle_ = kCabinetStartAngle;
  }
  const fs::path& file = f.mesh;
  if (file != loaded_) Load(file, f.maxTexSize);
  if (broken_ || !mesh_.Loaded()) return;
  if (!pass_.Init()) {
    broken_ = true;
    Log("3D model " + file.string() + ": the 3D drawing program could not be made");
    return;
  }
  angle_ = TurnCabinet(angle_, f.rotationStep);
  const glm::mat4 world = CabinetWorld(angle_);
  const auto& subsets = mesh_.Subsets();
  const int n = static_cast<int>(subsets.size());
  pass_.Begin(canvas, MakeCabinetLights());
  for (int i = n - 1; i >= 0; --i) {
    const Texture* texture = subsets[i].texture.get();
    if (i == n - 1 && f.marquee) texture = f.marquee;
    if (i == n - 2 && f.screen) texture = f.screen;
    pass_.DrawSubset(mesh_, i, world, texture);
  }
  if (n >= 3) pass_.DrawSubset(mesh_, n - 3, world, subsets[n - 3].texture.get());
  std::string error;
  if (!pass_.End(canvas, f.width, f.height, &error)) {
    broken_ = true;
    Log("3D model " + file.string() + ": drawing failed (" + error +
        "); it is left out until another model is chosen");
  }
}

}  // namespace tv
