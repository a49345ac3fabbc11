// The installed skins and which one a list asks for.
//
// A skin is a subfolder of the application's "themes" folder; the current skin is kept as its
// folder name framed by backslashes ("\Torvalle\"). A list (virtual directory) asks for the skin
// whose folder name equals, without regard to case, its caption or its logo's name without the
// extension; a list that asks for none shows the default skin.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// GetAllSkins: the subfolders of themesFolder in the order the file system lists them.
std::vector<std::string> GetAllSkins(const std::filesystem::path& themesFolder);

// "\name\" for a folder name (a name that already starts with "\" is kept).
std::string FramedSkin(std::string_view name);
// True when a framed skin names that folder (no regard to case).
bool SameSkin(std::string_view framed, std::string_view folder);

struct SkinDecision {
  bool reload = false;
  std::string skin;  // the new current skin (framed) when reload
};

// RefreshSkin's choice for a list with this caption and logo file name (the logo loses a final
// "\" or else its last four characters). The first skin in list order that the list asks for wins,
// unless the skin the list asks for by its other name is already current: then the current skin
// stays (no reload back and forth between two skins of one list).
SkinDecision RefreshSkinDecision(const std::vector<std::string>& skins, std::string_view caption,
                                 std::string_view logo, std::string_view current,
                                 std::string_view defaultSkin);

}  // namespace tv
