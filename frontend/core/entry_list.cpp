#include "frontend/core/entry_list.h"

#include <utility>

namespace tv {

void EntryList::Defer(FileText text, int64_t limit) {
  table_.clear();
  pending_ = std::move(text);
  limit_ = limit;
  deferred_ = true;
}

RecordTable& EntryList::Table() const {
  if (deferred_) {
    deferred_ = false;
    table_.Load(std::move(pending_), limit_);
    pending_ = FileText();
  }
  return table_;
}

bool EntryList::empty() const {
  if (!deferred_) return table_.empty();
  if (limit_ <= 0) return true;
  // Empty unless the first line's field 0 keeps a character once tabs and quotes are removed.
  for (char c : pending_.view()) {
    if (c == '|' || c == '\r' || c == '\n') return true;
    if (c != '\t' && c != '"') return false;
  }
  return true;
}

void EntryList::clear() {
  table_.clear();
  pending_ = FileText();
  deferred_ = false;
}

}  // namespace tv
