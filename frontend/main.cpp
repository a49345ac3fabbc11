// torvalle: the front end.
#include <cstring>
#include <iostream>

#include "frontend/core/batch_mode.h"
#include "shared/log.h"
#include "shared/paths.h"

int main(int argc, char** argv) {
  auto app = tv::InitAppFolder(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: torvalle [--appdir DIR] [-preview l,t,w,h] [--rebuild] [--print N]\n";
      return 0;
    }
  }
  if (auto status = tv::RunBatchMode(argc, argv)) return *status;
  tv::OpenLog(app / "torvalle.log");
  tv::Log("torvalle started in " + app.string());
  return 0;
}
