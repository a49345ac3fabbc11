// Text measurement for layout: the list line height, auto-sized labels and the minimum height of
// captioned controls. The renderer's font machinery supplies the real one; the estimate stands in
// where no fonts are loaded (tests, headless layout).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "frontend/presentation/screen_model.h"

namespace tv {

// Size of one line of text in window units.
struct TextSize {
  int32_t width = 0;
  int32_t height = 0;
};

using TextMeasure = std::function<TextSize(const FontSpec& font, std::string_view text)>;

// A font-independent estimate: a line is 1.15 em high and a character 0.55 em wide, rounded up
// to whole pixels (Arial 18 gives 420 units, 28 pixels).
TextSize EstimateTextSize(const FontSpec& font, std::string_view text);

// The measure with the real fonts (fontconfig), in window units (15 to a pixel); a font that
// cannot be opened is estimated.
TextMeasure RealFontMeasure();

// The measure to use: the given one, or the estimate when none is given.
TextSize MeasureText(const TextMeasure& measure, const FontSpec& font, std::string_view text);

}  // namespace tv
