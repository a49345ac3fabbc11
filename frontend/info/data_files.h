// The information screen's data files, each indexed once and kept for the run: the "$info="
// files (info and history .dat) and history.xml. An index is built at the first look-up in its
// file and built again only when the file changes (its size or modification time), so a refresh
// costs a stat and a read of one entry, whatever the size of the file.
//
// Look-ups take real paths (the caller finds the file without regard to case). A file that
// cannot be read gives no entry; damaged files give what could be read (the damage is logged
// once per index build). Entry texts longer than kMaxEntryBytes (only a damaged file has them)
// are cut there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/info/dat_index.h"
#include "frontend/info/history_xml.h"

namespace tv {

inline constexpr uint64_t kMaxEntryBytes = 1 << 20;

class InfoDataFiles {
 public:
  // The entry of file that lists game: its bytes from the "$info=" line up to its "$end".
  std::optional<std::string> DatEntry(const std::filesystem::path& file, std::string_view game);
  // The text of the history.xml entry that names game, as UTF-8.
  std::optional<std::string> XmlHistoryEntry(const std::filesystem::path& file,
                                             std::string_view game);
  // Memory held by the indexes (bytes), and how many were built so far.
  size_t MemoryBytes() const;
  int Builds() const { return builds_; }

 private:
  struct Stamp {
    uint64_t size = 0;
    int64_t mtimeNs = -1;
    bool operator==(const Stamp&) const = default;
  };
  template <class Index>
  struct Cached {
    Stamp stamp;
    Index index;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);
  // The index of file from cache, built (and counted) when missing or stale.
  template <class Index, class Build>
  const Index* Indexed(std::map<std::filesystem::path, Cached<Index>>& cache,
                       const std::filesystem::path& file, Build build);
  const DatIndex* Dat(const std::filesystem::path& file);
  const XmlHistoryIndex* Xml(const std::filesystem::path& file);

  std::map<std::filesystem::path, Cached<DatIndex>> dats_;
  std::map<std::filesystem::path, Cached<XmlHistoryIndex>> xmls_;
  int builds_ = 0;
};

}  // namespace tv
