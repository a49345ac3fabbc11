// scheme.cfg reader: never crashes, and once a read fails no later value is taken.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/presentation/legacy_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tv::LegacyScheme s = tv::ParseLegacyScheme(text);
  const bool seen[] = {
      s.FontName.has_value(),     s.FontSize.has_value(),       s.BackgroundColor.has_value(),
      s.FontColor.has_value(),    s.HighlightColor.has_value(), s.MenuAlpha.has_value(),
      s.Pulsing.has_value(),      s.FontAlpha.has_value(),      s.HighlightedFontAlpha.has_value(),
      s.InFrontOfList.has_value()};
  bool gap = false;
  for (bool v : seen) {
    if (!v)
      gap = true;
    else if (gap)
      std::abort();
  }
  // Reading value by value never yields anything after the reader closed.
  tv::SequentialReader r(text);
  for (int i = 0; i < 64; ++i) {
    const bool wasClosed = r.closed();
    const bool got = (i % 3 == 0 ? r.Text().has_value() : r.Number().has_value());
    if (wasClosed && got) std::abort();
  }
  return 0;
}
