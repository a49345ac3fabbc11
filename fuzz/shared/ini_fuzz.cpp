// The INI reader and writer on any bytes: no crash, and a key just written reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/ini.h"
#include "shared/val.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tv::IniFile ini = tv::IniFile::Parse(text);
  for (const std::string& section : ini.Sections()) {
    for (const std::string& key : ini.Keys(section)) {
      std::string v = ini.Get(section, key, "d");
      if (v.size() > tv::kIniValueLimit) std::abort();
      tv::Val(v);
      tv::Whole(v);
      tv::BoolWord(v);
    }
  }
  // Write a key whose name and value come from the input, then read it back.
  static const char* const kSections[] = {"BookKeeping", "Zarvane", "DX", "a"};
  static const char* const kKeys[] = {"tempLi", "Mute", "FPS", "x"};
  const size_t pick = size ? data[0] % 4 : 0;
  std::string value;
  for (size_t i = 1; i < size && value.size() < 40; ++i) {
    char c = static_cast<char>(data[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-') value += c;
  }
  std::string written = tv::IniSetValue(text, kSections[pick], kKeys[pick], value);
  if (tv::IniFile::Parse(written).Get(kSections[pick], kKeys[pick], "<none>") != value) {
    std::abort();
  }
  return 0;
}
