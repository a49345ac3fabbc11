// Hands the memory the front end has freed back to the system now and then. The C library keeps
// freed memory for reuse; over a long run of pictures, videos and lists met and dropped, what it
// kept grew the front end by about 60 MB although the memory in use stayed the same.
#pragma once

#include "platform/event_loop.h"

namespace tv {

inline constexpr int kMemoryTrimMs = 30000;

// Large blocks are given back when freed, and the timer "timMemoryTrim" (kMemoryTrimMs,
// running) on the loop gives back the rest of what was freed.
void StartMemoryTrim(EventLoop& loop);

}  // namespace tv
