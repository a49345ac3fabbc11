// The application folder of an installed copy.
//
// Programs installed under a prefix (PREFIX/lib/torvalle) cannot write beside themselves, so each
// user gets an application folder of their own: $XDG_DATA_HOME/torvalle, else
// ~/.local/share/torvalle. Its first use copies the default application folder installed with the
// programs (PREFIX/share/torvalle/app: the skin, the configuration files, empty lists folders).
// A copy started from its own folder (a folder holding frontend.ini, or the "list generator" folder
// below one) and the build tree keep using the program's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tv {

// PREFIX/share/torvalle/app for programs in PREFIX/lib/torvalle (or PREFIX/bin), when it exists.
std::optional<std::filesystem::path> InstalledDefaultFolder(const std::filesystem::path& programs);

// $XDG_DATA_HOME/torvalle, else $HOME/.local/share/torvalle; nothing without either variable.
std::optional<std::filesystem::path> UserDataFolder();

// True when the folder is an application folder of its own: it holds frontend.ini, or it is the
// "list generator" folder of one.
bool IsOwnAppFolder(const std::filesystem::path& folder);

// Copies the folder `from` to `to` unless `to` exists already. The copy is made in a temporary
// folder beside `to` and renamed into place, so an interrupted first start leaves either no folder
// or a whole one (a stale temporary folder of an earlier try is removed first).
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error);

// The application folder when neither --appdir nor TORVALLE_HOME names one: the program's folder
// when it is an application folder of its own or no default folder is installed; else the user's
// folder, seeded on first use. A user folder that cannot be made falls back to the program's.
std::filesystem::path ChooseAppFolder(const std::filesystem::path& programs, std::string* note);

}  // namespace tv
