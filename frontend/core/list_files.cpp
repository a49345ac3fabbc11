#include "frontend/core/list_files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tv {

int64_t CountLines(std::string_view text) {
  int64_t lines = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    // Find the next CR or LF quickly; most lines are short but the file can be large.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf ? lf : end;
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
    if (cr) {
      ++lines;
      p = (cr + 1 < end && cr[1] == '\n') ? cr + 2 : cr + 1;
    } else if (lf) {
      ++lines;
      p = lf + 1;
    } else {
      ++lines;  // text after the last line end
      break;
    }
  }
  return lines;
}

int64_t CountFileLines(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return -1;
  int64_t lines = 0;
  // The text after the last line end read so far (a line's start, or a CR that may begin a
  // CR LF) is carried to the next block.
  std::string buffer;
  char block[64 * 1024];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, f);
    if (got == 0) break;
    buffer.append(block, got);
    size_t keep = buffer.size();
    if (buffer.back() == '\r') --keep;  // its LF may come in the next block
    const size_t last = buffer.find_last_of("\r\n", keep == 0 ? 0 : keep - 1);
    if (last == std::string::npos || last >= keep) continue;
    lines += CountLines(std::string_view(buffer).substr(0, last + 1));
    buffer.erase(0, last + 1);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return -1;
  return lines + CountLines(buffer);
}

}  // namespace tv
