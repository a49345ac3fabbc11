/*
 * Caches a DatIndex or XmlHistoryIndex per path, each with the size and modification time of its
 * file. Every look-up first stats the file through Indexed. If the file is gone, its cached index
 * is dropped. If the stamp matches, the index is reused; otherwise the index is rebuilt and
 * replaces the old one only on success. DatEntry and XmlHistoryEntry then read one capped byte
 * range from the file.
 */
#include "frontend/info/data_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "shared/log.h"

namespace tv {

std::optional<InfoDataFiles::Stamp> InfoDataFiles::StampOf(const std::filesystem::path& file) {
  struct stat st {};
  // Directories, other non-regular files and missing files give no stamp.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The modification time is in nanoseconds: 3 s and 5 ns give 3'000'000'005.
  return Stamp{static_cast<uint64_t>(st.st_size),
               static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

template <class Index, class Build>
const Index* InfoDataFiles::Indexed(std::map<std::filesystem::path, Cached<Index>>& cache,
                                    const std::filesystem::path& file, Build build) {
  auto stamp = StampOf(file);
  if (!stamp) {
    // Dropping the stale index frees its memory once the file disappears.
    cache.erase(file);
    return nullptr;
  }
  auto it = cache.find(file);
  if (it != cache.end() && it->second.stamp == *stamp) return &it->second.index;
  Cached<Index> fresh{*stamp, {}};
  std::string error;
  // builds_ counts failed builds as well.
  ++builds_;
  if (!build(file, fresh.index, &error)) {
    Log("warning: info: cannot read " + file.string() + ": " + error);
    cache.erase(file);
    return nullptr;
  }
  // On success the new index replaces any stale one. A failure erases the entry instead, so the
  // next look-up tries again.
  return &(cache[file] = std::move(fresh)).index;
}

const DatIndex* InfoDataFiles::Dat(const std::filesystem::path& file) {
  return Indexed(dats_, file, BuildDatIndex);
}

const XmlHistoryIndex* InfoDataFiles::Xml(const std::filesystem::path& file) {
  return Indexed(xmls_, file,
                 [](const std::filesystem::path& f, XmlHistoryIndex& index, std::string* error) {
                   if (!BuildXmlHistoryIndex(f, index, error)) return false;
                   // A damaged file still counts as built, so the entries before the damage remain
                   // usable.
                   if (!index.Error().empty())
                     Log("warning: info: " + f.string() + " is damaged (" + index.Error() +
                         "); the entries before the damage are used");
                   return true;
                 });
}

std::optional<std::string> InfoDataFiles::DatEntry(const std::filesystem::path& file,
                                                   std::string_view game) {
  const DatIndex* index = Dat(file);
  if (!index) return std::nullopt;
  auto range = index->Find(game);
  if (!range) return std::nullopt;
  // The range is capped before reading, so at most kMaxEntryBytes are read.
  range->length = std::min(range->length, kMaxEntryBytes);
  return ReadByteRange(file, *range);
}

std::optional<std::string> InfoDataFiles::XmlHistoryEntry(const std::filesystem::path& file,
                                                          std::string_view game) {
  const XmlHistoryIndex* index = Xml(file);
  if (!index) return std::nullopt;
  auto range = index->Find(game);
  if (!range) return std::nullopt;
  range->length = std::min(range->length, kMaxEntryBytes);
  return DecodeXmlText(ReadByteRange(file, *range), index->Encoding());
}

size_t InfoDataFiles::MemoryBytes() const {
  size_t n = 0;
  for (const auto& [path, c] : dats_) n += c.index.MemoryBytes();
  for (const auto& [path, c] : xmls_) n += c.index.MemoryBytes();
  return n;
}

}  // namespace tv
