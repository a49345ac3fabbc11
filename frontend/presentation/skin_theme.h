// A skin's theme.ini, read once per load. Values follow the skin reader's rules: text is trimmed;
// a number or flag maps the words "True" and "False" to 1 and 0 and then takes the leading
// number (0 when the text does not begin with one).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shared/ini.h"

namespace tv {

class SkinTheme {
 public:
  SkinTheme() = default;
  // theme.ini of the skin folder, found without regard to case; none gives every default.
  static SkinTheme Load(const std::filesystem::path& skinFolder);
  static SkinTheme Parse(std::string_view text);

  bool exists() const { return exists_; }
  std::string Text(std::string_view section, std::string_view key, std::string_view def) const;
  double Number(std::string_view section, std::string_view key, std::string_view def) const;
  bool Flag(std::string_view section, std::string_view key, std::string_view def) const {
    return Number(section, key, def) != 0;
  }

 private:
  IniFile ini_;
  bool exists_ = false;
};

// The number reading of a skin value ("True" 1, "False" 0, else the leading number).
double SkinNumber(std::string_view text);

// The skin's format version rounded to a whole number (halves to even); below 3 is legacy mode.
int SkinFormatVersion(const SkinTheme& theme);

}  // namespace tv
