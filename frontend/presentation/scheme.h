// The skin's colour and font scheme: section Scheme of theme.ini (Overlay InFrontOfList,
// Highlight Pulsing), or scheme.cfg over it for skins older than format 3. Transparencies read as
// 0 are replaced (MenuAlpha 255, FontAlpha 230, HighlightedFontAlpha 200), and the operator's font
// size (tempfs) replaces FontSize when it is above 0.
#pragma once

#include <filesystem>

#include "frontend/presentation/legacy_files.h"
#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/skin_theme.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

Scheme ReadScheme(const std::filesystem::path& skinFolder, int32_t tempfs);
// The same from a parsed theme.ini and, in legacy mode, a parsed scheme.cfg (null: none).
Scheme ReadScheme(const SkinTheme& theme, const LegacyScheme* legacy, int32_t tempfs);

// setSchemeNew: keeps the scheme in the model, colours the path caption, navigation labels and
// status line, and lays the list out again with the scheme's font (the centre label bold in the
// highlight colour).
void ApplyScheme(ScreenModel& model, const Scheme& scheme, const TextMeasure& measure = {});

// Colours of every list label after a layout or scheme change.
void ColourListLabels(ScreenModel& model);

}  // namespace tv
