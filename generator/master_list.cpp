#include "generator/master_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::gen {
namespace {

constexpr size_t kBlockSize = 1 << 20;

// CleanFieldValue in place: no copy per value.
void CleanInPlace(std::string& v) {
  for (char& c : v) {
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
  }
}

// The first 8 bytes of the title folded as CompareNoCase folds them, big-endian, 0 past the end.
// Two keys that differ order their titles as CompareNoCase does; equal keys say nothing.
uint64_t TitleKey(std::string_view title) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) {
    unsigned char c = i < title.size() ? static_cast<unsigned char>(title[i]) : 0;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    key = key << 8 | c;
  }
  return key;
}

// Walks the fields of a stored line in order; its values were cleaned, so every "|" separates
// two of them.
struct FieldWalker {
  std::string_view line;
  size_t pos = 0;
  std::string_view Next() {
    size_t bar = line.find('|', pos);
    if (bar == std::string_view::npos) bar = line.size();
    std::string_view f = line.substr(pos, bar - pos);
    pos = bar < line.size() ? bar + 1 : line.size();
    return f;
  }
};

}  // namespace

bool MasterListBuilder::Less(const Entry& a, const Entry& b) {
  if (a.key != b.key) return a.key < b.key;
  // CatalogueLess on the stored lines: fields 1 to 12, then the name (field 0, first in a line).
  FieldWalker wa{{a.line, a.size}}, wb{{b.line, b.size}};
  std::string_view romA = wa.Next(), romB = wb.Next();
  for (int i = 1; i <= 12; ++i) {
    int c = CompareNoCase(wa.Next(), wb.Next());
    if (c) return c < 0;
  }
  return CompareNoCase(romA, romB) < 0;
}

std::string_view MasterListBuilder::Store(const GameRecord& r, size_t bytes) {
  if (blockSize_ - blockUsed_ < bytes) {
    blockSize_ = std::max(kBlockSize, bytes);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* line = blocks_.back().get() + blockUsed_;
  char* p = line;
  for (int f = 0; f < kFieldCount; ++f) {
    if (f) *p++ = '|';
    std::memcpy(p, r[f].data(), r[f].size());
    p += r[f].size();
  }
  blockUsed_ += bytes;
  return {line, bytes};
}

void MasterListBuilder::Add(GameRecord& r) {
  r[kFavorite].clear();
  size_t bytes = kFieldCount - 1;
  for (auto& v : r.f) {
    CleanInPlace(v);
    bytes += v.size();
  }
  // A record without a name is never written; leaving it out keeps the others' order.
  if (r[kRom].empty()) return;
  std::string_view line = Store(r, bytes);
  pending_.push_back({TitleKey(r[kDescription]), line.data(), static_cast<uint32_t>(bytes)});
  if (pending_.size() >= kRunSize) SortPending();
}

void MasterListBuilder::SortPending() {
  if (pending_.empty()) return;
  std::stable_sort(pending_.begin(), pending_.end(), Less);
  runs_.push_back(std::move(pending_));
  pending_ = {};
  pending_.reserve(kRunSize);
}

const std::vector<MasterListBuilder::Entry>& MasterListBuilder::Order() {
  SortPending();
  if (runs_.empty()) runs_.emplace_back();
  // Neighbouring runs are merged pairwise; std::merge takes the first run's record on a tie and
  // the runs are in arrival order, so the result is the stable order of the whole list.
  while (runs_.size() > 1) {
    std::vector<std::vector<Entry>> merged;
    for (size_t i = 0; i + 1 < runs_.size(); i += 2) {
      std::vector<Entry> m;
      m.reserve(runs_[i].size() + runs_[i + 1].size());
      std::merge(runs_[i].begin(), runs_[i].end(), runs_[i + 1].begin(), runs_[i + 1].end(),
                 std::back_inserter(m), Less);
      merged.push_back(std::move(m));
    }
    if (runs_.size() % 2) merged.push_back(std::move(runs_.back()));
    runs_ = std::move(merged);
  }
  return runs_.front();
}

void MasterListBuilder::Reset() {
  runs_.clear();
  pending_.clear();
  blocks_.clear();
  blockUsed_ = blockSize_ = 0;
}

std::string MasterListBuilder::Text() {
  const auto& order = Order();
  size_t bytes = 0;
  for (const Entry& e : order) bytes += e.size + 2;
  std::string out;
  out.reserve(bytes);
  for (const Entry& e : order) out.append(e.line, e.size).append("\r\n");
  Reset();
  return out;
}

bool MasterListBuilder::Write(const std::filesystem::path& file, std::string* error) {
  const auto& order = Order();
  SafeFileWriter w(file);
  // Lines go out in pieces of about a megabyte; the whole text is never held at once.
  std::string piece;
  piece.reserve(kBlockSize + 4096);
  for (const Entry& e : order) {
    piece.append(e.line, e.size).append("\r\n");
    if (piece.size() >= kBlockSize) {
      w.Write(piece);
      piece.clear();
    }
  }
  w.Write(piece);
  bool ok = w.Commit(error);
  Reset();
  return ok;
}

}  // namespace tv::gen
