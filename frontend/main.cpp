// torvalle: the front end's entry. The window-less modes (operators' scripts) run here, in a
// program that loads no display, sound or video libraries; everything else hands over to the
// screen program beside it, which keeps this process's id, arguments and environment.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "frontend/root/batch_mode.h"
#include "shared/log.h"
#include "shared/paths.h"

namespace {

constexpr const char* kScreenProgram = "torvalle-ui";

}  // namespace

int main(int argc, char** argv) {
  auto app_folder = tv::InitAppFolder(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: torvalle [--appdir DIR] [-preview l,t,w,h] [--rebuild] [--print N]\n";
      return 0;
    }
  }
  if (auto status = tv::RunBatchMode(argc, argv)) return *status;

  const auto screen = tv::ProgramFolder() / kScreenProgram;
  execv(screen.c_str(), argv);
  const std::string why = std::strerror(errno);
  tv::OpenLog(app_folder / "torvalle.log");
  tv::Log("cannot start " + screen.string() + ": " + why);
  std::cerr << "torvalle: cannot start " << screen.string() << ": " << why << "\n";
  return 1;
}
