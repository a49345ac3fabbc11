// The background playlist reader on arbitrary m3u bytes: it must never crash, and what it builds
// must keep its shape (entries joined by "|", the first track repeated at the end).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/media/playlist.h"
#include "shared/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view m3u(reinterpret_cast<const char*>(data), size);
  std::string playlist = tv::BuildPlaylist(m3u, "\\skin\\");
  auto entries = tv::Split(playlist, '|');
  if (entries.size() >= 2 && m3u.find('|') == std::string_view::npos &&
      entries.front() != entries.back())
    std::abort();  // the first track must come again at the end
  for (const auto& e : entries) (void)tv::TrackFileName(e);
  return 0;
}
