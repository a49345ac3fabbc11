/*
 * Keeps scaled RGBA pictures on disk, one file each, named by a hash of path and size. An entry
 * holds the fixed magic, a 32-bit little-endian key length, the key text, little-endian width and
 * height, then packed rows of width*4 bytes. KeyOfPicture builds the key from stat.
 * ReadCachedPicture accepts an entry only when magic, key text, size and pixel byte count all
 * match exactly. EncodeCachedPicture and StoreCachedPicture produce and write that same layout.
 */
#include "platform/picture_cache.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace tv {

namespace {

// Changes whenever the layout or the scaling of the pixels changes, so older entries go unused.
constexpr char kMagic[8] = {'T', 'V', 'P', 'I', 'C', '0', '1', '\n'};

// The hash only names the file; the full key text stored inside the entry decides whether it
// counts. Two keys with the same hash therefore just overwrite each other's file.
uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

fs::path EntryFile(const fs::path& folder, const PictureKey& key) {
  char name[40];
  // The id leaves out byte size and modification time, so a changed picture maps to the same file
  // and its new entry replaces the old one.
  const std::string id =
      key.picture.string() + '\n' + std::to_string(key.width) + 'x' + std::to_string(key.height);
  std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(Fnv1a(id)));
  return folder / name;
}

void PutU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.append(b, 4);
}

// Reads a little-endian value and advances in past it; with fewer than 4 bytes left it returns
// false and consumes nothing. The top byte is widened to uint32_t before shifting so it cannot
// reach an int's sign bit.
bool GetU32(std::string_view& in, uint32_t& v) {
  if (in.size() < 4) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(in.data());
  v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  in.remove_prefix(4);
  return true;
}

}  // namespace

std::optional<PictureKey> KeyOfPicture(const fs::path& picture, int width, int height) {
  struct stat st {};
  // Directories, missing files and non-positive sizes give no key.
  if (width <= 0 || height <= 0 || ::stat(picture.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  PictureKey key;
  key.picture = picture;
  key.width = width;
  key.height = height;
  // Modification time in nanoseconds: 5 s and 250 ns gives 5000000250, so two saves within the
  // same second still give different keys.
  const long long ns =
      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  key.text = picture.string() + '\n' + std::to_string(st.st_size) + ' ' + std::to_string(ns) + ' ' +
             std::to_string(width) + 'x' + std::to_string(height);
  return key;
}

SurfacePtr ReadCachedPicture(const fs::path& cacheFolder, const PictureKey& key) {
  if (cacheFolder.empty()) return nullptr;
  FileText file;
  if (!file.Open(EntryFile(cacheFolder, key))) return nullptr;
  std::string_view in = file.view();
  if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
    return nullptr;
  in.remove_prefix(sizeof kMagic);
  uint32_t keyBytes = 0, w = 0, h = 0;
  // The stored key must equal the current one byte for byte, so a picture whose size or time
  // changed reads as absent.
  if (!GetU32(in, keyBytes) || in.size() < keyBytes || in.substr(0, keyBytes) != key.text)
    return nullptr;
  in.remove_prefix(keyBytes);
  // The remaining bytes must be exactly w*h*4. A 256 x 256 entry needs 262144, and anything longer
  // or shorter is rejected.
  if (!GetU32(in, w) || !GetU32(in, h) || static_cast<int>(w) != key.width ||
      static_cast<int>(h) != key.height || in.size() != static_cast<size_t>(w) * h * 4)
    return nullptr;
  SurfacePtr s(
      SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!s) return nullptr;
  // Surface rows may be padded out to pitch while entry rows are packed, so rows are copied one at
  // a time; the encoder below does the same in reverse.
  for (int y = 0; y < key.height; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, in.data() + y * w * 4, w * 4);
  return s;
}

std::string EncodeCachedPicture(const PictureKey& key, SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_ABGR8888 || rgba->w != key.width ||
      rgba->h != key.height)
    return "";
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, static_cast<uint32_t>(key.text.size()));
  out += key.text;
  PutU32(out, static_cast<uint32_t>(key.width));
  PutU32(out, static_cast<uint32_t>(key.height));
  out.reserve(out.size() + static_cast<size_t>(key.width) * key.height * 4);
  for (int y = 0; y < key.height; ++y)
    out.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(key.width) * 4);
  return out;
}

bool StoreCachedPicture(const fs::path& cacheFolder, const PictureKey& key,
                        const std::string& entry) {
  // "" is what EncodeCachedPicture returns on a mismatch, so such a result is never written.
  if (cacheFolder.empty() || entry.empty()) return false;
  std::error_code ec;
  // The error code is ignored here: a folder that cannot be made makes the write below fail and
  // return false.
  fs::create_directories(cacheFolder, ec);
  return ReplaceFileContents(EntryFile(cacheFolder, key), entry);
}

}  // namespace tv
