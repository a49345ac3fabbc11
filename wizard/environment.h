// What the wizard knows about the machine it runs on: the application folder, where its sibling
// programs live, the operator's editor, whether there is a terminal and a display, the program
// search path and the category file's download address. Read once at start (FromProcess);
// tests fill it in themselves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv::wiz {

// Debian installs MAME in /usr/games, which root's search path does not hold.
inline constexpr std::string_view kGamesFolders = "/usr/games:/usr/local/games";

struct SetupEnvironment {
  std::filesystem::path appFolder;      // the front end's folder (frontend.ini, cfgs, dirs.ini)
  std::filesystem::path programFolder;  // where onboardix and tallyforge are installed
  std::string editor;                   // $VISUAL, else $EDITOR; may carry arguments
  bool terminal = false;                // standard input and output are a terminal
  bool display = false;                 // an X or Wayland display is there
  std::string searchPath;               // $PATH
  std::string gamesFolders;             // searched for MAME after searchPath (":"-separated)
  std::string catverAddress;            // frontend.ini [Setup] CatverAddress, or the default
};

// The environment of this process for the given application folder.
SetupEnvironment FromProcess(const std::filesystem::path& appFolder);

// The first executable file called name in the folders of searchPath (":"-separated; an empty
// entry is the current folder, as the shell has it).
std::optional<std::filesystem::path> FindOnPath(std::string_view name, std::string_view searchPath);

// True when file is a regular file this process may execute.
bool IsExecutable(const std::filesystem::path& file);

}  // namespace tv::wiz
