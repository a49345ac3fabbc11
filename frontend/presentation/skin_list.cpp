/*
 * Lists the installed skin folders and decides, from a list's caption and logo name, whether the
 * current skin must be replaced. Names are compared without regard to case, with the current skin
 * in its backslash-framed form.
 */
#include "frontend/presentation/skin_list.h"

#include "shared/text.h"

namespace tv {

std::vector<std::string> GetAllSkins(const std::filesystem::path& themesFolder) {
  std::vector<std::string> skins;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(themesFolder, ec))
    if (e.is_directory(ec)) skins.push_back(e.path().filename().string());
  return skins;
}

std::string FramedSkin(std::string_view name) {
  if (!name.empty() && name.front() == '\\') return std::string(name);
  return "\\" + std::string(name) + "\\";
}

bool SameSkin(std::string_view framed, std::string_view folder) {
  return EqualsNoCase(framed, FramedSkin(folder));
}

SkinDecision RefreshSkinDecision(const std::vector<std::string>& skins, std::string_view caption,
                                 std::string_view logo, std::string_view current,
                                 std::string_view defaultSkin) {
  std::string logoName(logo);
  if (!logoName.empty()) {
    // Example: "snes.png" and "snes\" both give "snes"; a name of three characters or fewer
    // becomes empty and asks for nothing.
    if (logoName.back() == '\\')
      logoName.pop_back();
    else
      logoName.erase(logoName.size() >= 4 ? logoName.size() - 4 : 0);
  }
  auto asks = [&](const std::string& skin) {
    return (!caption.empty() && EqualsNoCase(skin, caption)) ||
           (!logoName.empty() && EqualsNoCase(skin, logoName));
  };
  for (const std::string& skin : skins) {
    if (!asks(skin)) continue;
    if (SameSkin(current, skin)) return {};
    // The list's other skin is current already: it stays.
    for (const std::string& other : skins)
      if (asks(other) && SameSkin(current, other)) return {};
    // The chosen skin comes back upper-cased and framed.
    return SkinDecision{true, FramedSkin(UpperAscii(skin))};
  }
  // Nothing asked for: reload to the default skin only when it is not current already.
  if (!EqualsNoCase(current, defaultSkin)) return SkinDecision{true, std::string(defaultSkin)};
  return {};
}

}  // namespace tv
