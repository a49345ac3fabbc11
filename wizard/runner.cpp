/*
 * Starts a request's argv with SpawnProcess and waits for it, either without limit or for at most
 * the patience, filling in a RunResult.
 */
#include "wizard/runner.h"

#include "platform/process.h"
#include "shared/log.h"

namespace tv::wiz {

RunResult ProcessRunner::Run(const RunRequest& request) {
  RunResult result;
  // An empty argv returns started false with an empty error.
  if (request.argv.empty()) return result;
  SpawnOptions options;
  options.cwd = request.cwd;
  if (request.quiet) {
    options.stdout_file = "/dev/null";
    options.stderr_file = "/dev/null";
  }
  // took is measured from before the spawn, so it includes start-up time.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = SpawnProcess(request.argv, options, &result.error);
  if (pid <= 0) {
    Log("could not start " + request.argv[0] + ": " + result.error);
    return result;
  }
  result.started = true;
  if (!request.patience) {
    result.code = WaitProcess(pid);
    result.ended = true;
  } else {
    result.ended = WaitProcessFor(pid, *request.patience, &result.code);
    if (!result.ended && request.killLate) KillProcess(pid);
  }
  result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  return result;
}

}  // namespace tv::wiz
