/*
 * Builds the scheme from theme.ini with defaults, laying scheme.cfg values over it for skins older
 * than format 3, and pushes it into the screen model. ApplyScheme stores the scheme before laying
 * the list out, because the slot builders read fonts and colours from model.scheme, and restyles
 * the list labels only after the layout has rebuilt them.
 */
#include "frontend/presentation/scheme.h"

#include "frontend/presentation/list_layout.h"
#include "frontend/presentation/skin_loader.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/val.h"

namespace tv {

Scheme ReadScheme(const std::filesystem::path& skinFolder, int32_t tempfs) {
  SkinTheme theme = SkinTheme::Load(skinFolder);
  std::optional<LegacyScheme> legacy;
  // A missing or unreadable scheme.cfg leaves the theme.ini values alone.
  if (SkinFormatVersion(theme) < 3 && !skinFolder.empty()) {
    if (auto file = FindFileNoCase(skinFolder / "scheme.cfg")) {
      std::string text;
      if (ReadWholeFile(*file, text)) legacy = ParseLegacyScheme(text);
    }
  }
  return ReadScheme(theme, legacy ? &*legacy : nullptr, tempfs);
}

Scheme ReadScheme(const SkinTheme& t, const LegacyScheme* legacy, int32_t tempfs) {
  Scheme s;
  s.FontName = t.Text("Scheme", "FontName", "Arial");
  s.FontSize = t.Number("Scheme", "FontSize", "18");
  s.FontColor = ToInt32(t.Number("Scheme", "FontColor", "12632256"));
  s.HighlightColor = ToInt32(t.Number("Scheme", "HighlightColor", "16777215"));
  s.BackgroundColor = ToInt32(t.Number("Scheme", "BackgroundColor", "986895"));
  s.FontAlpha = ToInt32(t.Number("Scheme", "FontAlpha", "200"));
  s.HighlightedFontAlpha = ToInt32(t.Number("Scheme", "HighlightedFontAlpha", "230"));
  s.MenuAlpha = ToInt32(t.Number("Scheme", "MenuAlpha", "230"));
  s.InFrontOfList = ToInt32(t.Number("Overlay", "InFrontOfList", "0"));
  s.Pulsing = t.Flag("Highlight", "Pulsing", "0");
  // The version is checked again, so a parsed scheme.cfg passed with a format-3 theme is ignored.
  if (legacy && SkinFormatVersion(t) < 3) {
    const LegacyScheme& l = *legacy;
    if (l.FontName) s.FontName = *l.FontName;
    if (l.FontSize) s.FontSize = *l.FontSize;
    if (l.BackgroundColor) s.BackgroundColor = ToInt32(*l.BackgroundColor);
    if (l.FontColor) s.FontColor = ToInt32(*l.FontColor);
    if (l.HighlightColor) s.HighlightColor = ToInt32(*l.HighlightColor);
    if (l.MenuAlpha) s.MenuAlpha = ToInt32(*l.MenuAlpha);
    if (l.Pulsing) s.Pulsing = *l.Pulsing;
    if (l.FontAlpha) s.FontAlpha = ToInt32(*l.FontAlpha);
    if (l.HighlightedFontAlpha) s.HighlightedFontAlpha = ToInt32(*l.HighlightedFontAlpha);
    if (l.InFrontOfList) s.InFrontOfList = ToInt32(*l.InFrontOfList);
  }
  // These replacements run after the overlay, so a 0 from either file is caught.
  if (s.MenuAlpha == 0) s.MenuAlpha = 255;
  if (s.FontAlpha == 0) s.FontAlpha = 230;
  if (s.HighlightedFontAlpha == 0) s.HighlightedFontAlpha = 200;
  // Example: tempfs 24 gives FontSize 24 whatever the files say; 0 or less keeps the read value.
  if (tempfs > 0) s.FontSize = tempfs;
  return s;
}

void ColourListLabels(ScreenModel& m) {
  const FontSpec font = ListFont(m);
  for (size_t i = 0; i < m.list.slots.size(); ++i) {
    Label& l = m.list.slots[i].label;
    const bool centre = static_cast<int32_t>(i) == m.list.centreSlot;
    l.font = font;
    l.font.bold = centre;
    // Every layout makes the centre label bold, but only text lists give it the highlight colour;
    // image lists keep FontColor.
    l.colour =
        centre && IsTextListType(m.list.typeOfList) ? m.scheme.HighlightColor : m.scheme.FontColor;
    l.alpha = m.scheme.HighlightedFontAlpha;
  }
}

void ApplyScheme(ScreenModel& m, const Scheme& scheme, const TextMeasure& measure) {
  m.scheme = scheme;
  m.path.colour = scheme.HighlightColor;
  m.path.font.name = scheme.FontName;
  m.path.alpha = scheme.FontAlpha;
  for (Label& n : m.nav) {
    n.colour = scheme.HighlightColor;
    n.font = FontSpec{scheme.FontName, scheme.FontSize, false};
    n.alpha = scheme.FontAlpha;
  }
  // The navigation fonts are set first because MoveNav measures each label with its own font.
  MoveNav(m, measure);
  SetListSize(m, measure);
  // For custom lists SetListSize changes nothing, so this is what restyles their labels.
  ColourListLabels(m);
  // The status font follows the window: a height of 5760 units gives 96 points.
  m.status.font = FontSpec{scheme.FontName, m.windowHeight / 60.0, false};
  m.status.colour = scheme.HighlightColor;
  m.status.alpha = scheme.FontAlpha;
  m.highlight.colour = scheme.HighlightColor;
  m.highlight.pulsing = scheme.Pulsing;
}

}  // namespace tv
