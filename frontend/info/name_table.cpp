/*
 * Keeps names in one shared text block, with fixed-size rows pointing into it. Add appends in any
 * order, Finish sorts and removes duplicates once, and Find then binary-searches. Find gives
 * correct answers only after Finish.
 */
#include "frontend/info/name_table.h"

#include <algorithm>
#include <cstdint>

namespace tv {

void NameTable::Add(std::string_view name, uint32_t entry) {
  // Empty names are dropped, and so is any name whose offset or length would overflow the 32-bit
  // row fields.
  if (name.empty() || text_.size() + name.size() > UINT32_MAX) return;
  rows_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size()), entry});
  text_.append(name);
}

void NameTable::Finish() {
  // Stable: equal names keep file order, so the first entry listing a name is the one found.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [this](const Row& a, const Row& b) { return NameOf(a) < NameOf(b); });
  // unique keeps the first of each run of equal names, and the stable sort left that one as the
  // earliest added.
  rows_.erase(std::unique(rows_.begin(), rows_.end(),
                          [this](const Row& a, const Row& b) { return NameOf(a) == NameOf(b); }),
              rows_.end());
  rows_.shrink_to_fit();
  text_.shrink_to_fit();
}

std::optional<uint32_t> NameTable::Find(std::string_view name) const {
  auto it = std::lower_bound(rows_.begin(), rows_.end(), name,
                             [this](const Row& r, std::string_view n) { return NameOf(r) < n; });
  if (it == rows_.end() || NameOf(*it) != name) return std::nullopt;
  return it->entry;
}

size_t NameTable::MemoryBytes() const {
  return text_.capacity() + rows_.capacity() * sizeof(Row);
}

}  // namespace tv
