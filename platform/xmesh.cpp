#include "platform/xmesh.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace tv {

namespace {

// Cabinet models are a few megabytes at most; anything far larger is not one.
constexpr uintmax_t kMaxFileBytes = 256u << 20;

constexpr unsigned kImportSteps =
    aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_ValidateDataStructure;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

XMaterial ReadMaterial(const aiMaterial& m) {
  XMaterial out;
  aiColor4D d;
  if (m.Get(AI_MATKEY_COLOR_DIFFUSE, d) == AI_SUCCESS) out.diffuse = {d.r, d.g, d.b, d.a};
  aiColor3D c;
  if (m.Get(AI_MATKEY_COLOR_SPECULAR, c) == AI_SUCCESS) out.specular = {c.r, c.g, c.b};
  if (m.Get(AI_MATKEY_COLOR_EMISSIVE, c) == AI_SUCCESS) out.emissive = {c.r, c.g, c.b};
  float power = 0;
  if (m.Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS && std::isfinite(power)) out.power = power;
  // A .x material has one texture; Assimp files it by a guess from its name (a name ending in
  // "_normal" becomes a normal map), so take the diffuse one, else whichever it holds.
  aiString name;
  if (m.GetTexture(aiTextureType_DIFFUSE, 0, &name) == AI_SUCCESS) {
    out.texture = name.C_Str();
  } else {
    for (int t = aiTextureType_NONE + 1; t <= aiTextureType_UNKNOWN; ++t) {
      if (m.GetTextureCount(static_cast<aiTextureType>(t)) > 0 &&
          m.GetTexture(static_cast<aiTextureType>(t), 0, &name) == AI_SUCCESS) {
        out.texture = name.C_Str();
        break;
      }
    }
  }
  return out;
}

// Every mesh reference of the node tree with the transform of its node.
struct Placed {
  const aiMesh* mesh;
  aiMatrix4x4 transform;
};

std::vector<Placed> PlaceMeshes(const aiScene& scene) {
  std::vector<Placed> out;
  if (!scene.mRootNode) return out;
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> stack{
      {scene.mRootNode, scene.mRootNode->mTransformation}};
  while (!stack.empty()) {
    auto [node, transform] = stack.back();
    stack.pop_back();
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const unsigned m = node->mMeshes[i];
      if (m < scene.mNumMeshes && scene.mMeshes[m]) out.push_back({scene.mMeshes[m], transform});
    }
    // Children in reverse so that they come off the stack in the file's order.
    for (unsigned i = node->mNumChildren; i-- > 0;) {
      const aiNode* child = node->mChildren[i];
      if (child) stack.push_back({child, transform * child->mTransformation});
    }
  }
  return out;
}

// Appends one placed mesh's triangles, turned back into the file's left-handed coordinates.
bool AppendMesh(const Placed& p, XMesh& out, std::string* error) {
  const aiMesh& mesh = *p.mesh;
  if (out.vertices.size() + mesh.mNumVertices > std::numeric_limits<uint32_t>::max()) {
    SetError(error, "too many vertices");
    return false;
  }
  const auto base = static_cast<uint32_t>(out.vertices.size());
  aiMatrix3x3 normals(p.transform);
  if (std::abs(normals.Determinant()) > 1e-12f) normals.Inverse().Transpose();
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    const aiVector3D pos = p.transform * mesh.mVertices[i];
    aiVector3D n = mesh.mNormals ? normals * mesh.mNormals[i] : aiVector3D(0, 1, 0);
    if (n.SquareLength() > 0) n.Normalize();
    const aiVector3D uv = mesh.mTextureCoords[0] ? mesh.mTextureCoords[0][i] : aiVector3D(0, 1, 0);
    // Assimp made the data right-handed by negating z and v; undo both.
    out.vertices.push_back({pos.x, pos.y, -pos.z, n.x, n.y, -n.z, uv.x, 1.0f - uv.y});
  }
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3) continue;  // points and lines are not drawn
    const unsigned a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
    if (a >= mesh.mNumVertices || b >= mesh.mNumVertices || c >= mesh.mNumVertices) {
      SetError(error, "a face names a vertex the mesh does not have");
      return false;
    }
    // The negated z reversed the winding as well; the file's order comes back with it.
    out.indices.insert(out.indices.end(), {base + a, base + c, base + b});
  }
  return true;
}

std::optional<XMesh> FromScene(const aiScene* scene, const char* importError, std::string* error) {
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    SetError(error, importError && *importError ? importError : "not a mesh file");
    return std::nullopt;
  }
  XMesh out;
  const std::vector<Placed> placed = PlaceMeshes(*scene);
  for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
    XSubset subset;
    if (scene->mMaterials[m]) subset.material = ReadMaterial(*scene->mMaterials[m]);
    subset.first = static_cast<uint32_t>(out.indices.size());
    for (const Placed& p : placed)
      if (p.mesh->mMaterialIndex == m && !AppendMesh(p, out, error)) return std::nullopt;
    subset.count = static_cast<uint32_t>(out.indices.size()) - subset.first;
    out.subsets.push_back(std::move(subset));
  }
  if (out.indices.empty()) {
    SetError(error, "the file holds no triangles");
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<XMesh> LoadXMesh(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    SetError(error, "cannot read the file");
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    SetError(error, "the file is too large for a model");
    return std::nullopt;
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), kImportSteps);
  return FromScene(scene, importer.GetErrorString(), error);
}

std::optional<XMesh> ReadXMesh(const void* data, size_t size, std::string* error) {
  if (size == 0 || size > kMaxFileBytes) {
    SetError(error, "no model data");
    return std::nullopt;
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(data, size, kImportSteps, "x");
  return FromScene(scene, importer.GetErrorString(), error);
}

}  // namespace tv
