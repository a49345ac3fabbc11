#include "frontend/core/rebuild.h"

#include <system_error>

#include "frontend/core/search.h"
#include "frontend/core/vdirs.h"
#include "shared/log.h"
#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace tv {

RebuildResult refreshIt(CatalogueLists& lists, const std::vector<std::string>& romDirs,
                        const std::function<void(const std::string&)>& status, bool keepEntries) {
  RebuildResult result;
  auto show = [&](std::string_view text) {
    result.texts.emplace_back(text);
    if (status) status(result.texts.back());
  };
  show(kClearingBuffer);
  lists.CurrentDir = 0;

  std::error_code ec;
  fs::path master = MasterListPath();
  if (!fs::is_regular_file(master, ec)) {
    show(kMasterlistNotFound);
    result.status = RebuildStatus::kMasterlistMissing;
    return result;
  }
  // Without dirs.ini the program ends; the cached lists are kept for the next start.
  if (!fs::is_regular_file(DirsIniPath(), ec)) {
    result.status = RebuildStatus::kDirsIniMissing;
    return result;
  }
  FileText text;
  if (!text.Open(master)) {
    Log("cannot read " + master.string());
    show(kMasterlistNotFound);
    result.status = RebuildStatus::kMasterlistUnreadable;
    return result;
  }

  // The cached lists go first, so that favorites.lst is the only list file counted.
  for (auto& failed : clearArrays()) result.errors.push_back("cannot delete " + failed);
  // The catalogue is read once: its line count sizes the tables (every line fits: no limit).
  MasterTable table;
  table.Load(std::move(text), INT64_MAX);
  FindArraySizes(lists, std::move(table));

  show(kInitializingVdirs);
  SearchContext search(romDirs);
  search.keepEntries = keepEntries;
  if (OpenVdirs(lists, search, show, &result.errors) == VdirsStatus::kDirsIniMissing) {
    result.status = RebuildStatus::kDirsIniMissing;  // removed while the rebuild ran
  }
  lists.CurrentDir = 0;
  KillMasterlist(lists);
  return result;
}

}  // namespace tv
