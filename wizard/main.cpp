// onboardix: walks a new operator through the first setup (see wizard/setup.h).
//
//   onboardix [--appdir DIR]
#include <cstring>
#include <iostream>

#include "shared/log.h"
#include "shared/paths.h"
#include "wizard/environment.h"
#include "wizard/prompt.h"
#include "wizard/runner.h"
#include "wizard/setup.h"

int main(int argc, char** argv) {
  const auto app = tv::InitAppFolder(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: onboardix [--appdir DIR]\n";
      return 0;
    }
  }
  tv::OpenLog(app / "onboardix.log");
  tv::wiz::ScreenPrompt prompt;
  tv::wiz::ProcessRunner runner;
  const auto outcome = tv::wiz::RunSetup(tv::wiz::FromProcess(app), prompt, runner);
  return outcome.flagWritten ? 0 : 1;
}
