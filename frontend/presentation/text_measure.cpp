/*
 * Measures one line of text in window units, using the given measure, the real SDL_ttf fonts, or
 * an estimate from the font size alone.
 */
#include "frontend/presentation/text_measure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fonts.h"

namespace tv {

TextSize EstimateTextSize(const FontSpec& font, std::string_view text) {
  // The size is clamped to 0..2000 points and converted at 4/3 pixels a point. For example, 18
  // points gives an em of 24 px and a height of ceil(27.6) = 28 px. Ten plain characters at that
  // size give ceil(132) = 132 px.
  const double em = std::clamp(font.size, 0.0, 2000.0) * 4.0 / 3.0;  // pixels
  const double charWidth = em * (font.bold ? 0.6 : 0.55);
  TextSize size;
  size.height = static_cast<int32_t>(std::ceil(em * 1.15)) * kUnitsPerPixelDefault;
  size.width = static_cast<int32_t>(std::ceil(charWidth * static_cast<double>(text.size()))) *
               kUnitsPerPixelDefault;
  return size;
}

TextMeasure RealFontMeasure() {
  return [](const FontSpec& font, std::string_view text) -> TextSize {
    TTF_Font* f = OpenFont(font.name, PointsToPixels(font.size), font.bold);
    if (!f) return EstimateTextSize(font, text);
    // The height is the font's line skip, so empty text still gets a full line's height with zero
    // width.
    int w = 0, h = TTF_FontLineSkip(f);
    const std::string s(text);
    if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, nullptr);
    return TextSize{w * kUnitsPerPixelDefault, h * kUnitsPerPixelDefault};
  };
}

TextSize MeasureText(const TextMeasure& measure, const FontSpec& font, std::string_view text) {
  return measure ? measure(font, text) : EstimateTextSize(font, text);
}

}  // namespace tv
