// torvalle: the front end.
#include <cstring>
#include <iostream>

#include "shared/log.h"
#include "shared/paths.h"

int main(int argc, char** argv) {
  auto app = tv::InitAppFolder(argc, argv);
  tv::OpenLog(app / "torvalle.log");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: torvalle [--appdir DIR] [-preview l,t,w,h]\n";
      return 0;
    }
  }
  tv::Log("torvalle started in " + app.string());
  return 0;
}
