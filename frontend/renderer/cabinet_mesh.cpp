#include "frontend/renderer/cabinet_mesh.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstddef>

#include "shared/paths.h"

namespace tv {

std::optional<std::filesystem::path> FindModelTexture(const std::filesystem::path& folder,
                                                      const std::string& name) {
  const size_t cut = name.find_last_of("\\/");
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..") return std::nullopt;
  auto found = FindFileNoCase(folder / file);
  std::error_code ec;
  if (!found || !std::filesystem::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

CabinetMesh::~CabinetMesh() {
  Release();
}

void CabinetMesh::Release() {
  subsets_.clear();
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

bool CabinetMesh::Upload(const XMesh& mesh, const std::filesystem::path& folder, int maxTexSize,
                         std::string* error) {
  Release();
  if (!SDL_GL_GetCurrentContext()) {
    if (error) *error = "no GL context";
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(XVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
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

  TextureRequest request;
  request.exactWidth = request.exactHeight = maxTexSize > 0 ? maxTexSize : 256;
  request.linearFilter = true;
  request.mipmaps = true;
  bool texturesOk = true;
  for (const XSubset& s : mesh.subsets) {
    CabinetSubset c;
    c.material = s.material;
    c.first = s.first;
    c.count = s.count;
    if (texturesOk) {
      if (auto file = FindModelTexture(folder, s.material.texture)) {
        c.texture = LoadTexture(*file, request);
        if (c.texture) {
          glBindTexture(GL_TEXTURE_2D, c.texture->Id());
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
          c.textureFile = file->string();
        } else {
          texturesOk = false;
          if (error) *error = "cannot read the texture " + file->string();
        }
      }
    }
    subsets_.push_back(std::move(c));
  }
  return texturesOk;
}

}  // namespace tv
