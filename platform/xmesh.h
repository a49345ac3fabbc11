// DirectX .x meshes (text, binary and compressed forms, read through Assimp) as plain data for the
// 3D cabinet: every mesh of the file joined into one, its triangles grouped into one subset per
// material, in material order.
//
// Coordinates stay those of the file: left-handed, as a DirectX application sees them (Assimp
// turns .x data right-handed while importing; the loader turns it back), triangles in the file's
// winding, texture v as the file writes it (0 at the picture's top row). Frame transforms of the
// file are applied to the vertices. Meshes without normals get flat normals. Texture names are
// kept exactly as the file writes them (a modeller's full path included). No GL here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct XVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
};

struct XMaterial {
  std::array<float, 4> diffuse{1, 1, 1, 1};  // red, green, blue, alpha (0..1)
  std::array<float, 3> specular{0, 0, 0};
  std::array<float, 3> emissive{0, 0, 0};
  float power = 0;      // specular exponent
  std::string texture;  // texture file name as written in the file; "" for none
};

struct XSubset {
  XMaterial material;
  uint32_t first = 0;  // first index of the subset's triangles in XMesh::indices
  uint32_t count = 0;  // number of indices (three per triangle)
};

struct XMesh {
  std::vector<XVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, subset by subset
  std::vector<XSubset> subsets;   // one per material, in the file's material order
  size_t Triangles() const { return indices.size() / 3; }
};

// Loads a .x file. Nothing (with a reason in *error when given) when the file is missing,
// unreadable or damaged.
std::optional<XMesh> LoadXMesh(const std::filesystem::path& file, std::string* error = nullptr);
// The same from bytes in memory (the fuzz target reads damaged files this way).
std::optional<XMesh> ReadXMesh(const void* data, size_t size, std::string* error = nullptr);

// A mesh as plain bytes (for the file cache of platform/file_cache.h) and back. Decoding gives
// nothing for bytes that are not such a mesh: triangles that name missing vertices, subsets that
// do not follow each other through all the indices.
std::string EncodeXMesh(const XMesh& mesh);
std::optional<XMesh> DecodeXMesh(std::string_view bytes);

}  // namespace tv
