#include "frontend/info/data_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "shared/log.h"

namespace tv {

std::optional<InfoDataFiles::Stamp> InfoDataFiles::StampOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{static_cast<uint64_t>(st.st_size),
               static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

const DatIndex* InfoDataFiles::Dat(const std::filesystem::path& file) {
  auto stamp = StampOf(file);
  if (!stamp) {
    dats_.erase(file);
    return nullptr;
  }
  auto it = dats_.find(file);
  if (it != dats_.end() && it->second.stamp == *stamp) return &it->second.index;
  Cached<DatIndex> fresh{*stamp, {}};
  std::string error;
  ++builds_;
  if (!BuildDatIndex(file, fresh.index, &error)) {
    Log("warning: info: cannot read " + file.string() + ": " + error);
    dats_.erase(file);
    return nullptr;
  }
  return &(dats_[file] = std::move(fresh)).index;
}

const XmlHistoryIndex* InfoDataFiles::Xml(const std::filesystem::path& file) {
  auto stamp = StampOf(file);
  if (!stamp) {
    xmls_.erase(file);
    return nullptr;
  }
  auto it = xmls_.find(file);
  if (it != xmls_.end() && it->second.stamp == *stamp) return &it->second.index;
  Cached<XmlHistoryIndex> fresh{*stamp, {}};
  std::string error;
  ++builds_;
  if (!BuildXmlHistoryIndex(file, fresh.index, &error)) {
    Log("warning: info: cannot read " + file.string() + ": " + error);
    xmls_.erase(file);
    return nullptr;
  }
  if (!fresh.index.Error().empty())
    Log("warning: info: " + file.string() + " is damaged (" + fresh.index.Error() +
        "); the entries before the damage are used");
  return &(xmls_[file] = std::move(fresh)).index;
}

std::optional<std::string> InfoDataFiles::DatEntry(const std::filesystem::path& file,
                                                   std::string_view game) {
  const DatIndex* index = Dat(file);
  if (!index) return std::nullopt;
  auto range = index->Find(game);
  if (!range) return std::nullopt;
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
