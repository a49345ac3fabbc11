#include "frontend/presentation/text_measure.h"

#include <algorithm>
#include <cmath>

namespace tv {

TextSize EstimateTextSize(const FontSpec& font, std::string_view text) {
  const double em = std::clamp(font.size, 0.0, 2000.0) * 4.0 / 3.0;  // pixels
  const double charWidth = em * (font.bold ? 0.6 : 0.55);
  TextSize size;
  size.height = static_cast<int32_t>(std::ceil(em * 1.15)) * kUnitsPerPixelDefault;
  size.width = static_cast<int32_t>(std::ceil(charWidth * static_cast<double>(text.size()))) *
               kUnitsPerPixelDefault;
  return size;
}

TextSize MeasureText(const TextMeasure& measure, const FontSpec& font, std::string_view text) {
  return measure ? measure(font, text) : EstimateTextSize(font, text);
}

}  // namespace tv
