/*
 * Writes a starter mame.cfg and dirs.ini where they are absent and copies the stock themes when
 * the application folder has none. Files are looked up without regard to case and are never
 * overwritten. The roms folder is made only when dirs.ini has just been written.
 */
#include "wizard/starter_files.h"

#include <string_view>
#include <vector>

#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/user_folder.h"

namespace tv::wiz {
namespace fs = std::filesystem;

namespace {

// Lines end in CRLF; path and exe are left empty for the operator or UseMame to fill in.
constexpr std::string_view kMameCfg =
    "[Config]\r\n"
    "extension=.zip\r\n"
    "path=\r\n"
    "exe=\r\n"
    "send rom path=0\r\n"
    "send exit keys=0\r\n"
    "command line options=-skip_gameinfo\r\n"
    "emulator is on a cd=0\r\n"
    "roms are on a cd=0\r\n"
    "Emulator Volume Label=\r\n"
    "Roms Volume Label=\r\n"
    "Command Override=\r\n"
    "\r\n"
    "[Command Line Options]\r\n";

constexpr std::string_view kDirsIni =
    "[Dirs]\r\n"
    "roms=\\roms\\\r\n"
    "Primary Artwork Dir=\\artwork\\\r\n"
    "Additional AW Dirs=\r\n"
    "AltElement1=\r\n"
    "AltElement2=\r\n"
    "\r\n"
    "[startvd]\r\n"
    "[path]\r\n"
    "logo=\r\n"
    "caption=All Games\r\n"
    "clones=1\r\n"
    "search:5=MAME\r\n"
    "filters:\r\n"
    "[path]\r\n"
    "logo=\r\n"
    "caption=Favorites\r\n"
    "clones=1\r\n"
    "search:FAVORITES\r\n"
    "filters:\r\n"
    "[/startvd]\r\n";

// True when the file was made.
bool Ensure(const fs::path& file, std::string_view text) {
  // A file under any case of its name counts as present, so Mame.cfg prevents a new mame.cfg.
  if (FindFileNoCase(file)) return false;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string error;
  if (!ReplaceFileContents(file, text, &error)) {
    Log("error: could not write " + file.string() + ": " + error);
    return false;
  }
  Log("wrote a starter " + file.string());
  return true;
}

}  // namespace

void EnsureStarterFiles(const fs::path& appFolder, const fs::path& programFolder) {
  Ensure(appFolder / "cfgs" / "mame.cfg", kMameCfg);
  if (Ensure(appFolder / "dirs.ini", kDirsIni)) {
    std::error_code ec;
    // The case-blind check keeps a second roms folder from being made beside an existing ROMS.
    if (!FindFileNoCase(appFolder / "roms")) fs::create_directories(appFolder / "roms", ec);
  }
  if (FindFileNoCase(appFolder / "themes")) return;
  // An installed copy keeps them in its default application folder, the build tree beside the
  // programs.
  std::vector<fs::path> stock;
  if (auto installed = InstalledDefaultFolder(programFolder))
    stock.push_back(*installed / "themes");
  stock.push_back(programFolder / "themes");
  // Only the first stock folder that exists is used; a failed copy is logged and not retried from
  // the next one.
  for (const fs::path& from : stock) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) continue;
    fs::copy(from, appFolder / "themes", fs::copy_options::recursive, ec);
    Log(ec ? "error: could not copy the stock skins: " + ec.message()
           : "copied the stock skins from " + from.string());
    return;
  }
}

}  // namespace tv::wiz
