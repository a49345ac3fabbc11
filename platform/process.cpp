/*
 * Finds, starts and waits for child processes. FindProgram resolves a configured name to an
 * executable: a leading single backslash means the application folder, a different-case match is
 * tried, and names ending in .exe, .com or .bat are retried without the extension. SpawnProcess
 * starts the program with posix_spawn, optionally redirecting stdout and stderr and changing
 * folder. WaitProcess, WaitProcessFor and KillProcess reap the pid through TryReap and
 * DecodeStatus, so an exit code is the plain status or 128 plus the signal. ProcessRunning only
 * peeks and leaves the child to be reaped.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "shared/paths.h"
#include "shared/text.h"

extern char** environ;

namespace fs = std::filesystem;

namespace tv {
namespace {

// access with X_OK checks that this process may run the file, not just that a mode bit is set.
bool IsExecutableFile(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::optional<fs::path> FindExecutable(const fs::path& p) {
  if (IsExecutableFile(p)) return p;
  // When the exact name is missing, a file matching it in a different case is tried.
  if (auto found = FindFileNoCase(p); found && IsExecutableFile(*found)) return found;
  return std::nullopt;
}

std::optional<fs::path> FindOne(std::string_view text, const fs::path& folder, bool search_path) {
  if (text.empty()) return std::nullopt;
  std::string t(text);
  // A leading single "\" means below the application folder, as for configured folders.
  if (t[0] == '\\' && (t.size() < 2 || t[1] != '\\')) t = AppPath() + t;
  // A slash, a backslash or a drive-letter colon means the text names a place, so PATH is not
  // searched; "bin/tool" is only tried below the base folder.
  const bool has_separator =
      t.find_first_of("/\\") != std::string::npos || (t.size() >= 2 && t[1] == ':');
  fs::path p = NativePath(t);
  if (p.is_relative()) {
    fs::path base = folder.empty() ? fs::current_path() : folder;
    if (auto found = FindExecutable(base / p)) return found;
    if (has_separator || !search_path) return std::nullopt;
    const char* path_env = std::getenv("PATH");
    // An unset PATH searches /usr/bin and /bin. Empty entries are skipped rather than read as the
    // current folder.
    for (const std::string& dir : Split(path_env ? path_env : "/usr/bin:/bin", ':')) {
      if (dir.empty()) continue;
      if (IsExecutableFile(fs::path(dir) / p)) return fs::path(dir) / p;
    }
    return std::nullopt;
  }
  return FindExecutable(p);
}

std::string ErrorText(int err) {
  return std::strerror(err);
}

}  // namespace

std::optional<fs::path> FindProgram(std::string_view text, const fs::path& folder,
                                    bool search_path) {
  if (auto found = FindOne(text, folder, search_path)) return found;
  // An extension is dropped only when the whole name fails: "Tool.EXE" becomes "Tool" and is
  // looked up once more. The first matching extension decides.
  for (std::string_view ext : {".exe", ".com", ".bat"}) {
    if (text.size() > ext.size() && EqualsNoCase(text.substr(text.size() - ext.size()), ext)) {
      return FindOne(text.substr(0, text.size() - ext.size()), folder, search_path);
    }
  }
  return std::nullopt;
}

pid_t SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options,
                   std::string* error) {
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "no program";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers into argv stay valid until posix_spawn returns, which is as long as they are
  // needed.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with no blocked signals and default handlers, whatever the front end set.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // Output files are opened before the folder change, so relative names mean the caller's folder.
  std::error_code ec;
  auto absolute = [&](const fs::path& p) { return p.is_absolute() ? p : fs::absolute(p, ec); };
  std::string out_file, err_file;
  // The files are opened in the child, created or truncated with mode 0644.
  if (options.stdout_file) {
    out_file = absolute(*options.stdout_file).string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (options.stderr_file) {
    err_file = absolute(*options.stderr_file).string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::string program = argv[0];
  if (!options.cwd.empty()) {
    // The program path must not change meaning with the folder change.
    if (program.find('/') != std::string::npos && fs::path(program).is_relative())
      program = fs::absolute(program, ec).string();
    posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
  }

  pid_t pid = -1;
  // A name without a slash is looked up in PATH by posix_spawnp; a name with one is used as a
  // path.
  int rc = program.find('/') != std::string::npos
               ? posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), environ)
               : posix_spawnp(&pid, program.c_str(), &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number instead of setting errno, so rc is turned into text.
  if (rc != 0) {
    if (error) *error = ErrorText(rc);
    return -1;
  }
  return pid;
}

namespace {

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A signal ending gives 128 plus its number: SIGKILL (9) gives 137, as shells report it.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Reaps the child when it has ended. 1 = ended (code set), 0 = still running, -1 = no such child.
int TryReap(pid_t pid, int* code) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (r == 0) return 0;
  if (code) *code = DecodeStatus(status);
  return 1;
}

}  // namespace

int WaitProcess(pid_t pid, const std::function<void()>& pump,
                std::chrono::milliseconds pump_interval) {
  if (pid <= 0) return -1;
  // Without a pump the call blocks in waitpid until the child ends.
  if (!pump) {
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? -1 : DecodeStatus(status);
  }
  for (;;) {
    int code = -1;
    int r = TryReap(pid, &code);
    // Reaping comes first, so pump runs only while the child is still running, with pump_interval
    // between checks.
    if (r != 0) return r < 0 ? -1 : code;
    pump();
    std::this_thread::sleep_for(pump_interval);
  }
}

bool WaitProcessFor(pid_t pid, std::chrono::milliseconds timeout, int* code) {
  if (pid <= 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int c = -1;
    int r = TryReap(pid, &c);
    if (r < 0) return false;
    if (r > 0) {
      if (code) *code = c;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polls every 2 ms. The deadline is checked after each reap attempt, so a zero timeout still
    // catches a child that has already ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void KillProcess(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return;
  // A child that has already ended is reaped and left alone, and an unknown pid gets no signal.
  if (TryReap(pid, nullptr) != 0) return;
  ::kill(pid, SIGTERM);
  // SIGTERM first gives the child grace to exit. Only then comes SIGKILL, followed by a blocking
  // wait that reaps it.
  if (WaitProcessFor(pid, grace)) return;
  ::kill(pid, SIGKILL);
  WaitProcess(pid);
}

bool ProcessRunning(pid_t pid) {
  if (pid <= 0) return false;
  siginfo_t info{};
  // WNOWAIT leaves an ended child to be reaped by the next wait.
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return false;
  // info was zeroed first, so si_pid stays 0 while the child has not ended. An error, such as a
  // pid that is not a child of this process, reports not running.
  return info.si_pid == 0;
}

}  // namespace tv
