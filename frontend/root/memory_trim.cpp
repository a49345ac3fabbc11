#include "frontend/root/memory_trim.h"

#include <malloc.h>

namespace tv {

void StartMemoryTrim(EventLoop& loop) {
  loop.Add("timMemoryTrim", kMemoryTrimMs, true, [] { ::malloc_trim(0); });
}

}  // namespace tv
