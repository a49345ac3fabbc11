// A cabinet model on the GPU: the .x mesh's vertices and triangles in GL buffers, and per subset
// its material (ambient made equal to diffuse) and its own texture, uploaded from what a
// CabinetLoader read (frontend/renderer/cabinet_loader.h) in one go, so that a model is either
// whole on the GPU or not there. Textures have their mip chains and linear filtering, and repeat
// outside 0..1 as DirectX textures do. Needs the renderer's GL context to be current.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/renderer/cabinet_loader.h"
#include "platform/gl_canvas.h"

namespace tv {

struct CabinetSubset {
  XMaterial material;             // ambient = diffuse
  TexturePtr texture;             // null when it has none or its file is missing
  std::string textureFile;        // the file it was loaded from; "" when none
  unsigned first = 0, count = 0;  // its range of XMesh::indices
};

class CabinetMesh {
 public:
  CabinetMesh() = default;
  ~CabinetMesh();
  CabinetMesh(const CabinetMesh&) = delete;
  CabinetMesh& operator=(const CabinetMesh&) = delete;

  // Uploads the mesh and its textures (a subset whose texture was not read stays untextured).
  // False without a GL context or a mesh.
  bool Upload(const CabinetModelData& model);
  void Release();
  bool Loaded() const { return vao_ != 0; }

  const std::vector<CabinetSubset>& Subsets() const { return subsets_; }
  // Binds the vertex array (the draw calls take subset ranges from it).
  void Bind() const;

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  std::vector<CabinetSubset> subsets_;
};

}  // namespace tv
