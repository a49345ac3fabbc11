#include "frontend/core/list_files.h"

#include <cstring>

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

}  // namespace tv
