#include "generator/master_list.h"

#include <algorithm>
#include <iterator>

#include "shared/safe_file.h"

namespace tv::gen {
namespace {

// CleanFieldValue in place: no copy per value.
void CleanInPlace(std::string& v) {
  for (char& c : v) {
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
  }
}

// The first 8 bytes of the title folded as CompareNoCase folds them, big-endian, 0 past the end.
// Two keys that differ order their titles as CompareNoCase does; equal keys say nothing.
uint64_t TitleKey(const std::string& title) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) {
    unsigned char c = i < title.size() ? static_cast<unsigned char>(title[i]) : 0;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    key = key << 8 | c;
  }
  return key;
}

}  // namespace

bool MasterListBuilder::Less(const std::vector<GameRecord>& records, const Entry& a,
                             const Entry& b) const {
  if (a.key != b.key) return a.key < b.key;
  return CatalogueLess(records[a.index], records[b.index]);
}

void MasterListBuilder::SortRun(const std::vector<GameRecord>& records, size_t from, size_t to) {
  std::vector<Entry> run(to - from);
  for (size_t i = from; i < to; ++i) run[i - from] = {keys_[i], static_cast<uint32_t>(i)};
  std::stable_sort(run.begin(), run.end(),
                   [&](const Entry& a, const Entry& b) { return Less(records, a, b); });
  runs_.push_back(std::move(run));
  sorted_ = to;
}

void MasterListBuilder::Update(std::vector<GameRecord>& records) {
  for (size_t i = lines_.size(); i < records.size(); ++i) {
    GameRecord& r = records[i];
    r[kFavorite].clear();
    size_t bytes = kFieldCount + 1;
    for (auto& v : r.f) {
      CleanInPlace(v);
      bytes += v.size();
    }
    std::string line;
    if (!r[kRom].empty()) {
      line.reserve(bytes);
      for (int f = 0; f < kFieldCount; ++f) {
        if (f) line += '|';
        line += r[f];
      }
      line += "\r\n";
    }
    lines_.push_back(std::move(line));
    keys_.push_back(TitleKey(r[kDescription]));
  }
  while (records.size() - sorted_ >= kRunSize) SortRun(records, sorted_, sorted_ + kRunSize);
}

const std::vector<MasterListBuilder::Entry>& MasterListBuilder::Order(
    std::vector<GameRecord>& records) {
  Update(records);
  if (sorted_ < records.size()) SortRun(records, sorted_, records.size());
  if (runs_.empty()) runs_.emplace_back();
  // Neighbouring runs are merged pairwise; std::merge takes the first run's record on a tie and
  // the runs are in arrival order, so the result is the stable order of the whole list.
  auto less = [&](const Entry& a, const Entry& b) { return Less(records, a, b); };
  while (runs_.size() > 1) {
    std::vector<std::vector<Entry>> merged;
    for (size_t i = 0; i + 1 < runs_.size(); i += 2) {
      std::vector<Entry> m;
      m.reserve(runs_[i].size() + runs_[i + 1].size());
      std::merge(runs_[i].begin(), runs_[i].end(), runs_[i + 1].begin(), runs_[i + 1].end(),
                 std::back_inserter(m), less);
      merged.push_back(std::move(m));
    }
    if (runs_.size() % 2) merged.push_back(std::move(runs_.back()));
    runs_ = std::move(merged);
  }
  return runs_.front();
}

void MasterListBuilder::Reset() {
  lines_.clear();
  keys_.clear();
  runs_.clear();
  sorted_ = 0;
}

std::string MasterListBuilder::Text(std::vector<GameRecord>& records) {
  const auto& order = Order(records);
  size_t bytes = 0;
  for (const auto& l : lines_) bytes += l.size();
  std::string out;
  out.reserve(bytes);
  for (const Entry& e : order) out += lines_[e.index];
  Reset();
  return out;
}

bool MasterListBuilder::Write(std::vector<GameRecord>& records, const std::filesystem::path& file,
                              std::string* error) {
  const auto& order = Order(records);
  SafeFileWriter w(file);
  // Lines go out in pieces of about a megabyte; the whole text is never held at once.
  std::string piece;
  piece.reserve((1 << 20) + 4096);
  for (const Entry& e : order) {
    piece += lines_[e.index];
    if (piece.size() >= (1 << 20)) {
      w.Write(piece);
      piece.clear();
    }
  }
  w.Write(piece);
  Reset();
  return w.Commit(error);
}

}  // namespace tv::gen
