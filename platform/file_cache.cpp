/*
 * Keeps derived data for a source file in one cache file per path and variant, and uses it only
 * while the source is unchanged. KeyOfSource records the source's path, byte size and nanosecond
 * modification time with the variant. EncodeCacheEntry lays out magic, key length, key, payload
 * length and payload, with the lengths little-endian. StoreCacheEntry writes those bytes under a
 * name hashed from path and variant. ReadCacheEntry accepts a file only if the magic, the whole
 * key text and the exact payload length all match.
 */
#include "platform/file_cache.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace tv {

namespace {

// Changes whenever the entry layout changes, so that older entries go unused.
constexpr char kMagic[8] = {'T', 'V', 'C', 'A', 'C', '0', '1', '\n'};

// The 64-bit FNV-1a hash: the standard offset basis and prime, with each byte XORed in before the
// multiply.
uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Size and time are left out of the hash, so a changed source maps to the same file and its new
// entry overwrites the old one. Sixteen hex digits plus ".bin" fit easily in the buffer.
fs::path EntryFile(const fs::path& folder, const CacheKey& key) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.bin",
                static_cast<unsigned long long>(Fnv1a(key.source.string() + '\n' + key.variant)));
  return folder / name;
}

void PutU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.append(b, 4);
}

bool GetU32(std::string_view& in, uint32_t& v) {
  if (in.size() < 4) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(in.data());
  // b[3] is widened before the shift by 24, because a promoted int shifted into the sign bit would
  // overflow.
  v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  in.remove_prefix(4);
  return true;
}

}  // namespace

std::optional<CacheKey> KeyOfSource(const fs::path& source, const std::string& variant) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Example: a modification time of 2 s and 7 ns gives 2000000007.
  const long long ns =
      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  CacheKey key;
  key.source = source;
  key.variant = variant;
  key.text = source.string() + '\n' + std::to_string(st.st_size) + ' ' + std::to_string(ns) + '\n' +
             variant;
  return key;
}

bool ReadCacheEntry(const fs::path& cacheFolder, const CacheKey& key, std::string* payload) {
  if (cacheFolder.empty()) return false;
  FileText file;
  if (!file.Open(EntryFile(cacheFolder, key))) return false;
  std::string_view in = file.view();
  if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return false;
  in.remove_prefix(sizeof kMagic);
  uint32_t keyBytes = 0, payloadBytes = 0;
  // Comparing the full key text rejects hash collisions and sources whose size or time has changed
  // since the entry was written.
  if (!GetU32(in, keyBytes) || in.size() < keyBytes || in.substr(0, keyBytes) != key.text)
    return false;
  in.remove_prefix(keyBytes);
  // The payload must fill the rest of the file exactly, so a truncated file or one with extra
  // bytes is refused.
  if (!GetU32(in, payloadBytes) || in.size() != payloadBytes) return false;
  payload->assign(in);
  return true;
}

std::string EncodeCacheEntry(const CacheKey& key, std::string_view payload) {
  // The lengths are stored as 32 bits. An oversized entry comes back empty, and StoreCacheEntry
  // refuses an empty entry.
  if (payload.size() > UINT32_MAX || key.text.size() > UINT32_MAX) return "";
  std::string out(kMagic, sizeof kMagic);
  out.reserve(out.size() + 8 + key.text.size() + payload.size());
  PutU32(out, static_cast<uint32_t>(key.text.size()));
  out += key.text;
  PutU32(out, static_cast<uint32_t>(payload.size()));
  out += payload;
  return out;
}

bool StoreCacheEntry(const fs::path& cacheFolder, const CacheKey& key, std::string_view entry) {
  if (cacheFolder.empty() || entry.empty()) return false;
  std::error_code ec;
  // A failure here is ignored; the write that follows then fails and gives the result.
  fs::create_directories(cacheFolder, ec);
  return ReplaceFileContents(EntryFile(cacheFolder, key), entry);
}

}  // namespace tv
