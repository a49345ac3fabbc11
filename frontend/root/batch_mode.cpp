/*
 * Runs the first --rebuild or --print argument found, after opening the log and removing
 * interrupted saves. Each mode loads the settings and bookkeeping itself and returns an exit
 * status. Status 0 means success, 1 a bad argument, a missing or unreadable masterlist, or a
 * failed report, 2 a missing dirs.ini, and 3 rebuild errors.
 */
#include "frontend/root/batch_mode.h"

#include <malloc.h>

#include <cstring>
#include <iostream>
#include <string>

#include "frontend/core/catalogue.h"
#include "frontend/core/rebuild.h"
#include "frontend/core/settings.h"
#include "frontend/core/vdirs.h"
#include "frontend/report/print_list.h"
#include "frontend/root/interrupted_saves.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

// Status texts hold CR LF line breaks for the status label; a terminal wants plain line ends.
std::string ForTerminal(std::string_view text) {
  return ReplaceAll(text, "\r\n", "\n");
}

int Rebuild() {
  Settings s;
  LoadSettings(s);
  LoadBookKeeping(s);
  CatalogueLists lists;
  lists.FavoriteDir = static_cast<int>(s.FavoriteDir);
  RebuildResult r = refreshIt(
      lists, s.RomDirs,
      [](const std::string& text) {
        // The masterlist-not-found text is held back here because the status switch below prints
        // it to stderr.
        if (text != kMasterlistNotFound) std::cout << ForTerminal(text) << '\n' << std::flush;
      },
      false);
  switch (r.status) {
    case RebuildStatus::kMasterlistMissing:
    case RebuildStatus::kMasterlistUnreadable:
      std::cerr << kMasterlistNotFound << '\n';
      return 1;
    case RebuildStatus::kDirsIniMissing:
      std::cerr << kDirsIniMissingText << '\n';
      return 2;
    case RebuildStatus::kOk:
      break;
  }
  // The next start loads the favorites at the index this rebuild found for them.
  if (lists.FavoriteDir != static_cast<int>(s.FavoriteDir)) {
    if (!IniWrite(FrontendIniPath(), "BookKeeping", "FavoriteDir",
                  std::to_string(lists.FavoriteDir))) {
      // This joins the rebuild's own errors, so the exit status becomes 3.
      r.errors.push_back("cannot write FavoriteDir to frontend.ini");
    }
  }
  for (const auto& e : r.errors) std::cerr << e << '\n';
  return r.errors.empty() ? 0 : 3;
}

int Print(std::string_view which) {
  // A non-numeric or negative value such as "abc" or "-1" ends with status 1.
  auto n = Whole(which);
  if (!n || *n < 0) {
    std::cerr << "--print needs a virtual directory number, not \"" << which << "\"\n";
    return 1;
  }
  Settings s;
  LoadSettings(s);
  LoadBookKeeping(s);
  CatalogueLists lists;
  lists.FavoriteDir = static_cast<int>(s.FavoriteDir);
  FindArraySizes(lists);
  LoadCachedLists(lists);
  AddPlaceholderEntries(lists);
  lists.CurrentDir = 0;
  if (OpenVdirsInitial(lists) == VdirsStatus::kDirsIniMissing) {
    std::cerr << kDirsIniMissingText << '\n';
    return 2;
  }
  // The number is checked against lists.dirs only after OpenVdirsInitial has run.
  if (*n >= static_cast<int>(lists.dirs.size())) {
    std::cerr << "No virtual directory " << *n << '\n';
    return 1;
  }
  lists.CurrentDir = *n;
  VisibleList visible = populateList(lists, PopulateOptions{});
  PlaceholderValues values;
  values.RomDirs = s.RomDirs;
  values.xres = s.xres;
  values.yres = s.yres;
  values.RefRa = s.RefRa;
  values.Bitsa = s.Bitsa;
  values.caption = lists.DirCaption[static_cast<size_t>(*n)];
  values.dirnum = *n;
  values.selectedRom = lists.Entry(*n, visible.selected)[kRom];
  std::cout << "Printing List\n";
  PrintResult r = PrintList(lists, static_cast<int>(visible.items.size()), values);
  // The message is printed even when ok, because missing template markers still produce a report.
  if (!r.message.empty()) std::cerr << r.message << '\n';
  if (!r.ok) return 1;
  std::cout << r.file.string() << '\n';
  return 0;
}

}  // namespace

std::optional<int> RunBatchMode(int argc, char** argv) {
  // Only the first matching argument acts; any later ones are ignored.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--rebuild") {
      // The rebuild allocates and frees large tables list after list: keep freed memory for
      // reuse instead of handing it back and faulting fresh pages in again.
      ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
      ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
      OpenLog(std::filesystem::path(AppPath()) / "torvalle.log");
      RemoveInterruptedSaves();
      return Rebuild();
    }
    if (a == "--print" || a.substr(0, 8) == "--print=") {
      std::string_view value;
      if (a == "--print") {
        if (i + 1 >= argc) {
          std::cerr << "--print needs a virtual directory number\n";
          return 1;
        }
        // "--print 5" takes the next argument, while "--print=5" takes the text after the '='.
        value = argv[i + 1];
      } else {
        value = a.substr(8);
      }
      OpenLog(std::filesystem::path(AppPath()) / "torvalle.log");
      RemoveInterruptedSaves();
      return Print(value);
    }
  }
  // Nothing matched, so the caller starts the windowed front end.
  return std::nullopt;
}

}  // namespace tv
