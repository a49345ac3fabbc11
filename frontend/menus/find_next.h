// The search of the search dialog: the 37-character alphabet its cabinet keys roll through, the
// search text a row of characters spells, and FindNext over the titles of the current list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// "_" (a blank), the digits, then A to Z.
inline constexpr std::string_view kSearchAlphabet = "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The alphabet entry step places after (step > 0) or before (step < 0) entry index, wrapping.
int RollSearchChar(int index, int step);

// The row's characters with "_" as a blank, upper-cased and trimmed at both ends.
std::string SearchTextOf(std::string_view row);

struct FindResult {
  int match = -1;        // the entry found, or -1
  bool wrapped = false;  // found above the selection, after the end of the list
  int shown = -1;        // the entry whose title FoundTitle shows
};

// The next title (from the entry after `selected`, wrapping to the top once) that contains text,
// compared upper-cased. selected -1: nothing selected.
FindResult FindNext(const std::vector<std::string>& titles, int selected, std::string_view text);

}  // namespace tv
