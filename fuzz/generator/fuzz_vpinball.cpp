/*
 * Feeds arbitrary bytes as lines to ParseVisualPinball, then formats its records with
 * MasterListText; only crashes fail.
 */
#include <cstdint>
#include <string>

#include "generator/vpinball.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::gen::StringLines in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<tv::GameRecord> out;
  tv::gen::ParseVisualPinball(in, out);
  tv::MasterListText(out);
  return 0;
}
