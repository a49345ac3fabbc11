// The word wrap on arbitrary text and widths: no crash; every line fits the width unless it holds
// a single character; no character but blanks, tabs and line ends is lost or added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/info/text_wrap.h"

namespace {

std::string Ink(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t width = data[0] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // One unit per byte: simple, and exact enough to check the wrap's promises.
  const tv::TextWidth widthOf = [](std::string_view s) { return static_cast<int32_t>(s.size()); };
  const auto lines = tv::WrapText(text, width, widthOf);
  std::string joined;
  for (const std::string& l : lines) {
    joined += l;
    if (static_cast<int32_t>(l.size()) > width) {
      // Only a single character (one UTF-8 sequence) may be wider than the width.
      const unsigned char c = static_cast<unsigned char>(l[0]);
      const size_t seq = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (l.size() > seq) std::abort();
    }
  }
  if (Ink(joined) != Ink(text)) std::abort();
  return 0;
}
