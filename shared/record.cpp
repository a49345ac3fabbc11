#include "shared/record.h"

#include <algorithm>

#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv {
namespace {

GameRecord FromParts(std::string_view s) {
  GameRecord r;
  size_t field = 0, start = 0;
  while (field < kFieldCount) {
    size_t p = s.find('|', start);
    if (p == std::string_view::npos) {
      r.f[field] = s.substr(start);
      break;
    }
    r.f[field++] = s.substr(start, p - start);
    start = p + 1;
  }
  return r;
}

}  // namespace

GameRecord ParseRecordLine(std::string_view line) {
  std::string clean;
  clean.reserve(line.size());
  for (char c : line) {
    if (c != '\n' && c != '\r' && c != '\t' && c != '"') clean += c;
  }
  return FromParts(clean);
}

GameRecord ParseRecordLineRaw(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return FromParts(line);
}

std::string FormatRecordLine(RecordView r) {
  std::string out;
  size_t n = kFieldCount;
  for (int i = 0; i < kFieldCount; ++i) n += r[i].size();
  out.reserve(n);
  for (int i = 0; i < kFieldCount; ++i) {
    if (i) out += '|';
    out += r[i];
  }
  return out;
}

std::string CleanFieldValue(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string CollectionKey(const GameRecord& r) {
  std::string key = "|";
  for (int i = 1; i <= 12; ++i) {
    key += r[i];
    key += '|';
  }
  key += '^';
  key += r[kRom];
  return key;
}

bool CatalogueLess(const GameRecord& a, const GameRecord& b) {
  // Field by field, as the collection key compares when its "|" separators sort below every
  // other character (a title that is the start of another sorts first: "Galaxian" before
  // "Galaxian Part 4"), without building the keys.
  for (int i = 1; i <= 12; ++i) {
    int c = CompareNoCase(a[i], b[i]);
    if (c) return c < 0;
  }
  return CompareNoCase(a[kRom], b[kRom]) < 0;
}

void SortCatalogue(std::vector<GameRecord>& records) {
  std::stable_sort(records.begin(), records.end(), CatalogueLess);
}

std::string MasterListText(std::vector<GameRecord> records) {
  // Values are cleaned before sorting, so the file is in order for what it actually holds.
  size_t bytes = 0;
  for (GameRecord& r : records) {
    r[kFavorite].clear();
    for (auto& v : r.f) {
      v = CleanFieldValue(v);
      bytes += v.size() + 1;
    }
    bytes += 1;
  }
  SortCatalogue(records);
  std::string out;
  out.reserve(bytes);
  for (const GameRecord& r : records) {
    if (r[kRom].empty()) continue;
    out += FormatRecordLine(r);
    out += "\r\n";
  }
  return out;
}

bool WriteMasterList(const std::filesystem::path& file, std::vector<GameRecord> records,
                     std::string* error) {
  return ReplaceFileContents(file, MasterListText(std::move(records)), error);
}

}  // namespace tv
