// The renderer's cache of textures (pictures by file and request, rendered captions by text),
// bounded by count and by bytes: with a software GL driver every texture lives in the program's
// own memory, so large artwork met over a long run must not pile up. The least recently used go
// first; a texture used since the frame began is never dropped, so one frame that needs more than
// the bound still draws without loading anything twice.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/gl_canvas.h"

namespace tv {

class TextureCache {
 public:
  TextureCache(size_t max_count, size_t max_bytes) : max_count_(max_count), max_bytes_(max_bytes) {}

  // The cached texture for key (it may be null: a failed load is remembered too), marked as used
  // now; nullptr when key is not cached.
  const TexturePtr* Find(const std::string& key);
  // Adds a texture (null for a failed load), then drops the least recently used beyond the bounds.
  // Returns the texture.
  TexturePtr Add(const std::string& key, TexturePtr texture, bool mipmaps);

  // Textures used from now on belong to the frame being drawn.
  void BeginFrame() { frame_start_ = use_counter_ + 1; }
  void Clear();

  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    TexturePtr texture;
    size_t bytes = 0;
    long last_used = 0;
  };
  void Trim();

  size_t max_count_, max_bytes_;
  std::unordered_map<std::string, Entry> entries_;
  size_t bytes_ = 0;
  long use_counter_ = 0;
  long frame_start_ = 1;
};

}  // namespace tv
