/*
 * Fills a SetupEnvironment from environment variables, the standard streams and frontend.ini, and
 * provides the executable lookups the other wizard steps use.
 */
#include "wizard/environment.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/message_box.h"
#include "shared/ini.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "wizard/texts.h"

namespace tv::wiz {
namespace fs = std::filesystem;

namespace {
// An unset variable and an empty one both give an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

SetupEnvironment FromProcess(const fs::path& appFolder) {
  SetupEnvironment env;
  env.appFolder = appFolder;
  env.programFolder = ProgramFolder();
  env.editor = Trim(Env("VISUAL"));
  if (env.editor.empty()) env.editor = Trim(Env("EDITOR"));
  // Both standard input and output must be terminals; redirecting either one counts as having no
  // terminal.
  env.terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
  env.display = DisplayNamed();
  env.searchPath = Env("PATH");
  env.gamesFolders = kGamesFolders;
  env.catverAddress = IniRead(appFolder / "frontend.ini", "Setup", "CatverAddress", "");
  if (env.catverAddress.empty()) env.catverAddress = kDefaultCatverAddress;
  return env;
}

bool IsExecutable(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

std::optional<fs::path> FindOnPath(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return std::nullopt;
  for (std::string_view dir : SplitView(searchPath, ':')) {
    std::error_code ec;
    // An empty entry, as between the colons of /bin::/usr/bin, is the current folder; if
    // current_path fails, the candidate is the bare name.
    fs::path candidate = (dir.empty() ? fs::current_path(ec) : fs::path(dir)) / name;
    if (IsExecutable(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tv::wiz
