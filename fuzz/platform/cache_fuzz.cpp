// The decoders of the file cache's payloads (meshes and pictures) on arbitrary bytes, as a damaged
// cache file would give them: they must never crash, and what they accept must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/image.h"
#include "platform/xmesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto mesh = tv::DecodeXMesh(bytes)) {
    for (uint32_t i : mesh->indices)
      if (i >= mesh->vertices.size()) std::abort();
    uint32_t next = 0;
    for (const tv::XSubset& s : mesh->subsets) {
      if (s.first != next || s.count % 3 != 0) std::abort();
      next += s.count;
    }
    if (next != mesh->indices.size()) std::abort();
  }
  if (tv::SurfacePtr picture = tv::DecodeRgba(bytes)) {
    if (size != 8 + static_cast<size_t>(picture->w) * picture->h * 4) std::abort();
  }
  return 0;
}
