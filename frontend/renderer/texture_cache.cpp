/*
 * Keeps one entry per key, each stamped with a rising use counter that both Find and Add advance.
 * Add adds the texture's byte estimate to a running total and then calls Trim. Trim evicts the
 * entry with the smallest stamp, found by a linear scan, until both bounds hold or until that
 * oldest entry was stamped at or after frame_start_.
 */
#include "frontend/renderer/texture_cache.h"

#include <algorithm>

namespace tv {

const TexturePtr* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.last_used = ++use_counter_;
  return &it->second.texture;
}

TexturePtr TextureCache::Add(const std::string& key, TexturePtr texture, bool mipmaps) {
  // RGBA, and a third more for the smaller pictures of a mip chain.
  size_t bytes = texture ? size_t(texture->Width()) * size_t(texture->Height()) * 4 : 0;
  // A 256×256 texture is 262144 bytes, and with mipmaps 262144 + 87381 = 349525.
  if (mipmaps) bytes += bytes / 3;
  auto [it, added] = entries_.try_emplace(key);
  // Re-adding a key first takes off the old entry's bytes, so bytes_ stays the sum over the
  // entries.
  if (!added) bytes_ -= it->second.bytes;
  it->second = Entry{texture, bytes, ++use_counter_};
  bytes_ += bytes;
  Trim();
  return texture;
}

void TextureCache::Trim() {
  while (entries_.size() > max_count_ || bytes_ > max_bytes_) {
    auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.second.last_used < b.second.last_used; });
    // Eviction halts here and the cache may stay over its bounds until a later frame.
    if (oldest == entries_.end() || oldest->second.last_used >= frame_start_) return;
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
  }
}

void TextureCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace tv
