// The ClrMamePro header scan, followed by the game parser from where it stopped.
#include <cstdint>
#include <string>

#include "generator/categories.h"
#include "generator/dat_header.h"
#include "generator/listinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::gen::StringLines in(std::string(reinterpret_cast<const char*>(data), size));
  std::string emulator = tv::gen::ScanDatHeader(in);
  // The category file name made from it always stays in the folder.
  if (tv::gen::CategoryFileFor("catvers", emulator).parent_path() != "catvers") __builtin_trap();
  tv::gen::ListInfoOptions opt;
  opt.emulator = emulator;
  std::vector<tv::GameRecord> out;
  tv::gen::ParseListInfoBlocks(in, opt, out);
  return 0;
}
