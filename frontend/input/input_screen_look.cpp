/*
 * Builds the look the input screens share from a MenuLook: an unframed view covering the window
 * with an optional skin picture, labels whose font size follows their row height, two-pixel lines,
 * and the colour of the cursor bar. InitInputScreen resets a view in place. The other functions
 * return new values and change nothing.
 */
#include "frontend/input/input_screen_look.h"

#include <algorithm>
#include <cmath>

#include "shared/paths.h"

namespace tv {
namespace {
// Two pixels in window units: the thickness of every line built below.
constexpr int32_t kLineUnits = 2 * kUnitsPerPixelDefault;
}  // namespace

void InitInputScreen(FormView& view, const MenuLook& look, std::string_view picture) {
  view.rect = Rect{0, 0, look.windowWidth, look.windowHeight};
  view.background = look.scheme.BackgroundColor;
  view.framed = false;
  // Cleared first, so a reused view keeps no earlier picture when the skin folder is empty or
  // lacks the file.
  view.backgroundPicture.clear();
  if (!look.skinFolder.empty())
    if (auto found = FindFileNoCase(look.skinFolder / std::string(picture)))
      view.backgroundPicture = found->string();
}

Label ScreenLabel(const MenuLook& look, const Rect& rect, std::string caption, Colour colour,
                  Align alignment) {
  Label l;
  l.rect = rect;
  l.caption = std::move(caption);
  l.font.name = look.scheme.FontName;
  // Half the row: window units to pixels (15 to a pixel), pixels to points (96 to 72).
  l.font.size = std::max(1.0, rect.height / 2.0 / kUnitsPerPixelDefault * 0.75);
  l.colour = colour;
  l.alignment = alignment;
  return l;
}

FormFill HorizontalLine(int32_t left, int32_t top, int32_t width, Colour colour) {
  return FormFill{Rect{left, top, width, kLineUnits}, colour};
}

FormFill VerticalLine(int32_t left, int32_t top, int32_t height, Colour colour) {
  return FormFill{Rect{left, top, kLineUnits, height}, colour};
}

Colour CursorBarColour(Colour textColour, Colour highlight, bool waiting) {
  if (waiting) return highlight;
  // A text colour of 255 gives 127.5, which nearbyint in the default rounding mode turns into 128.
  return static_cast<Colour>(std::nearbyint(textColour / 2.0));
}

}  // namespace tv
