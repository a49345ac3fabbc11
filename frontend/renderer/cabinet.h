// Element 8 of the drawing order: the selected game's 3D cabinet, turning, with the game's
// marquee on its last subset and its snapshot (or the preview video's picture) on the one before.
//
// A model is loaded when its file differs from the last one tried, and only then: a file that
// fails to load is not tried again until the model changes. The load runs away from the frame
// (frontend/renderer/cabinet_loader.h): frames go on without the model while it is read, and it
// appears whole, all its textures with it, in the first frame after. Subsets are drawn from the
// last to the first, then subset n - 3 once more. The angle starts at 180 after every model
// choice and every load, and moves by the rotation step each frame drawn. An error while drawing
// is logged once and the model is left out from then on, until the model changes. The GL objects
// belong to the current context: Release before the context goes (the model is then loaded
// again).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontend/renderer/cabinet_loader.h"
#include "frontend/renderer/cabinet_mesh.h"
#include "frontend/renderer/cabinet_pass.h"
#include "platform/gl_canvas.h"

namespace tv {

// The mesh file of a model name: "models/" + name + "/" + name + ".x" in the application
// folder. A name that is itself a file below the models folder (a 3dModels.ini default line such
// as "cab\cab.x") names that file. Nothing for "" or a name that would leave the models folder.
std::optional<std::filesystem::path> CabinetModelFile(const std::filesystem::path& appFolder,
                                                      const std::string& name);

// What one frame gives the model.
struct CabinetFrame {
  std::filesystem::path mesh;        // the model's mesh file; its textures lie beside it
  uint64_t choice = 0;               // model choices so far; a new one turns the model back to 180
  const Texture* marquee = nullptr;  // the marquee element's texture, null when it shows nothing
  const Texture* screen = nullptr;   // the snapshot's texture or the video picture, or null
  int16_t rotationStep = 3;          // degrees per frame
  int width = 0, height = 0;         // the frame in pixels (the 2D state put back afterwards)
};

class Cabinet {
 public:
  Cabinet() : loader_(std::make_unique<CabinetLoader>()) {}

  // Readies the model of mesh (textures maxTexSize x maxTexSize, scaled copies kept in
  // cacheFolder): starts its load when the file differs from the last one tried, and uploads it
  // once it has been read. True when the model can be drawn now; false while it loads and when
  // its load or its drawing failed. Called on the renderer's thread, its context current.
  bool Prepare(const std::filesystem::path& mesh, int maxTexSize,
               const std::filesystem::path& cacheFolder);
  // Draws the model of f, prepared before, at its angle and turns it by one step. Does nothing
  // for any other model.
  void Draw(GlCanvas& canvas, const CabinetFrame& f);
  // Drops the GL objects and forgets the loaded file (device release); a load under way is
  // dropped as well.
  void Release();
  // Before another program takes the screen: the lights go off until the next draw, and the
  // model's mesh and textures are given up (its memory is the game's); the same model loads again
  // at the next frame that shows it. A model that failed stays failed until the choice changes.
  void LightsOff() { pass_.LightsOff(); }
  bool LightsOn() const { return pass_.LightsOn(); }
  void ReleaseTextures();
  // True while a model's mesh and textures are on the GPU.
  bool HoldsModel() const { return mesh_.Loaded(); }

  float Angle() const { return angle_; }
  long LoadsTried() const { return loads_tried_; }
  // The subset draws of the last frame that drew the model.
  const std::vector<SubsetDraw>& LastDraws() const { return pass_.Draws(); }
  // Blocks until the model asked for last has been read (tests and benchmarks; the next Prepare
  // takes it).
  void WaitForLoad() const { loader_->Wait(); }
  // Reads models with reader from now on (tests hold a load back this way).
  void SetReader(CabinetLoader::Reader reader);

 private:
  void Finish(CabinetModelData& model);

  CabinetMesh mesh_;
  CabinetPass pass_;
  std::unique_ptr<CabinetLoader> loader_;
  std::filesystem::path loaded_;  // mesh file of the last load, successful or not
  bool loading_ = false;          // its read is under way
  bool broken_ = false;           // the last load or a draw of that model failed
  uint64_t choice_ = 0;
  float angle_ = 180;
  long loads_tried_ = 0;
};

}  // namespace tv
