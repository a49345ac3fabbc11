// INI files with the semantics of the Windows private-profile functions, which every settings,
// skin and configuration file of the system was written for:
//  - section and key names match without regard to case; the first matching section and key win;
//  - a missing file, section or key yields the default; a key present with an empty value yields
//  "";
//  - values are trimmed, and one pair of surrounding double or single quotes is removed;
//  - a read sees at most 4999 characters of a value (the old 5000-character buffer);
//  - lines beginning with ";" are comments, lines without "=" are not keys;
//  - a write changes only the one key's line (adding the key at the end of its section, or the
//    section at the end of the file) and keeps every other line, comment and line end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr size_t kIniValueLimit = 4999;

// A parsed INI text, for reading many keys of one file without re-reading it.
class IniFile {
 public:
  IniFile() = default;
  static IniFile Parse(std::string_view text);
  // A missing or unreadable file gives an empty IniFile (every read yields its default).
  static IniFile Load(const std::filesystem::path& file);

  // The trimmed value, or nothing when the section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view def) const;
  bool HasSection(std::string_view section) const;
  // Section names in file order (duplicates included), and the keys of the first matching section.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Section* FindSection(std::string_view section) const;
  std::vector<Section> sections_;
};

// One read, as GetPrivateProfileString does it: opens, reads and closes the file.
std::string IniRead(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view def);

// The text of an INI file after writing one key; used by IniWrite and by tests.
std::string IniSetValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// Writes one key, replacing the file safely (a reader sees the old file or the new one).
// A missing file is created. Returns false when the file could not be written.
bool IniWrite(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value);

}  // namespace tv
