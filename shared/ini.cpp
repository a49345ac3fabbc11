#include "shared/ini.h"

#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv {
namespace {

// One line of the file without its line end, and where its line end begins and ends.
struct Line {
  std::string_view text;
  size_t begin;  // offset of the line in the file
  size_t end;    // offset after the line end
};

// A UTF-8 byte-order mark (Notepad writes one) is not part of the first line: a section header
// behind it must still be found, and a write keeps it in place.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::vector<Line> SplitLines(std::string_view s) {
  std::vector<Line> lines;
  size_t i = s.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] != '\n' && s[j] != '\r') ++j;
    size_t e = j;
    if (e < s.size() && s[e] == '\r') ++e;
    if (e < s.size() && s[e] == '\n') ++e;
    lines.push_back({s.substr(i, j - i), i, e});
    i = e;
  }
  return lines;
}

// "[name]" → name; nothing when the line is not a section header.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  std::string_view name = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
  return TrimView(name);
}

// Key and value of a "key=value" line; nothing for comments and lines without "=".
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(TrimView(t.substr(0, eq)), TrimView(t.substr(eq + 1)));
}

std::string CleanValue(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  if (v.size() > kIniValueLimit) v = v.substr(0, kIniValueLimit);
  return std::string(v);
}

std::string_view LineEndOf(std::string_view text) {
  size_t lf = text.find('\n');
  if (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) return "\n";
  return "\r\n";
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  Section* current = nullptr;
  for (const Line& line : SplitLines(text)) {
    if (auto name = SectionName(line.text)) {
      ini.sections_.push_back({std::string(*name), {}});
      current = &ini.sections_.back();
      continue;
    }
    if (!current) continue;
    if (auto kv = KeyValue(line.text)) {
      current->entries.push_back({std::string(kv->first), CleanValue(kv->second)});
    }
  }
  return ini;
}

IniFile IniFile::Load(const std::filesystem::path& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) return {};
  return Parse(text);
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
  std::string_view want = TrimView(section);
  for (const auto& s : sections_) {
    if (EqualsNoCase(s.name, want)) return &s;
  }
  return nullptr;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  // Windows searches only the first section of a name; later duplicates are never seen.
  const Section* s = FindSection(section);
  if (!s) return std::nullopt;
  std::string_view want = TrimView(key);
  for (const auto& e : s->entries) {
    if (EqualsNoCase(e.key, want)) return e.value;
  }
  return std::nullopt;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view def) const {
  if (auto v = Find(section, key)) return *v;
  return CleanValue(TrimView(def));
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section) != nullptr;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const auto& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    for (const auto& e : s->entries) keys.push_back(e.key);
  }
  return keys;
}

std::string IniRead(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view def) {
  return IniFile::Load(file).Get(section, key, def);
}

std::string IniSetValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
  const std::string_view eol = LineEndOf(text);
  const std::string_view wantSection = TrimView(section);
  const std::string_view wantKey = TrimView(key);
  // A line break inside the value would end the line and turn the rest into other keys.
  std::string cleanValue(value);
  for (char& c : cleanValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  value = cleanValue;
  const std::string newLine = std::string(wantKey) + "=" + std::string(value);
  std::vector<Line> lines = SplitLines(text);

  bool inSection = false, found = false;
  size_t insertAt = std::string::npos;  // after the last key line of the section
  for (const Line& line : lines) {
    if (auto name = SectionName(line.text)) {
      if (found) break;  // only the first matching section counts
      inSection = EqualsNoCase(*name, wantSection);
      if (inSection) {
        found = true;
        insertAt = line.end;
      }
      continue;
    }
    if (!inSection) continue;
    if (auto kv = KeyValue(line.text)) {
      if (EqualsNoCase(kv->first, wantKey)) {
        // The key keeps the spelling it has in the file.
        std::string out(text.substr(0, line.begin));
        out += std::string(kv->first) + "=" + std::string(value);
        out += text.substr(line.begin + line.text.size());
        return out;
      }
      insertAt = line.end;
    }
  }

  std::string out(text);
  if (!found) {
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
    out += "[" + std::string(wantSection) + "]";
    out += eol;
    out += newLine;
    out += eol;
    return out;
  }
  // The section's last key line may be the file's last line without a line end.
  std::string insert;
  if (insertAt > 0 && out[insertAt - 1] != '\n' && out[insertAt - 1] != '\r') insert += eol;
  insert += newLine;
  insert += eol;
  out.insert(insertAt, insert);
  return out;
}

bool IniWrite(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    // A missing file is written new; one that exists but cannot be read is left alone, since
    // replacing it would lose every other key.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || ec) return false;
  }
  return ReplaceFileContents(file, IniSetValue(text, section, key, value));
}

}  // namespace tv
