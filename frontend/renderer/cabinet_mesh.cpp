/*
 * Puts what a CabinetLoader read onto the GPU: one vertex array with an interleaved vertex buffer
 * and an index buffer, then one GL texture per decoded picture, which subsets share by index.
 * Release clears the subsets and, when a context is current, deletes the buffers; the names are
 * zeroed either way. Upload calls Release first, so uploading again replaces the previous model.
 * Loaded only tests that the vertex array name is non-zero.
 */
#include "frontend/renderer/cabinet_mesh.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstddef>

namespace tv {

CabinetMesh::~CabinetMesh() {
  Release();
}

void CabinetMesh::Release() {
  subsets_.clear();
  // GL calls need a current context, so without one the names are only forgotten, not deleted.
  if (SDL_GL_GetCurrentContext()) {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  vao_ = vbo_ = ebo_ = 0;
}

void CabinetMesh::Bind() const {
  glBindVertexArray(vao_);
}

bool CabinetMesh::Upload(const CabinetModelData& model) {
  Release();
  // Release has already run, so a failed upload leaves nothing loaded and Loaded returns false.
  if (!SDL_GL_GetCurrentContext() || !model.mesh) return false;
  const XMesh& mesh = *model.mesh;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(XVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The element buffer is bound while vao_ is bound, so the vertex array records it and Bind alone
  // is enough for glDrawElements.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  // Locations 0, 1 and 2 match the pos, normal and uv inputs of the vertex shader in
  // cabinet_pass.cpp; the stride of a whole XVertex steps through the interleaved fields.
  const auto stride = static_cast<GLsizei>(sizeof(XVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(XVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(XVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(XVertex, u)));
  glBindVertexArray(0);

  // Each picture once, shared by every subset that names it.
  std::vector<TexturePtr> textures;
  for (const CabinetTexture& t : model.textures) {
    // A picture without pixels, or one whose upload fails, still gets a null entry, so positions
    // here stay aligned with model.textures.
    TexturePtr tex = t.pixels ? UploadMipmappedTexture(t.pixels.get(), t.mips) : nullptr;
    if (tex) {
      glBindTexture(GL_TEXTURE_2D, tex->Id());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    textures.push_back(std::move(tex));
  }
  for (size_t i = 0; i < mesh.subsets.size(); ++i) {
    const XSubset& s = mesh.subsets[i];
    CabinetSubset c;
    c.material = s.material;
    c.first = s.first;
    c.count = s.count;
    // A subsetTexture shorter than the subsets counts as -1. With {0, -1} and three subsets,
    // subset 0 gets texture 0, and subsets 1 and 2 get none and an empty textureFile.
    const int t = i < model.subsetTexture.size() ? model.subsetTexture[i] : -1;
    if (t >= 0 && t < static_cast<int>(textures.size()) && textures[t]) {
      c.texture = textures[t];
      c.textureFile = model.textures[t].file.string();
    }
    subsets_.push_back(std::move(c));
  }
  return true;
}

}  // namespace tv
