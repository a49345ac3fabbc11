#include "generator/categories.h"

#include <system_error>

#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::gen {
namespace fs = std::filesystem;
namespace {

// A look-up of the old generator sees at most 999 characters (a 1000-character buffer).
constexpr size_t kLookupLimit = 999;

std::string CleanValue(std::string_view v) {
  v = TrimView(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  if (v.size() > kLookupLimit) v = v.substr(0, kLookupLimit);
  return Trim(v);
}

// Keys that are not names (empty, or holding "=" or a line break) cannot be read back; they are
// left out rather than written as a broken line.
bool UsableSeedKey(const std::string& k) {
  std::string_view t = TrimView(k);
  return !t.empty() && t.front() != ';' && t.front() != '[' &&
         k.find_first_of("=\r\n") == std::string::npos;
}

}  // namespace

fs::path CategoryFileFor(const fs::path& catversFolder, std::string_view emulator) {
  std::string name = emulator == "MAME" ? std::string() : std::string(emulator);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  return catversFolder / (name + "catver.ini");
}

CategoryTables ParseCategoryTables(std::string_view text) {
  CategoryTables t;
  enum { kOther, kCategory, kVerAdded } section = kOther;
  bool seenCategory = false, seenVerAdded = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TrimView(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name =
          TrimView(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
      // Only the first section of a name is ever read.
      section = kOther;
      if (EqualsNoCase(name, "Category")) {
        if (!seenCategory) section = kCategory;
        seenCategory = true;
      } else if (EqualsNoCase(name, "VerAdded")) {
        if (!seenVerAdded) section = kVerAdded;
        seenVerAdded = true;
      }
      continue;
    }
    if (section == kOther) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    auto& table = section == kCategory ? t.category : t.verAdded;
    // The first key of a name wins; try_emplace keeps it.
    table.try_emplace(LowerAscii(TrimView(line.substr(0, eq))), CleanValue(line.substr(eq + 1)));
  }
  return t;
}

bool CategoryFile::Prepare(const fs::path& catversFolder, std::string_view emulator,
                           std::string* error) {
  std::error_code ec;
  fs::create_directories(catversFolder, ec);
  file_ = CategoryFileFor(catversFolder, emulator);
  seeds_ = 0;
  seedCategories_.clear();
  seedVersions_.clear();
  seeded_.clear();
  tables_ = {};
  std::string text;
  if (fs::exists(file_, ec) && !ReadWholeFile(file_, text)) {
    if (error) *error = "Cannot read " + file_.string();
    return false;
  }
  // A file of blank lines is the one a seeding run makes when it begins: that run was cut off
  // (killed, power cut) before writing its seeds, so this run seeds it again.
  seeding_ = TrimView(text).empty();
  if (seeding_) {
    seeded_.reserve(1 << 16);  // a whole MAME list without rehashing
    if (!ReplaceFileContents(file_, "\r\n", error)) return false;
    return true;
  }
  tables_ = ParseCategoryTables(text);
  return true;
}

void CategoryFile::UseTables(CategoryTables tables) {
  tables_ = std::move(tables);
  seeding_ = false;
}

std::string CategoryFile::Find(const std::unordered_map<std::string, std::string>& table,
                               const std::string& key, std::string_view def) const {
  auto it = table.find(LowerAscii(TrimView(key)));
  return it == table.end() ? std::string(def) : it->second;
}

void CategoryFile::Lookup(GameRecord& r) {
  if (seeding_) {
    r[kCategory] = kSeededCategory;
    r[kVerAdded] = kNoVersion;
    if (seeded_.insert(LowerAscii(r[kRom])).second) {
      ++seeds_;
      // The lines are made as the records come, not all at the end of the parse.
      if (UsableSeedKey(r[kRom])) {
        seedCategories_.append(r[kRom]).append("=").append(kSeededCategory).append("\r\n");
        seedVersions_.append(r[kRom]).append("=").append(kNoVersion).append("\r\n");
      }
    }
    return;
  }
  r[kCategory] = Find(tables_.category, r[kRom], kNoCategory);
  if (r[kCategory] == kNoCategory) r[kCategory] = Find(tables_.category, r[kCloneOf], kNoCategory);
  r[kVerAdded] = Find(tables_.verAdded, r[kRom], kNoVersion);
  if (r[kVerAdded] == kNoVersion) r[kVerAdded] = Find(tables_.verAdded, r[kCloneOf], kNoVersion);
}

bool CategoryFile::Finish(std::string* error) {
  if (!seeding_ || seeds_ == 0) return true;
  std::string text;
  ReadWholeFile(file_, text);
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text.reserve(text.size() + seedCategories_.size() + seedVersions_.size() + 32);
  text += "[Category]\r\n";
  text += seedCategories_;
  text += "[VerAdded]\r\n";
  text += seedVersions_;
  seedCategories_.clear();
  seedVersions_.clear();
  seeds_ = 0;
  return ReplaceFileContents(file_, text, error);
}

void MarkTooLate(GameRecord& r) {
  if (r[kVerAdded] == kNoVersion) r[kVerAdded] = kTooLateToCategorise;
  if (r[kCategory] == kNoCategory) r[kCategory] = kTooLateToCategorise;
}

}  // namespace tv::gen
