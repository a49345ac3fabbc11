// Data derived from files (pictures decoded and scaled, meshes parsed) kept on disk, so that work
// done once on a file is read back the next time: a 1024 x 1024 PNG takes tens of milliseconds to
// decode, its 256 x 256 copy a fraction of one to read.
//
// An entry belongs to a source file and a variant (what was derived, e.g. the size a picture was
// scaled to): one file per source path and variant in the cache folder, named by a hash of both.
// It holds the key (path, byte size and modification time in nanoseconds of the source, the
// variant) and the payload; it counts only while the source still has that byte size and time,
// so a changed file is read again and its entry replaced. Entries are written to a temporary file
// and renamed into place: an interrupted write leaves the old entry or none, and a damaged or
// foreign file is never taken for an entry. Payloads are for this machine only (native byte
// order). Safe to use from several threads for different entries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

struct CacheKey {
  std::filesystem::path source;
  std::string variant;
  std::string text;  // what identifies the source's present contents and the variant
};

// The key of the source file as it is now; nothing when it is not a file that can be looked at.
std::optional<CacheKey> KeyOfSource(const std::filesystem::path& source,
                                    const std::string& variant);

// The payload of the entry for key into *payload; false when there is no entry that matches the
// source as it is now.
bool ReadCacheEntry(const std::filesystem::path& cacheFolder, const CacheKey& key,
                    std::string* payload);

// The bytes of the entry for key with payload. Made apart from StoreCacheEntry so that a caller
// can hand its data on first and write later.
std::string EncodeCacheEntry(const CacheKey& key, std::string_view payload);
// Writes an entry made by EncodeCacheEntry, creating the cache folder. False when the folder or
// file cannot be written (the cache is then only slower, never wrong).
bool StoreCacheEntry(const std::filesystem::path& cacheFolder, const CacheKey& key,
                     std::string_view entry);

}  // namespace tv
