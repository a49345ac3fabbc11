// The plain-bytes form of XMesh (declared in platform/xmesh.h): counts, then the vertices and
// indices as they lie in memory, then each subset's material and range.
#include <cstring>
#include <type_traits>

#include "platform/xmesh.h"

namespace tv {

namespace {

static_assert(std::is_trivially_copyable_v<XVertex> && sizeof(XVertex) == 8 * sizeof(float));

template <typename T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool Get(std::string_view& in, T& v) {
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}

}  // namespace

std::string EncodeXMesh(const XMesh& mesh) {
  std::string out;
  Put(out, static_cast<uint32_t>(mesh.vertices.size()));
  Put(out, static_cast<uint32_t>(mesh.indices.size()));
  Put(out, static_cast<uint32_t>(mesh.subsets.size()));
  out.append(reinterpret_cast<const char*>(mesh.vertices.data()),
             mesh.vertices.size() * sizeof(XVertex));
  out.append(reinterpret_cast<const char*>(mesh.indices.data()),
             mesh.indices.size() * sizeof(uint32_t));
  for (const XSubset& s : mesh.subsets) {
    Put(out, s.material.diffuse);
    Put(out, s.material.specular);
    Put(out, s.material.emissive);
    Put(out, s.material.power);
    Put(out, s.first);
    Put(out, s.count);
    Put(out, static_cast<uint32_t>(s.material.texture.size()));
    out += s.material.texture;
  }
  return out;
}

std::optional<XMesh> DecodeXMesh(std::string_view in) {
  uint32_t nv = 0, ni = 0, ns = 0;
  if (!Get(in, nv) || !Get(in, ni) || !Get(in, ns) || ni % 3 != 0) return std::nullopt;
  const uint64_t arrays = uint64_t{nv} * sizeof(XVertex) + uint64_t{ni} * sizeof(uint32_t);
  if (in.size() < arrays) return std::nullopt;
  XMesh mesh;
  // An empty array has no storage to copy to (memcpy must not be given a null pointer).
  mesh.vertices.resize(nv);
  if (nv) std::memcpy(mesh.vertices.data(), in.data(), nv * sizeof(XVertex));
  in.remove_prefix(nv * sizeof(XVertex));
  mesh.indices.resize(ni);
  if (ni) std::memcpy(mesh.indices.data(), in.data(), ni * sizeof(uint32_t));
  in.remove_prefix(ni * sizeof(uint32_t));
  for (uint32_t index : mesh.indices)
    if (index >= nv) return std::nullopt;
  // Every subset takes at least 56 bytes: a count past what is left is not a mesh.
  if (ns > in.size() / 56) return std::nullopt;
  uint32_t next = 0;
  for (uint32_t i = 0; i < ns; ++i) {
    XSubset s;
    uint32_t nameBytes = 0;
    if (!Get(in, s.material.diffuse) || !Get(in, s.material.specular) ||
        !Get(in, s.material.emissive) || !Get(in, s.material.power) || !Get(in, s.first) ||
        !Get(in, s.count) || !Get(in, nameBytes) || in.size() < nameBytes)
      return std::nullopt;
    // Subsets follow each other through the indices, whole triangles each, as a read gives them.
    if (s.first != next || s.count % 3 != 0 || s.count > ni - next) return std::nullopt;
    next += s.count;
    s.material.texture.assign(in.substr(0, nameBytes));
    in.remove_prefix(nameBytes);
    mesh.subsets.push_back(std::move(s));
  }
  if (!in.empty() || next != ni || mesh.indices.empty()) return std::nullopt;
  return mesh;
}

}  // namespace tv
