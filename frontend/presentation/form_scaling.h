// Form scaling: the skin is laid out in the 7680 x 5760 design frame; when the window takes the
// screen's size every control is set to its recorded rectangle times the window's growth
// (horizontal: left and width; vertical: top and height). Controls built after the recording
// (list slots laid out later) are left alone, which is why the list is laid out again after the
// resize.
#pragma once

#include <string_view>
#include <vector>

#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

// A control's rectangle scaled by the factors; a tag beginning with "@" limits the scaling to the
// letters after it (T top, H height, L left, W width); any other tag scales everything.
Rect ScaleRect(const Rect& recorded, double horizontal, double vertical, std::string_view tag = "");

class FormScaler {
 public:
  // Font of the window, in which a caption's minimum height is measured.
  FontSpec windowFont{"MS Sans Serif", 8, false};

  // Records the window size and every control of the model.
  void ReInitialize(const ScreenModel& model);
  // Scales every recorded control to the model's current window size. Without a recording it
  // records and stops. A captioned label left lower than its caption's height in the window font
  // becomes 1.2 times that height.
  void ScaleControls(ScreenModel& model, const TextMeasure& measure = {});
  bool recorded() const { return recorded_; }

 private:
  bool recorded_ = false;
  int32_t width_ = 0, height_ = 0;
  std::vector<Rect> rects_;
};

// Window units per pixel: window width in units / width in pixels, rounded (15 in practice).
int32_t UnitsPerPixelFor(int32_t windowWidthUnits, int32_t widthPixels);

}  // namespace tv
