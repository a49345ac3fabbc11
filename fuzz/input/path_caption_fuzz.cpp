// Caption templates and 3D model conditions as a skin author might write them, any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/path_captions.h"
#include "frontend/core/artwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tv::GameRecord g;
  for (int i = 0; i < tv::kFieldCount; ++i) g[i] = std::string(text.substr(0, i));
  tv::BuildPathCaption(
      text, [&g](int n) { return g[n]; }, "caption");
  tv::ModelConditionHolds(text, g);
  return 0;
}
