// Fonts by family name, as skins name them ("Arial", "Tahoma", a font the skin brings along).
//
// fontconfig resolves a family to a file, so a Windows family name finds its metric-compatible
// substitute (Liberation Sans for Arial); a name nobody has gives the system's default face.
// A skin's own .ttf files are added to this process's font set only; nothing is copied into
// system or user font folders.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The file of the best face for family (bold or regular); empty when fontconfig has none at all.
std::filesystem::path FindFontFile(std::string_view family, bool bold);

// Adds every "*.ttf" file of folder (any case) to the process's font set. Returns the files added.
// A file that is no font is skipped with a log line.
std::vector<std::filesystem::path> InstallSkinFonts(const std::filesystem::path& folder);

// An open font of family at size pixels, cached for the program's life; null when no face at all
// can be opened. Bold is synthesised when the family has no bold face.
TTF_Font* OpenFont(std::string_view family, int pixel_size, bool bold);

// Font size in points to pixels at 96 dots per inch.
inline int PointsToPixels(double points) {
  int px = static_cast<int>(points * 96.0 / 72.0 + 0.5);
  return px < 1 ? 1 : px;
}

}  // namespace tv
