// Scaled pictures kept on disk, so that a picture decoded and scaled once is read back as plain
// pixels the next time (a 1024 x 1024 PNG takes tens of milliseconds to decode; its 256 x 256
// copy a fraction of one to read).
//
// An entry belongs to a picture file and a size: one file per picture path and size in the cache
// folder, named by a hash of both. It holds the picture's key (path, byte size and modification
// time in nanoseconds, the size asked for) and the RGBA pixels; it counts only while the picture
// file still has that byte size and time, so a changed picture is decoded again and its entry
// replaced. Entries are written to a temporary file and renamed into place: an interrupted write
// leaves the old entry or none, and a damaged or foreign file is never taken for pixels. Safe to
// use from several threads for different pictures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/image.h"

namespace tv {

struct PictureKey {
  std::filesystem::path picture;  // the picture file
  std::string text;               // what identifies its present contents and the size asked for
  int width = 0, height = 0;
};

// The key of the picture file as it is now; nothing when it cannot be looked at.
std::optional<PictureKey> KeyOfPicture(const std::filesystem::path& picture, int width, int height);

// The cached pixels for key (an RGBA surface of the key's size), or null when there is no entry
// that matches the picture as it is now.
SurfacePtr ReadCachedPicture(const std::filesystem::path& cacheFolder, const PictureKey& key);

// The bytes of the entry for key holding rgba (which must have the key's size); "" otherwise.
// Made apart from StoreCachedPicture so that a caller can keep the pixels and write later.
std::string EncodeCachedPicture(const PictureKey& key, SDL_Surface* rgba);
// Writes an entry made by EncodeCachedPicture, creating the cache folder. False when the folder
// or file cannot be written (the cache is then only slower, never wrong).
bool StoreCachedPicture(const std::filesystem::path& cacheFolder, const PictureKey& key,
                        const std::string& entry);

}  // namespace tv
