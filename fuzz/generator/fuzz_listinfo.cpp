// The listinfo block parser on any text, as MAME's own list (lockstep files cut from the same
// input) and as a dat file with a category table.
#include <cstdint>
#include <string>

#include "generator/categories.h"
#include "generator/listinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<tv::GameRecord> out;
  {
    tv::gen::StringLines in(text);
    tv::gen::StringLines details(text.substr(0, text.size() / 2));
    tv::gen::StringLines gamelist(text.substr(text.size() / 2));
    tv::gen::SkipGamelistHeader(gamelist);
    tv::gen::ListInfoOptions opt;
    opt.mameList = true;
    opt.emulator = "MAME";
    opt.lockstep = {&details, &gamelist};
    tv::gen::ParseListInfoBlocks(in, opt, out);
  }
  {
    tv::gen::CategoryFile cats;
    cats.UseTables(tv::gen::ParseCategoryTables(text));
    tv::gen::StringLines in(text);
    tv::gen::ListInfoOptions opt;
    opt.emulator = "Other";
    opt.categories = &cats;
    tv::gen::ParseListInfoBlocks(in, opt, out);
  }
  tv::MasterListText(out);
  return 0;
}
