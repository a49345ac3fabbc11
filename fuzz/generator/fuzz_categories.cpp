// Category files (catver.ini layout) on any text: the tables and the look-ups of a record by its
// ROM and parent; then every word of the text as a ROM name of a seeding parse, whose file must
// read back with each usable name under the seeded category.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "generator/categories.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("=\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::fuzz::ScratchFolder folder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = Words(text);
  tv::gen::CategoryFile cats;
  cats.UseTables(tv::gen::ParseCategoryTables(text));
  for (const std::string& w : words) {
    tv::GameRecord r;
    r[tv::kRom] = w;
    r[tv::kCloneOf] = w.substr(0, 3);
    r[tv::kCategory] = std::string(tv::gen::kNoCategory);
    r[tv::kVerAdded] = std::string(tv::gen::kNoVersion);
    cats.Lookup(r);
    tv::gen::MarkTooLate(r);
    if (r[tv::kCategory].size() > 999 || r[tv::kVerAdded].size() > 999) __builtin_trap();
  }

  std::error_code ec;
  std::filesystem::remove_all(folder.path() / "catvers", ec);
  tv::gen::CategoryFile seeds;
  if (!seeds.Prepare(folder.path() / "catvers", "Fuzz") || !seeds.seeding()) __builtin_trap();
  for (const std::string& w : words) {
    tv::GameRecord r;
    r[tv::kRom] = w;
    seeds.Lookup(r);
  }
  if (!seeds.Finish()) __builtin_trap();
  std::string written;
  if (!tv::ReadWholeFile(seeds.file(), written)) __builtin_trap();
  const tv::gen::CategoryTables back = tv::gen::ParseCategoryTables(written);
  for (const std::string& w : words) {
    const std::string key = tv::LowerAscii(tv::Trim(w));
    if (key.empty() || key[0] == ';' || key[0] == '[' || key.size() > 999) continue;
    auto found = back.category.find(key);
    if (found == back.category.end() || found->second != tv::gen::kSeededCategory) __builtin_trap();
  }
  return 0;
}
