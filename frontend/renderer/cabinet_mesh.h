// A cabinet model on the GPU: the .x mesh's vertices and triangles in GL buffers, and per subset
// its material (ambient made equal to diffuse) and its own texture.
//
// Texture names are reduced to the part after their last "\" or "/" (modellers' files carry the
// paths of their own machines) and looked up in the model's folder without regard to case. Each
// texture is scaled to maxTexSize x maxTexSize with a full mip chain and linear filtering, and
// repeats outside 0..1 as DirectX textures do. Needs the renderer's GL context to be current.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gl_canvas.h"
#include "platform/xmesh.h"

namespace tv {

struct CabinetSubset {
  XMaterial material;             // ambient = diffuse
  TexturePtr texture;             // null when it has none or its file is missing
  std::string textureFile;        // the file it was loaded from; "" when none
  unsigned first = 0, count = 0;  // its range of XMesh::indices
};

// The texture file a material names, found in folder: the name after its last "\" or "/", in
// any case. Nothing for an empty name or a file that is not there.
std::optional<std::filesystem::path> FindModelTexture(const std::filesystem::path& folder,
                                                      const std::string& name);

class CabinetMesh {
 public:
  CabinetMesh() = default;
  ~CabinetMesh();
  CabinetMesh(const CabinetMesh&) = delete;
  CabinetMesh& operator=(const CabinetMesh&) = delete;

  // Uploads the mesh and loads its textures from folder. A texture file that exists but cannot
  // be read ends the texture loading there: that subset and the later ones stay untextured, and
  // the result is false (the mesh is still drawn). False too without a GL context.
  bool Upload(const XMesh& mesh, const std::filesystem::path& folder, int maxTexSize,
              std::string* error = nullptr);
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
