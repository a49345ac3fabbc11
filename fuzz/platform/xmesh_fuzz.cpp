// The .x mesh reader on arbitrary bytes (text, binary or neither): it must never crash, and a mesh
// it accepts must hold together: every index names a vertex, subsets cover the indices in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/xmesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto mesh = tv::ReadXMesh(data, size);
  if (!mesh) return 0;
  if (mesh->indices.size() % 3 != 0) std::abort();
  for (uint32_t i : mesh->indices)
    if (i >= mesh->vertices.size()) std::abort();
  uint32_t next = 0;
  for (const tv::XSubset& s : mesh->subsets) {
    if (s.first != next) std::abort();
    next += s.count;
  }
  if (next != mesh->indices.size()) std::abort();
  return 0;
}
