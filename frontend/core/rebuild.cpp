#include "frontend/core/rebuild.h"

#include <set>
#include <system_error>

#include "frontend/core/search.h"
#include "frontend/core/vdirs.h"
#include "shared/log.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {

namespace {

// Deletes the old list files the rebuild did not write again: those of lists dirs.ini no longer
// has, and one at the favorites' index (it would hide the favorites at the next start). Returns
// the files that could not be deleted.
std::vector<std::string> DeleteStaleLists(const CatalogueLists& lists,
                                          const std::vector<fs::path>& oldLists) {
  std::set<std::string> written;
  for (int d = 0; d <= lists.LastDir; ++d)
    if (d != lists.FavoriteDir) written.insert(std::to_string(d) + ".lst");
  std::vector<std::string> failed;
  for (const fs::path& p : oldLists) {
    if (written.count(LowerAscii(p.filename().string()))) continue;
    std::error_code ec;
    if (!fs::remove(p, ec) && ec) {
      failed.push_back(p.string());
      Log("cannot delete " + p.string() + ": " + ec.message());
    }
  }
  return failed;
}

}  // namespace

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

  // The old lists stay until the new ones have replaced them, so that a rebuild cut short at any
  // moment leaves every list whole, old or new; lists that no longer exist go afterwards. They
  // are not counted: favorites.lst is the only list file that sizes the tables.
  const std::vector<fs::path> oldLists = CachedListFiles();
  // The catalogue is read once: its line count sizes the tables (every line fits: no limit).
  MasterTable table;
  table.Load(std::move(text), INT64_MAX);
  FindArraySizes(lists, std::move(table), static_cast<int>(oldLists.size()));

  show(kInitializingVdirs);
  SearchContext search(romDirs);
  search.keepEntries = keepEntries;
  if (OpenVdirs(lists, search, show, &result.errors) == VdirsStatus::kDirsIniMissing) {
    result.status = RebuildStatus::kDirsIniMissing;  // removed while the rebuild ran
  } else {
    for (auto& failed : DeleteStaleLists(lists, oldLists))
      result.errors.push_back("cannot delete " + failed);
  }
  lists.CurrentDir = 0;
  KillMasterlist(lists);
  return result;
}

}  // namespace tv
