// Starting the outside programs of the setup (editor, browser, MAME, the list generator): always
// an argument vector, never a shell. ProcessRunner starts real processes; tests may put a
// recording runner in its place.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tv::wiz {

struct RunRequest {
  std::vector<std::string> argv;  // argv[0]: the program's path
  std::filesystem::path cwd;      // empty: the wizard's own folder
  bool quiet = false;             // standard output and error thrown away
  // Nothing: wait until the program ends. Otherwise wait at most this long; a program still
  // running then is left running, or ended when killLate is set.
  std::optional<std::chrono::milliseconds> patience;
  bool killLate = false;
};

struct RunResult {
  bool started = false;
  bool ended = false;  // false: still running when the patience ran out
  int code = -1;       // exit code when ended (128 + signal when a signal ended it)
  std::chrono::milliseconds took{0};
  std::string error;  // why it did not start
};

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  virtual RunResult Run(const RunRequest& request) = 0;
};

class ProcessRunner : public ProgramRunner {
 public:
  RunResult Run(const RunRequest& request) override;
};

}  // namespace tv::wiz
