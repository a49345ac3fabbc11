// The rebuild of every list from the catalogue ("Rescan For Roms", "Generate Gamelist", the
// NeedsRestarted start and timRefreshit): reads masterlist.lst, builds and caches every virtual
// directory of dirs.ini (the new lists replace the old ones together; lists dirs.ini no longer has
// are deleted afterwards, so a rebuild cut short leaves every list whole, old or new), frees the
// catalogue again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/catalogue.h"

namespace tv {

inline constexpr std::string_view kClearingBuffer = "Clearing Buffer and Allocating Arrays";
inline constexpr std::string_view kMasterlistNotFound =
    "Masterlist Not Found... Please Generate one First";
inline constexpr std::string_view kInitializingVdirs = "Initilazing VDirs";

enum class RebuildStatus {
  kOk,
  kMasterlistMissing,  // status text kMasterlistNotFound; the lists stay as they were
  kDirsIniMissing,     // kDirsIniMissingText: the program ends; the lists stay as they were
  kMasterlistUnreadable,
};

struct RebuildResult {
  RebuildStatus status = RebuildStatus::kOk;
  std::vector<std::string> texts;   // every status text in order
  std::vector<std::string> errors;  // files that could not be written or deleted
};

// refreshIt without the window: status receives each status text as it is shown (the caller
// draws a frame for it); the result collects them too. romDirs is the settings' RomDirs.
// Afterwards CurrentDir = 0, FavoriteDir and LastDir are set and the master table is freed; the
// caller fills and draws the visible list (populateList) and marks the artwork stale.
// keepEntries false: the lists are only written, their entries not kept in memory (for a caller
// that needs the files alone).
RebuildResult refreshIt(CatalogueLists& lists, const std::vector<std::string>& romDirs,
                        const std::function<void(const std::string&)>& status = {},
                        bool keepEntries = true);

}  // namespace tv
