/*
 * Resolves font family names to files through fontconfig, adds a skin's own .ttf files to the
 * process's font set, and opens SDL_ttf fonts. OpenFont is the main entry point. It starts SDL_ttf
 * once, asks FindFontFile for the face, falls back to sans-serif, and keeps every result,
 * including failures, in a cache that lives for the whole program. fontconfig's configuration is
 * set up once, and the same one is used for lookups and for added skin fonts.
 */
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

#include "shared/log.h"
#include "shared/text.h"

namespace tv {

namespace {
bool EnsureTtf() {
  // The static is evaluated once, so a failed TTF_Init is not tried again. If another part of the
  // program already initialised SDL_ttf, TTF_Init is not called.
  static bool ok = TTF_WasInit() || TTF_Init() == 0;
  return ok;
}

FcConfig* Config() {
  static FcConfig* config = [] {
    FcInit();
    return FcConfigGetCurrent();
  }();
  return config;
}
}  // namespace

std::filesystem::path FindFontFile(std::string_view family, bool bold) {
  FcConfig* config = Config();
  FcPattern* pat = FcPatternCreate();
  std::string fam(family.empty() ? std::string_view("sans-serif") : family);
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  // Config and default substitution must come before FcFontMatch, or the match ignores aliases
  // such as "sans-serif".
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pat, &result);
  std::filesystem::path file;
  if (match) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f)
      file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

std::vector<std::filesystem::path> InstallSkinFonts(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> added;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return added;
  for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    // The extension is compared lower-cased, so ".TTF" and ".Ttf" count too.
    if (LowerAscii(e.path().extension().string()) != ".ttf") continue;
    if (FcConfigAppFontAddFile(Config(), reinterpret_cast<const FcChar8*>(e.path().c_str())))
      added.push_back(e.path());
    else
      Log("skin font skipped, not a font file: " + e.path().string());
  }
  return added;
}

TTF_Font* OpenFont(std::string_view family, int pixel_size, bool bold) {
  if (!EnsureTtf()) return nullptr;
  if (pixel_size < 1) pixel_size = 1;
  if (pixel_size > 1000) pixel_size = 1000;
  // Held for the program's life and never destroyed: a font handed out stays valid until exit,
  // and the fonts stay reachable (not reported as lost) when the program ends.
  static auto& cache = *new std::map<std::tuple<std::string, int, bool>, TTF_Font*>;
  // The family is lower-cased for the key, so "Arial" and "arial" share one cached font.
  auto key = std::make_tuple(LowerAscii(family), pixel_size, bold);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::filesystem::path file = FindFontFile(family, bold);
  // A lookup that yields no file, or a file SDL_ttf cannot open, falls back to the sans-serif
  // face. If that also fails, the null is cached and not retried.
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixel_size);
  if (!font) {
    file = FindFontFile("sans-serif", bold);
    if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixel_size);
  }
  // Bold is synthesised only when the face is neither flagged bold nor named bold. The style is
  // set on the cached font, which every caller with this key shares.
  if (font && bold && !(TTF_GetFontStyle(font) & TTF_STYLE_BOLD)) {
    const char* style = TTF_FontFaceStyleName(font);
    if (!style || FindNoCase(style, "bold") == std::string_view::npos)
      TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  cache[key] = font;
  return font;
}

}  // namespace tv
