/*
 * Starts xdg-open on the address with its output discarded and reports failure only when it cannot
 * be found, cannot start, or exits nonzero within kBrowserPatience.
 */
#include "wizard/browser.h"

#include <string>

#include "shared/log.h"

namespace tv::wiz {

bool OpenAddress(const SetupEnvironment& env, ProgramRunner& runner, std::string_view address) {
  if (!env.display) return false;
  auto open = FindOnPath("xdg-open", env.searchPath);
  if (!open) {
    Log("warning: no xdg-open to open " + std::string(address));
    return false;
  }
  RunRequest request;
  request.argv = {open->string(), std::string(address)};
  request.cwd = env.appFolder;
  request.quiet = true;
  request.patience = kBrowserPatience;
  const RunResult r = runner.Run(request);
  // An xdg-open still running after the patience (ended false) counts as success.
  if (!r.started || (r.ended && r.code != 0)) {
    Log("warning: xdg-open could not open " + std::string(address) +
        (r.started ? " (status " + std::to_string(r.code) + ")" : ": " + r.error));
    return false;
  }
  return true;
}

}  // namespace tv::wiz
