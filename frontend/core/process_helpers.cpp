/*
 * Starts outside programs, either waiting for them to end or leaving them running. Both paths go
 * through Prepare, which picks the working folder and builds the argument vector with the resolved
 * program first. Failures are logged and reported as an error text or -1. KillApp gives a started
 * process a short grace period before terminating it.
 */
#include "frontend/core/process_helpers.h"

#include <chrono>

#include "platform/process.h"
#include "shared/log.h"
#include "shared/paths.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// Resolves the program and the working folder; false with the error set when it cannot start.
bool Prepare(const CommandSpec& command, const fs::path& folder, std::vector<std::string>& argv,
             SpawnOptions& options, std::string& error) {
  std::error_code ec;
  if (!folder.empty()) {
    if (fs::is_directory(folder, ec)) {
      options.cwd = folder;
    } else if (auto found = FindFileNoCase(folder); found && fs::is_directory(*found, ec)) {
      options.cwd = *found;
    } else {
      // As a failed change of folder did before: the program still starts, in our folder.
      Log("Working folder not found, starting in the current folder: " + folder.string());
    }
  }
  // options.cwd is empty when no folder was given or none was found, and FindProgram searches
  // there.
  auto program = FindProgram(command.program, options.cwd, command.searchPath);
  if (!program) {
    error = "program not found: " + command.program;
    return false;
  }
  argv.clear();
  // argv[0] is the resolved program path; the configured arguments follow unchanged.
  argv.push_back(program->string());
  argv.insert(argv.end(), command.args.begin(), command.args.end());
  return true;
}

}  // namespace

fs::path FolderPath(std::string_view text) {
  // An empty path is what Prepare treats as no folder.
  if (text.empty()) return {};
  return NativePath(text);
}

StartResult ShellAndWait(const CommandSpec& command, const fs::path& folder,
                         const std::function<void()>& while_waiting) {
  StartResult r;
  std::vector<std::string> argv;
  SpawnOptions options;
  if (!Prepare(command, folder, argv, options, r.error)) {
    Log("Start failed: " + r.error);
    return r;
  }
  pid_t pid = SpawnProcess(argv, options, &r.error);
  if (pid < 0) {
    Log("Start failed: " + argv[0] + ": " + r.error);
    return r;
  }
  // Set before the wait; when the start fails, exit_code stays -1.
  r.started = true;
  r.exit_code = WaitProcess(pid, while_waiting, std::chrono::milliseconds(50));
  return r;
}

int64_t LaunchProcess(const CommandSpec& command, const fs::path& folder) {
  std::vector<std::string> argv;
  SpawnOptions options;
  std::string error;
  if (!Prepare(command, folder, argv, options, error)) {
    Log("Start failed: " + error);
    return -1;
  }
  pid_t pid = SpawnProcess(argv, options, &error);
  if (pid < 0) {
    Log("Start failed: " + argv[0] + ": " + error);
    return -1;
  }
  return pid;
}

void KillApp(int64_t handle) {
  if (handle == 0 || handle == -1) return;
  const pid_t pid = static_cast<pid_t>(handle);
  // A process that ends within 100 ms is not killed.
  if (WaitProcessFor(pid, std::chrono::milliseconds(100))) return;
  KillProcess(pid);
}

}  // namespace tv
