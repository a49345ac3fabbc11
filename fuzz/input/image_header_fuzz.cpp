// Any bytes as the start of a picture file: the size reader must stay inside its buffer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto s = tv::ImageSizeFromHeader(std::span<const uint8_t>(data, size));
  if (s && (s->width < 0 || s->width > 65535 || s->height < 0 || s->height > 65535))
    __builtin_trap();
  return 0;
}
