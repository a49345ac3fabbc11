// Starting MAME: posix_spawn of an argument vector, never a shell, so no configured path, name or
// value can become shell syntax or extra arguments. The child's standard output goes where the
// caller says (a file or a pipe), its standard input is /dev/null.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tv::gen {

struct SpawnRequest {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path cwd;      // empty: the generator's own
  int stdoutFd = -1;              // -1: /dev/null
  int stderrFd = -1;              // -1: /dev/null
};

// The child's id, or -1 with a message when it could not be started.
pid_t Spawn(const SpawnRequest& request, std::string* error);

struct ExitStatus {
  bool exited = false;  // ended by itself (code valid); otherwise killed by signal
  int code = -1;
  int signal = 0;
  bool ok() const { return exited && code == 0; }
  std::string Describe() const;  // "exit code 6", "killed by signal 11 (Segmentation fault)"
};

// Waits for the child without time-out.
ExitStatus WaitChild(pid_t pid);

// The arguments joined with blanks, each quoted when it holds a blank (for messages only).
std::string CommandText(const std::vector<std::string>& argv);

}  // namespace tv::gen
