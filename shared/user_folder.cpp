/*
 * Picks the folder a program uses as its application folder and, for an installed copy, fills a
 * per-user folder from the installed defaults on first use. ChooseAppFolder calls the other
 * functions in order: it checks the program's own folder, then finds the default and user folders,
 * then calls SeedFolder.
 */
#include "shared/user_folder.h"

#include <unistd.h>

#include <cstdlib>

#include "shared/paths.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {

std::optional<fs::path> InstalledDefaultFolder(const fs::path& programs) {
  // PREFIX/lib/torvalle/<program> and PREFIX/bin/<program> both lead to PREFIX/share.
  for (const fs::path& up : {programs.parent_path().parent_path(), programs.parent_path()}) {
    // The grandparent is tried before the parent, and the first one that exists wins; a filesystem
    // error counts as not found.
    fs::path candidate = up / "share" / "torvalle" / "app";
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> UserDataFolder() {
  // Only an absolute XDG_DATA_HOME is used; an empty or relative one falls back to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "torvalle";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "torvalle";
  }
  return std::nullopt;
}

bool IsOwnAppFolder(const fs::path& folder) {
  if (FindFileNoCase(folder / "frontend.ini")) return true;
  return EqualsNoCase(folder.filename().string(), "list generator") &&
         FindFileNoCase(folder.parent_path() / "frontend.ini");
}

bool SeedFolder(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  // Anything already at `to`, even an empty folder, counts as seeded and is not examined.
  if (fs::exists(to, ec)) return true;
  fs::create_directories(to.parent_path(), ec);
  const fs::path temp = to.parent_path() / (to.filename().string() + ".partial");
  fs::remove_all(temp, ec);
  fs::copy(from, temp, fs::copy_options::recursive, ec);
  // The rename runs only after a complete copy. On any error the partial folder is removed with a
  // separate error code, so the message keeps the first failure.
  if (!ec) fs::rename(temp, to, ec);
  if (ec) {
    if (error) *error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    return false;
  }
  return true;
}

fs::path ChooseAppFolder(const fs::path& programs, std::string* note) {
  if (IsOwnAppFolder(programs)) return programs;
  auto defaults = InstalledDefaultFolder(programs);
  auto user = UserDataFolder();
  if (!defaults || !user) return programs;
  std::string why;
  if (!SeedFolder(*defaults, *user, &why)) {
    if (note) *note = why;
    std::error_code ec;
    // Without the default files the operator still gets a folder the wizard can fill.
    if (!fs::create_directories(*user, ec) && !fs::is_directory(*user, ec)) return programs;
  }
  return *user;
}

}  // namespace tv
