// dirs.ini: both readers, and the search and filter rules of every block they find.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/core/search.h"
#include "frontend/core/vdirs.h"
#include "shared/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tv::GameRecord r;
  for (int i = 0; i < tv::kFieldCount; ++i) r[i] = "Pac-Man " + std::to_string(i);
  auto full = tv::ParseVdirBlocks(text, true);
  auto quick = tv::ParseVdirBlocks(text, false);
  // Every quick block has a line of its own: never more blocks than lines.
  if (quick.size() * 6 > text.size() + 6) std::abort();
  tv::CountPathLines(text);
  for (const auto& b : full) {
    for (auto term : tv::SplitView(b.search, ';')) {
      tv::SearchTerm t = tv::ParseSearchTerm(term);
      if (t.field >= tv::kFieldCount) std::abort();
      tv::TermMatches(t, r);
    }
    auto rules = tv::ParseFilters(b.filters);
    for (const auto& rule : rules) {
      if (rule.field > tv::kDriverSource) std::abort();
    }
    tv::FilterEntry(r, rules);
  }
  return 0;
}
