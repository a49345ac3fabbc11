// skin.ini reader: never crashes, and once a read fails no later value is taken.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/presentation/legacy_files.h"

namespace {

// Appends one flag per optional value: true when the reader gave that value.
template <typename T>
void Note(std::vector<bool>& seen, const std::optional<T>& v) {
  seen.push_back(v.has_value());
}

// Notes top and left, then width and height (swapped for the logo box), then visible only when
// withVisible is set.
void NoteBox(std::vector<bool>& seen, const tv::LegacyBox& b, bool withVisible, bool logo = false) {
  Note(seen, b.top);
  Note(seen, b.left);
  if (logo) {
    Note(seen, b.height);
    Note(seen, b.width);
  } else {
    Note(seen, b.width);
    Note(seen, b.height);
  }
  if (withVisible) Note(seen, b.visible);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tv::LegacySkin s = tv::ParseLegacySkin(text);
  std::vector<bool> seen;
  // Values are noted in the order the reader takes them, since the check below treats any true
  // after a false as a read past a failure.
  NoteBox(seen, s.snapshot, true);
  NoteBox(seen, s.cabinet, true);
  NoteBox(seen, s.flyer, true);
  NoteBox(seen, s.marquee, true);
  NoteBox(seen, s.list, false);
  Note(seen, s.columns);
  Note(seen, s.typeOfList);
  Note(seen, s.elementWidth);
  Note(seen, s.elementHeight);
  NoteBox(seen, s.path, true);
  Note(seen, s.navTop);
  Note(seen, s.navLeft);
  Note(seen, s.navVisible);
  Note(seen, s.spaceBetweenImages);
  Note(seen, s.listAlignment);
  Note(seen, s.pathAlignment);
  NoteBox(seen, s.logo, true, true);
  NoteBox(seen, s.title, true);
  NoteBox(seen, s.preview3d, true);
  Note(seen, s.backgroundStyle);
  Note(seen, s.snapUseVideos);
  Note(seen, s.previewUseVideos);
  // Once a value is missing, gap stays set; for example, seen = true, false, true aborts at the
  // third.
  bool gap = false;
  for (bool v : seen) {
    if (!v)
      gap = true;
    else if (gap)
      std::abort();  // a value taken after a failed read
  }
  return 0;
}
