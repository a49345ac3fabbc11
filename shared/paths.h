// Folder values as the configuration files write them, and the application folder.
//
// Configured folders are Windows-style text: "\" separates, a value beginning with "\" lies below
// the application folder, a value beginning with "/" is an absolute Linux path. The programs keep
// such values as text (so they can be compared, captioned and written back as they were) and turn
// them into real paths with NativePath only when touching the file system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The application folder as text, without a final separator ("/home/op/cabinet").
// Set once at start by InitAppFolder; every "\"-relative value resolves against it.
const std::string& AppPath();
void SetAppPath(std::string path);

// Finds the application folder: the folder named by "--appdir DIR" (or "--appdir=DIR") anywhere in
// the arguments, else the environment variable TORVALLE_HOME, else the folder of the running
// program, or for an installed copy the user's own folder (shared/user_folder.h). The result is
// absolute; it is also stored as AppPath().
std::filesystem::path InitAppFolder(int argc, char** argv);

// The folder of the running program (the current folder when the system cannot say); the
// programs find each other there.
std::filesystem::path ProgramFolder();

// Trims the value; an empty value stays empty; one beginning with "\" gets the application folder
// and "\" in front of it; one not ending in "\" gets a "\" appended.
std::string ResolveAppPath(std::string_view value);

// Text path → file-system path: "\" and "/" both separate, repeated separators collapse.
// A leading Windows drive ("C:") is dropped (no drive letters on Linux).
std::filesystem::path NativePath(std::string_view text);

// A configured folder as another program on this system takes it: native, ending in "/"
// ("\roms\" below the application folder becomes "/home/op/cabinet/roms/"). Empty stays empty.
std::string NativeFolderText(std::string_view text);

// The file named by text, looked up exactly first, then component by component without regard to
// case (Windows skins and artwork sets rely on it). Directory listings are cached and re-read when
// a folder's modification time changes. Nothing when no such file exists.
std::optional<std::filesystem::path> FindFileNoCase(std::string_view text);
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& path);
// Text forms (read as configuration text, like the string_view form).
inline std::optional<std::filesystem::path> FindFileNoCase(const std::string& text) {
  return FindFileNoCase(std::string_view(text));
}
inline std::optional<std::filesystem::path> FindFileNoCase(const char* text) {
  return FindFileNoCase(std::string_view(text));
}

// True when FindFileNoCase finds the file (a folder counts too).
bool FileExistsNoCase(std::string_view text);

}  // namespace tv
