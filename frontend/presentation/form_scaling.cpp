/*
 * Scales a skin's controls from the window size they were recorded at to the current window size.
 * ReInitialize stores the window size and every control rectangle in ForEachControl's order, and
 * ScaleControls walks the same order, replacing each rectangle with its recorded one scaled. Both
 * passes must therefore visit the controls in the same order. Scaling always starts from the
 * recorded rectangles, so repeated calls do not compound.
 */
#include "frontend/presentation/form_scaling.h"

#include <algorithm>
#include <cmath>

#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

// Every control of the model in a fixed order: a rectangle and, for labels, the label (whose
// caption decides the minimum height). Slots come last so that slots built after the recording
// are simply beyond the recorded ones.
template <typename Model, typename Fn>
void ForEachControl(Model& m, Fn&& fn) {
  for (auto& e : m.elements) {
    fn(e.box, nullptr);
    fn(e.image, nullptr);
  }
  fn(m.list.area, nullptr);
  fn(m.list.elementSize, nullptr);
  fn(m.highlight.rect, nullptr);
  fn(m.path.rect, &m.path);
  for (auto& n : m.nav) fn(n.rect, &n);
  fn(m.status.rect, &m.status);
  for (auto& s : m.list.slots) {
    fn(s.label.rect, &s.label);
    fn(s.box, nullptr);
    fn(s.image, nullptr);
  }
}

int32_t Scaled(int32_t v, double f) {
  return ClampUnits(static_cast<double>(v) * f);
}

}  // namespace

Rect ScaleRect(const Rect& r, double fx, double fy, std::string_view tag) {
  std::string t = UpperAscii(TrimView(tag));
  if (t.empty() || t[0] != '@') t = "@T,H,L,W";
  // Letters are searched from position 1, so the @ itself never counts and separators such as
  // commas are ignored.
  const auto has = [&](char c) { return t.find(c, 1) != std::string::npos; };
  Rect out = r;
  if (has('T')) out.top = Scaled(r.top, fy);
  if (has('H')) out.height = Scaled(r.height, fy);
  if (has('L')) out.left = Scaled(r.left, fx);
  if (has('W')) out.width = Scaled(r.width, fx);
  return out;
}

void FormScaler::ReInitialize(const ScreenModel& model) {
  width_ = model.windowWidth;
  height_ = model.windowHeight;
  rects_.clear();
  ForEachControl(model, [&](const Rect& r, const Label*) { rects_.push_back(r); });
  recorded_ = true;
}

void FormScaler::ScaleControls(ScreenModel& model, const TextMeasure& measure) {
  if (!recorded_) {
    ReInitialize(model);
    return;
  }
  // A zero or negative size on either side would give a factor of zero, infinity or a negative, so
  // scaling is skipped.
  if (width_ <= 0 || height_ <= 0 || model.windowWidth <= 0 || model.windowHeight <= 0) return;
  // Example: recorded 7680 wide with the window now 19200 units gives fx = 2.5, so a left of 300
  // becomes 750.
  const double fx = static_cast<double>(model.windowWidth) / width_;
  const double fy = static_cast<double>(model.windowHeight) / height_;
  size_t i = 0;
  ForEachControl(model, [&](Rect& r, Label* label) {
    if (i >= rects_.size()) return;
    r = ScaleRect(rects_[i++], fx, fy);
    if (label && !label->caption.empty()) {
      // Only controls passed with a label pointer (path, nav, status and slot labels) are checked
      // against their caption height.
      const int32_t need = MeasureText(measure, windowFont, label->caption).height;
      // Example: a caption needing 200 units in a rectangle 150 high grows it to 240.
      if (r.height < need) r.height = ClampUnits(need * 1.2);
    }
  });
}

int32_t UnitsPerPixelFor(int32_t windowWidthUnits, int32_t widthPixels) {
  if (widthPixels <= 0) return kUnitsPerPixelDefault;
  // Example: 7680 units over 512 pixels gives 15; a ratio that rounds to 0 falls back to the
  // default.
  const int32_t u = ToInt32(static_cast<double>(windowWidthUnits) / widthPixels);
  return u > 0 ? u : kUnitsPerPixelDefault;
}

}  // namespace tv
