// Starter settings for an application folder that has none: the setup asks the operator to check
// cfgs/mame.cfg and dirs.ini, and the front end cannot start at all without a dirs.ini. A file
// that exists is never touched.
//
// mame.cfg: section Config with every key and no MAME named yet (the MAME finder fills in path
// and exe). dirs.ini: the ROM folder "\roms\" (created too) and the artwork folder "\artwork\",
// and two lists: "All Games" (every MAME game whose ROM is present) and "Favorites". Skins: when
// the folder has no themes folder, the stock skins installed with the programs are copied in,
// so that the front end has something to draw its list with.
#pragma once

#include <filesystem>

namespace tv::wiz {

// Writes the starter mame.cfg and dirs.ini below appFolder where they are missing (names
// compared without regard to case) and copies the stock skins of the programs in programFolder
// when appFolder has no themes folder.
void EnsureStarterFiles(const std::filesystem::path& appFolder,
                        const std::filesystem::path& programFolder);

}  // namespace tv::wiz
