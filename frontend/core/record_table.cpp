#include "frontend/core/record_table.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "frontend/core/list_files.h"

namespace tv {
namespace {

// How the reader treats each character.
enum CharClass : uint8_t { kPlain, kBar, kDropped, kLineEnd };

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> c{};
  c['|'] = kBar;
  c['\t'] = kDropped;
  c['"'] = kDropped;
  c['\r'] = kLineEnd;
  c['\n'] = kLineEnd;
  return c;
}
constexpr std::array<uint8_t, 256> kCharClass = MakeCharClasses();

// Field boundaries of one line: begin of each field, end of the last one read.
struct Bounds {
  size_t begin[kFieldCount];
  size_t end;
  int fields;
};

// The fields of a line without removed characters; offsets relative to the line.
Bounds SplitLine(std::string_view line) {
  Bounds b{};
  b.fields = 1;
  b.begin[0] = 0;
  size_t p = 0;
  for (;;) {
    size_t bar = line.find('|', p);
    if (bar == std::string_view::npos) {
      b.end = line.size();
      return b;
    }
    if (b.fields == kFieldCount) {
      b.end = bar;  // parts beyond the fourteenth field are dropped
      return b;
    }
    p = bar + 1;
    b.begin[b.fields++] = p;
  }
}

constexpr size_t kBlock = 64 * 1024;

}  // namespace

const char* RecordTable::Store::Add(std::string_view text) {
  if (text.size() > room - used || blocks.empty()) {
    room = std::max(kBlock, text.size());
    blocks.push_back(std::make_unique<char[]>(room));
    used = 0;
  }
  char* at = blocks.back().get() + used;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  used += text.size();
  return at;
}

void RecordTable::clear() {
  store_.reset();
  textSize_ = 0;
  lines_ = 0;
  std::vector<Row>().swap(rows_);
  std::vector<LongRow>().swap(longRows_);
}

void RecordTable::AddRow(const char* line, const size_t* begin, size_t end, int fields) {
  Row row{};
  row.line = line;
  if (end < UINT8_MAX) {
    for (int f = 0; f < fields; ++f) row.begin[f] = static_cast<uint8_t>(begin[f]);
    row.end = static_cast<uint8_t>(end);
    row.fields = static_cast<uint8_t>(fields);
  } else {
    LongRow lr{};
    for (int f = 0; f < fields; ++f) lr.begin[f] = static_cast<uint32_t>(begin[f]);
    lr.end = static_cast<uint32_t>(end);
    lr.fields = static_cast<uint32_t>(fields);
    const auto index = static_cast<uint32_t>(longRows_.size());
    std::memcpy(row.begin, &index, sizeof index);
    row.fields = kLong;
    longRows_.push_back(lr);
  }
  rows_.push_back(row);
}

void RecordTable::Load(FileText text, int64_t limit) {
  clear();
  store_ = std::make_shared<Store>();
  store_->file = std::move(text);
  // Offsets within a line are 32-bit: a text is far below 2 GiB.
  const std::string_view all = store_->file.view().substr(0, INT32_MAX - 1);
  textSize_ = all.size();
  const char* s = all.data();
  const size_t n = all.size();
  // Room for lines of 32 bytes on average (a catalogue's are longer); pages never written
  // cost nothing.
  if (limit > 0) rows_.reserve(static_cast<size_t>(std::min<int64_t>(limit, n / 32 + 64)));
  size_t pos = 0;
  std::string cleaned;
  while (pos < n && static_cast<int64_t>(rows_.size()) < limit) {
    // The line, its field separators, and whether it holds characters to remove.
    size_t end = pos;
    bool dirty = false;
    Bounds b{};
    b.fields = 1;
    b.end = SIZE_MAX;
    auto bar = [&](size_t at) {
      if (b.fields < kFieldCount) {
        b.begin[b.fields++] = at - pos + 1;
      } else if (b.end == SIZE_MAX) {
        b.end = at - pos;  // parts beyond the fourteenth field are dropped
      }
    };
    bool ended = false;
#ifdef __SSE2__
    // Sixteen characters at a time: masks of the separators, the line ends and the characters
    // to remove.
    const __m128i kBars = _mm_set1_epi8('|'), kCr = _mm_set1_epi8('\r'), kLf = _mm_set1_epi8('\n'),
                  kTab = _mm_set1_epi8('\t'), kQuote = _mm_set1_epi8('"');
    while (end + 16 <= n) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + end));
      auto bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, kBars)));
      auto ends = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, kCr), _mm_cmpeq_epi8(v, kLf))));
      auto drops = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, kTab), _mm_cmpeq_epi8(v, kQuote))));
      unsigned before = 0xFFFF;  // the characters before the line end
      if (ends) before = (1u << __builtin_ctz(ends)) - 1;
      if (drops & before) dirty = true;
      for (bars &= before; bars; bars &= bars - 1)
        bar(end + static_cast<size_t>(__builtin_ctz(bars)));
      if (ends) {
        end += static_cast<size_t>(__builtin_ctz(ends));
        ended = true;
        break;
      }
      end += 16;
    }
#endif
    for (; !ended && end < n; ++end) {
      uint8_t k = kCharClass[static_cast<unsigned char>(s[end])];
      if (k == kPlain) continue;
      if (k == kLineEnd) break;
      if (k == kDropped) {
        dirty = true;
      } else {
        bar(end);
      }
    }
    std::string_view line = all.substr(pos, end - pos);
    if (b.end == SIZE_MAX) b.end = line.size();
    const char* stored = s + pos;
    if (dirty) {
      cleaned.clear();
      for (char c : line) {
        if (kCharClass[static_cast<unsigned char>(c)] == kPlain || c == '|') cleaned += c;
      }
      b = SplitLine(cleaned);
      line = cleaned;
    }
    size_t romLength = (b.fields > 1 ? b.begin[1] - 1 : b.end) - b.begin[0];
    if (romLength == 0) break;  // an empty field 0 ends the table
    if (dirty) stored = store_->Add(line.substr(0, b.end));
    AddRow(stored, b.begin, b.end, b.fields);
    // Past the line end: CR LF, LF or a lone CR.
    pos = end;
    if (pos < n) pos += (s[pos] == '\r' && pos + 1 < n && s[pos + 1] == '\n') ? 2 : 1;
  }
  // Every line read made a row; the lines after the stop are counted as well.
  lines_ = static_cast<int64_t>(rows_.size()) + CountLines(all.substr(std::min(pos, n)));
}

void RecordTable::RowBounds(size_t r, size_t* begin, size_t& end, int& fields) const {
  const Row& row = rows_[r];
  if (row.fields == kLong) {
    uint32_t index;
    std::memcpy(&index, row.begin, sizeof index);
    const LongRow& lr = longRows_[index];
    fields = static_cast<int>(lr.fields);
    for (int f = 0; f < fields; ++f) begin[f] = lr.begin[f];
    end = lr.end;
  } else {
    fields = row.fields;
    for (int f = 0; f < fields; ++f) begin[f] = row.begin[f];
    end = row.end;
  }
}

int RecordTable::Fields(size_t r) const {
  if (r >= rows_.size()) return 0;
  const Row& row = rows_[r];
  if (row.fields != kLong) return row.fields;
  uint32_t index;
  std::memcpy(&index, row.begin, sizeof index);
  return static_cast<int>(longRows_[index].fields);
}

std::string_view RecordTable::Line(size_t r) const {
  if (r >= rows_.size()) return {};
  size_t begin[kFieldCount], end;
  int fields;
  RowBounds(r, begin, end, fields);
  return std::string_view(rows_[r].line, end);
}

std::string_view RecordTable::Field(size_t r, int f) const {
  if (r >= rows_.size() || f < 0 || f >= kFieldCount) return {};
  const Row& row = rows_[r];
  if (row.fields != kLong) {
    if (f >= row.fields) return {};
    const size_t begin = row.begin[f];
    const size_t end = f + 1 < row.fields ? row.begin[f + 1] - 1u : row.end;
    return std::string_view(row.line + begin, end - begin);
  }
  size_t begin[kFieldCount], end;
  int fields;
  RowBounds(r, begin, end, fields);
  if (f >= fields) return {};
  const size_t last = f + 1 < fields ? begin[f + 1] - 1 : end;
  return std::string_view(row.line + begin[f], last - begin[f]);
}

RecordView RecordTable::View(size_t r) const {
  RecordView v;
  if (r >= rows_.size()) return v;
  size_t begin[kFieldCount], end;
  int fields;
  RowBounds(r, begin, end, fields);
  const char* line = rows_[r].line;
  for (int f = 0; f < fields; ++f) {
    const size_t last = f + 1 < fields ? begin[f + 1] - 1 : end;
    v.Set(f, std::string_view(line + begin[f], last - begin[f]));
  }
  return v;
}

void RecordTable::Append(RecordView record) {
  // The line is made whole before it is stored: the record may be a view of this table.
  std::string line;
  size_t begin[kFieldCount];
  for (int f = 0; f < kFieldCount; ++f) {
    if (f) line += '|';
    begin[f] = line.size();
    line += record[f];
  }
  if (!store_) store_ = std::make_shared<Store>();
  AddRow(store_->Add(line), begin, line.size(), kFieldCount);
}

void RecordTable::Erase(size_t r) {
  if (r < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(r));
}

}  // namespace tv
