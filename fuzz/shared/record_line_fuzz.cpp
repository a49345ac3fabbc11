// The catalogue line reader and the master list writer on any bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shared/record.h"

namespace {

bool Clean(const tv::GameRecord& r) {
  for (const std::string& f : r.f) {
    if (f.find_first_of("|\r\n\t\"") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<tv::GameRecord> records;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    tv::GameRecord r = tv::ParseRecordLine(line);
    // The reading rule leaves no separator, line end, tab or quote in a field, and a record
    // written out reads back the same.
    if (!Clean(r) || tv::ParseRecordLine(tv::FormatRecordLine(r)) != r) std::abort();
    tv::ParseRecordLineRaw(line);
    records.push_back(std::move(r));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Add the raw input as field values too, so the writer meets "|", "^" and line ends.
  tv::GameRecord raw;
  for (int i = 0; i < tv::kFieldCount; ++i) {
    raw[i] = std::string(text.substr(std::min(text.size(), static_cast<size_t>(i) * 3)));
  }
  records.push_back(raw);

  size_t named = std::count_if(records.begin(), records.end(),
                               [](const tv::GameRecord& r) { return !r[tv::kRom].empty(); });
  std::string out = tv::MasterListText(records);
  // One CR LF line per named record, each of exactly 14 fields, in catalogue order.
  size_t lines = 0;
  tv::GameRecord previous;
  size_t pos = 0;
  while (pos < out.size()) {
    size_t crlf = out.find("\r\n", pos);
    if (crlf == std::string::npos) std::abort();
    std::string_view line(out.data() + pos, crlf - pos);
    if (std::count(line.begin(), line.end(), '|') != tv::kFieldCount - 1) std::abort();
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    tv::GameRecord r = tv::ParseRecordLineRaw(line);
    if (lines > 0 && tv::CatalogueLess(r, previous)) std::abort();
    previous = r;
    ++lines;
    pos = crlf + 2;
  }
  if (lines != named) std::abort();
  return 0;
}
