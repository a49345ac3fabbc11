/*
 * Holds one theme.ini as an IniFile and answers lookups either as trimmed text or through the skin
 * number reading.
 */
#include "frontend/presentation/skin_theme.h"

#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {

SkinTheme SkinTheme::Load(const std::filesystem::path& skinFolder) {
  SkinTheme t;
  if (skinFolder.empty()) return t;  // no skin: never a file of the working folder
  // A directory that happens to be named theme.ini is not read; exists_ stays false and every
  // lookup gives its default.
  if (auto file = FindFileNoCase(skinFolder / "theme.ini");
      file && !std::filesystem::is_directory(*file)) {
    t.ini_ = IniFile::Load(*file);
    t.exists_ = true;
  }
  return t;
}

SkinTheme SkinTheme::Parse(std::string_view text) {
  SkinTheme t;
  t.ini_ = IniFile::Parse(text);
  // Parsed text always counts as an existing theme, even when it is empty.
  t.exists_ = true;
  return t;
}

std::string SkinTheme::Text(std::string_view section, std::string_view key,
                            std::string_view def) const {
  return Trim(ini_.Get(section, key, def));
}

double SkinNumber(std::string_view text) {
  std::string_view t = TrimView(text);
  // The words match in any case, so "TRUE" gives 1, while "Yes" goes to Val.
  if (EqualsNoCase(t, "True")) return 1;
  if (EqualsNoCase(t, "False")) return 0;
  return Val(t);
}

double SkinTheme::Number(std::string_view section, std::string_view key,
                         std::string_view def) const {
  return SkinNumber(Text(section, key, def));
}

int SkinFormatVersion(const SkinTheme& theme) {
  // A missing Version reads as "2.5", which rounds (halves to even) to 2, so such a skin is
  // legacy.
  return ToInt16(theme.Number("General", "Version", "2.5"));
}

}  // namespace tv
