#include "frontend/root/memory_trim.h"

#include <malloc.h>

namespace tv {

void StartMemoryTrim(EventLoop& loop) {
  // Large blocks (pictures, video pictures) go straight to the system and back when freed: the C
  // library would otherwise raise this bound each time such a block is freed, and keep them.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  loop.Add("timMemoryTrim", kMemoryTrimMs, true, [] { ::malloc_trim(0); });
}

}  // namespace tv
