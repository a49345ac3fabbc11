/*
 * Maps model names to mesh files and takes one cabinet model through its load, upload and drawing.
 * Prepare starts a background read through the loader when the file changes, and on later calls
 * takes the result and uploads it. Draw draws only the file that Prepare loaded. broken_ keeps a
 * failed file from being read again or drawn until another file is asked for. Release and
 * ReleaseTextures cancel the read and empty loaded_, so the next Prepare starts again.
 */
#include "frontend/renderer/cabinet.h"

#include "frontend/renderer/cabinet_scene.h"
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
  // Any "." or ".." part rejects the name, and relative_path has already dropped a root, so the
  // result stays below models.
  for (const auto& part : rel)
    if (part == ".." || part == ".") return std::nullopt;
  const fs::path models = appFolder / "models";
  // A separator or an .x extension marks a file name. For example, "cab" gives models/cab/cab.x,
  // while "cab\cab.x" is used as it is.
  const bool isFile =
      n.find_first_of("\\/") != std::string::npos || EqualsNoCase(rel.extension().string(), ".x");
  if (isFile) return models / rel;
  return models / rel / (rel.filename().string() + ".x");
}

void Cabinet::Release() {
  loader_->Cancel();
  mesh_.Release();
  pass_.Release();
  loaded_.clear();
  loading_ = false;
  broken_ = false;
}

void Cabinet::ReleaseTextures() {
  // A failed model keeps loaded_ and broken_, so the next Prepare of the same file does not read
  // it again.
  if (broken_) return;
  loader_->Cancel();
  mesh_.Release();
  loaded_.clear();
  loading_ = false;
}

void Cabinet::SetReader(CabinetLoader::Reader reader) {
  Release();
  loader_ = std::make_unique<CabinetLoader>(std::move(reader));
}

bool Cabinet::Prepare(const fs::path& mesh, int maxTexSize, const fs::path& cacheFolder) {
  if (mesh.empty()) return false;
  // loaded_ is set even when the read later fails, so a failed file is started once, not on every
  // frame.
  if (mesh != loaded_) {
    ++loads_tried_;
    loaded_ = mesh;
    broken_ = false;
    loading_ = true;
    mesh_.Release();  // the last game's model is not shown for this one
    loader_->Start(CabinetRequest{mesh, maxTexSize, cacheFolder});
  }
  if (loading_) {
    // Nothing is taken while the read runs, or when a later Start or Cancel has dropped this
    // read's result.
    std::optional<CabinetModelData> model = loader_->Take();
    if (!model) return false;
    loading_ = false;
    Finish(*model);
  }
  return !broken_ && mesh_.Loaded();
}

void Cabinet::Finish(CabinetModelData& model) {
  angle_ = kCabinetStartAngle;
  if (!model.mesh) {
    broken_ = true;
    Log("3D model " + loaded_.string() + " not loaded: " + model.error);
    return;
  }
  if (!mesh_.Upload(model)) {
    broken_ = true;
    Log("3D model " + loaded_.string() + ": it could not be given to the GPU");
    return;
  }
  if (!model.error.empty()) Log("3D model " + loaded_.string() + ": " + model.error);
}

void Cabinet::Draw(GlCanvas& canvas, const CabinetFrame& f) {
  if (f.mesh.empty()) return;
  // A new choice turns the model back to the start angle even when its file is unchanged.
  if (f.choice != choice_) {
    choice_ = f.choice;
    angle_ = kCabinetStartAngle;
  }
  const fs::path& file = f.mesh;
  if (file != loaded_ || loading_ || broken_ || !mesh_.Loaded()) return;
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
  // With n = 5, subsets 4 (marquee), 3 (screen), 2, 1 and 0 are drawn, then subset 2 again.
  for (int i = n - 1; i >= 0; --i) {
    const Texture* texture = subsets[i].texture.get();
    if (i == n - 1 && f.marquee) texture = f.marquee;
    if (i == n - 2 && f.screen) texture = f.screen;
    pass_.DrawSubset(mesh_, i, world, texture);
  }
  if (n >= 3) pass_.DrawSubset(mesh_, n - 3, world, subsets[n - 3].texture.get());
  std::string error;
  // A failed pass sets broken_, so this model is skipped until Prepare is given a different file.
  if (!pass_.End(canvas, f.width, f.height, &error)) {
    broken_ = true;
    Log("3D model " + file.string() + ": drawing failed (" + error +
        "); it is left out until another model is chosen");
  }
}

}  // namespace tv
