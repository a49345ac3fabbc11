// Loaded into the front end by the start-up benchmark (LD_PRELOAD): a thread that every 20 ms
// writes the bytes malloc holds in use (small and large blocks, all arenas) now and at their peak
// to the file named by TV_HEAP_PROBE, as "now peak\n". Nothing else of the program changes.
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void* Sample(void* arg) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(arg));
  size_t peak = 0;
  for (;;) {
    const struct mallinfo2 m = mallinfo2();
    const size_t now = m.uordblks + m.hblkhd;
    if (now > peak) peak = now;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%zu %zu\n", now, peak);
    if (n > 0) {
      // Padded so that a shorter line never leaves the end of a longer one behind.
      char padded[64];
      std::snprintf(padded, sizeof padded, "%-40.*s\n", n - 1, line);
      if (::pwrite(fd, padded, 41, 0) < 0) return nullptr;
    }
    const timespec wait{0, 20 * 1000 * 1000};
    nanosleep(&wait, nullptr);
  }
}

__attribute__((constructor)) void Start() {
  const char* file = std::getenv("TV_HEAP_PROBE");
  if (!file || !*file) return;
  const int fd = ::open(file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  pthread_t t;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attr, 64 * 1024);
  pthread_create(&t, &attr, Sample, reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
  pthread_attr_destroy(&attr);
}

}  // namespace
