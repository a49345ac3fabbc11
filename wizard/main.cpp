// onboardix: walks a new operator through the first setup.
#include <cstring>
#include <iostream>

#include "shared/paths.h"

int main(int argc, char** argv) {
  tv::InitAppFolder(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: onboardix [--appdir DIR]\n";
      return 0;
    }
  }
  return 0;
}
