/*
 * Matching for the search dialog: characters roll through kSearchAlphabet, a row becomes
 * upper-cased trimmed text, and FindNext scans the titles from after the selection, wrapping to
 * the top once.
 */
#include "frontend/menus/find_next.h"

#include "shared/text.h"

namespace tv {

int RollSearchChar(int index, int step) {
  const int n = static_cast<int>(kSearchAlphabet.size());
  // Adding n before the second modulo keeps negative steps in range: index 0 with step -1 gives
  // (-1 + 37) % 37 = 36.
  return ((index + step) % n + n) % n;
}

std::string SearchTextOf(std::string_view row) {
  std::string text(row);
  for (char& c : text)
    if (c == '_') c = ' ';
  return Trim(UpperAscii(text));
}

FindResult FindNext(const std::vector<std::string>& titles, int selected, std::string_view text) {
  const int count = static_cast<int>(titles.size());
  FindResult r;
  auto matches = [&](int i) {
    return UpperAscii(titles[static_cast<size_t>(i)]).find(text) != std::string::npos;
  };
  // A selection on the last entry, or past it, starts the scan at the top.
  const int start = selected >= count - 1 ? 0 : selected + 1;
  for (int i = start; i < count && r.match < 0; ++i)
    if (matches(i)) r.match = i;
  if (r.match < 0 && selected >= 0) {
    for (int i = 0; i < selected && i < count && r.match < 0; ++i)
      if (matches(i)) {
        r.match = i;
        r.wrapped = true;
      }
  }
  r.shown = r.match >= 0 ? r.match : (selected >= 0 ? selected : count - 1);
  return r;
}

}  // namespace tv
