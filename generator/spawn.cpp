/*
 * Starts a child process with posix_spawn and waits for it. Spawn wires standard input to
 * /dev/null and standard output and error to the caller's descriptors or to /dev/null. WaitChild
 * turns waitpid's status into an ExitStatus, and Describe and CommandText turn the results into
 * message text.
 */
#include "generator/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Passed to posix_spawn, so the child inherits the generator's environment.
extern char** environ;

namespace tv::gen {

pid_t Spawn(const SpawnRequest& req, std::string* error) {
  if (req.argv.empty()) {
    if (error) *error = "no program to start";
    return -1;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // File actions run in the child, in the order added, before the program starts.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (req.stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&fa, req.stdoutFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  }
  if (req.stderrFd >= 0) {
    posix_spawn_file_actions_adddup2(&fa, req.stderrFd, 2);
  } else {
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  }
  // The directory change happens only in the child; the generator's own working directory is
  // unchanged.
  if (!req.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, req.cwd.c_str());

  std::vector<char*> argv;
  // posix_spawn takes non-const pointers; the strings in req live until the call returns.
  for (const auto& a : req.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // argv[0] is used as the path itself, with no search of PATH.
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns the error number rather than setting errno.
  if (rc != 0) {
    if (error) *error = req.argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

ExitStatus WaitChild(pid_t pid) {
  ExitStatus st;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  // On any other failure the defaults remain (not exited, signal 0), which Describe reports as
  // "lost".
  if (r != pid) return st;
  if (WIFEXITED(status)) {
    st.exited = true;
    st.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    st.signal = WTERMSIG(status);
  }
  return st;
}

std::string ExitStatus::Describe() const {
  if (exited) return "exit code " + std::to_string(code);
  if (signal) return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  return "lost";
}

std::string CommandText(const std::vector<std::string>& argv) {
  std::string s;
  for (const auto& a : argv) {
    if (!s.empty()) s += ' ';
    // Example: {"mame", "-listxml", "my roms"} gives: mame -listxml "my roms".
    s += a.find(' ') == std::string::npos ? a : "\"" + a + "\"";
  }
  return s;
}

}  // namespace tv::gen
