// tallyforge: writes the game catalogue masterlist.lst by running MAME.
#include <cstring>
#include <iostream>

#include "shared/paths.h"

int main(int argc, char** argv) {
  tv::InitAppFolder(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: tallyforge [-s] [--dir DIR] [--appdir DIR]\n";
      return 0;
    }
  }
  return 0;
}
