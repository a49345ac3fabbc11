/*
 * Builds the list window's slots for the four layouts and marks the slot that shows the selected
 * entry. SetListSize either stacks text lines measured in the scheme's list font or hands image
 * lists to SetListSize2, while SetListSize3 and SetListSize4 copy the skin's custom rectangles.
 * Each builder clears the slots, pushes slot 0 first, sets centreSlot to half the slot count
 * rounded down, and then either styles the centre label or frames the centre box. Every slot takes
 * its font, colour and alpha from model.scheme, so the scheme must be in the model first.
 */
#include "frontend/presentation/list_layout.h"

#include <algorithm>
#include <cmath>

#include "shared/text.h"

namespace tv {
namespace {

// A visible text line whose box and image both equal the label rectangle; every line, not only the
// centre, gets the highlighted-font alpha.
ListSlot TextSlot(const ScreenModel& model, const Rect& rect, Align alignment) {
  ListSlot s;
  s.label.rect = rect;
  s.label.font = ListFont(model);
  s.label.colour = model.scheme.FontColor;
  s.label.alpha = model.scheme.HighlightedFontAlpha;
  s.label.alignment = alignment;
  s.label.visible = true;
  s.box = rect;
  s.image = rect;
  s.imageVisible = false;
  s.effect = model.list.effect;
  return s;
}

// The picture is shown and the entry's name is hidden, word-wrapped and aligned as the skin's
// list.
ListSlot ImageSlot(const ScreenModel& model, const Rect& rect) {
  ListSlot s;
  s.box = rect;
  s.image = rect;
  s.imageVisible = true;
  s.label.rect = rect;
  s.label.font = ListFont(model);
  s.label.colour = model.scheme.FontColor;
  s.label.alpha = model.scheme.HighlightedFontAlpha;
  s.label.alignment = model.list.alignment;
  s.label.visible = false;
  s.label.wordWrap = true;
  s.effect = model.list.effect;
  return s;
}

// The centre label stands out: bold, in the highlight colour, framed by the highlight.
void MarkTextCentre(ScreenModel& model) {
  ListView& l = model.list;
  // Clamping keeps the index inside the slots before the centre label is picked.
  l.centreSlot = std::clamp<int32_t>(l.centreSlot, 0, static_cast<int32_t>(l.slots.size()) - 1);
  Label& c = l.slots[l.centreSlot].label;
  c.wordWrap = false;
  c.font.bold = true;
  c.colour = model.scheme.HighlightColor;
  model.highlight.rect = c.rect;
}

// The frame around an image slot: the slot enlarged by twice the border on every side.
void FrameImageCentre(ScreenModel& model) {
  const Rect& b = model.list.slots[model.list.centreSlot].box;
  const int32_t e = 2 * model.highlight.borderWidth;
  // Example: a border of 5 gives e = 10, so the box {100, 200, 300, 400} yields the frame {90,
  // 190, 320, 420}.
  model.highlight.rect = {b.left - e, b.top - e, b.width + 2 * e, b.height + 2 * e};
}

int32_t Clamp32(int64_t v) {
  return ClampUnits(static_cast<double>(v));
}

}  // namespace

void SetNoCaptionsOn(ScreenModel& model, bool autoPathOn,
                     const std::vector<std::string>& pathCycles) {
  // Only no template or a single empty one counts: {""} gives true, while {"a"} or {"", ""} gives
  // false.
  model.list.noCaptionsOn =
      autoPathOn && pathCycles.size() <= 1 && (pathCycles.empty() || pathCycles[0].empty());
}

bool IsTextListType(std::string_view t) {
  return t.empty() || EqualsNoCase(t, "list");
}

FontSpec ListFont(const ScreenModel& model) {
  return FontSpec{model.scheme.FontName, model.scheme.FontSize, false};
}

void SetListSize(ScreenModel& model, const TextMeasure& measure) {
  ListView& l = model.list;
  // Custom lists keep the slots SetListSize3 or SetListSize4 built when the skin was loaded.
  if (l.customList) return;
  // A zero or negative column count is written back as 1, so the division by columns below is safe
  // from zero.
  if (l.columns <= 0) l.columns = 1;
  if (!IsTextListType(l.typeOfList)) {
    SetListSize2(model);
    return;
  }
  l.layout = ListLayout::Text;
  const int32_t columns = std::min(l.columns, kMaxListSlots);
  const Align align = columns > 1 ? Align::Centre : l.alignment;

  // One line of the list font decides the line height.
  const int32_t colWidth =
      static_cast<int32_t>(std::lround(static_cast<double>(l.area.width) / columns));
  const int32_t lineHeight = MeasureText(measure, ListFont(model), "OStestjjgg").height;
  // A zero line height or an empty area gives no rows, so only slot 0 is built. Example: area
  // height 3000 and line height 300 give 10 rows; with 2 columns that is 20 slots and centre slot
  // 10.
  int64_t rows = lineHeight > 0 && l.area.height > 0 ? l.area.height / lineHeight : 0;
  int64_t count = std::min<int64_t>(rows * columns, kMaxListSlots);

  l.slots.clear();
  const Rect first{l.area.left, l.area.top, colWidth, lineHeight};
  l.slots.push_back(TextSlot(model, first, align));
  for (int64_t k = 1; k < count; ++k) {
    const Rect& prev = l.slots.back().label.rect;
    // Each line goes below the previous one; once it would pass the area's bottom it starts the
    // next column at the top, one column width to the right.
    Rect r{prev.left, Clamp32(int64_t{prev.top} + prev.height), colWidth, lineHeight};
    if (int64_t{r.top} + r.height > int64_t{l.area.top} + l.area.height) {
      r.top = first.top;  // next column
      r.left = Clamp32(int64_t{prev.left} + prev.width);
    }
    l.slots.push_back(TextSlot(model, r, align));
  }
  l.centreSlot = static_cast<int32_t>(count / 2);
  MarkTextCentre(model);
}

void SetListSize2(ScreenModel& model) {
  ListView& l = model.list;
  l.layout = ListLayout::Image;
  const int32_t ew = l.elementSize.width, eh = l.elementSize.height;
  const int32_t space = l.spaceBetweenImages;
  l.elementSize.left = l.area.left;
  l.elementSize.top = l.area.top;

  l.slots.clear();
  l.slots.push_back(ImageSlot(model, {l.area.left, l.area.top, ew, eh}));
  int64_t count = 0;
  // Whole elements across times whole elements down, ignoring the gaps, so rows the gaps push out
  // are cut off by the break below; a zero element size or empty area leaves only slot 0.
  if (ew > 0 && eh > 0 && l.area.width > 0 && l.area.height > 0)
    count = std::min<int64_t>(int64_t{l.area.height / eh} * (l.area.width / ew), kMaxListSlots);
  const int64_t areaRight = int64_t{l.area.left} + l.area.width;
  const int64_t areaBottom = int64_t{l.area.top} + l.area.height;
  for (int64_t k = 1; k < count; ++k) {
    const Rect& prev = l.slots.back().box;
    int64_t left = int64_t{prev.left} + ew + space;
    int64_t top = prev.top;
    // A slot stays in the row while its right edge is within the area's right edge plus one gap.
    // Example: area left 0 and width 1000, element 300, gap 50 give lefts 0, 350 and 700; the
    // next, 1050 + 300 > 1050, wraps.
    if (left + ew > areaRight + space) {  // next row
      left = l.area.left;
      top = int64_t{prev.top} + prev.height + space;
      if (top + eh > areaBottom) break;
    }
    l.slots.push_back(ImageSlot(model, {Clamp32(left), Clamp32(top), ew, eh}));
  }
  // The centre is taken from the slots actually built, which the break can make fewer than count.
  l.centreSlot = static_cast<int32_t>(l.slots.size() / 2);
  FrameImageCentre(model);
}

void SetListSize3(ScreenModel& model) {
  ListView& l = model.list;
  l.layout = ListLayout::CustomText;
  l.slots.clear();
  // Without custom rectangles one slot with an empty rectangle is still built.
  const size_t n = std::max<size_t>(1, l.customSlots.size());
  for (size_t i = 0; i < n; ++i) {
    const Rect r = i < l.customSlots.size() ? l.customSlots[i] : Rect{};
    ListSlot s = TextSlot(model, r, l.alignment);
    if (i < l.customEffects.size()) s.effect = l.customEffects[i];
    s.label.caption = "#SHG";  // placeholder until the list is refreshed
    l.slots.push_back(std::move(s));
  }
  l.centreSlot = static_cast<int32_t>(n / 2);
  MarkTextCentre(model);
}

void SetListSize4(ScreenModel& model) {
  ListView& l = model.list;
  l.layout = ListLayout::CustomImage;
  l.elementSize.left = l.area.left;
  l.elementSize.top = l.area.top;
  l.slots.clear();
  const size_t n = std::max<size_t>(1, l.customSlots.size());
  for (size_t i = 0; i < n; ++i) {
    l.slots.push_back(ImageSlot(model, i < l.customSlots.size() ? l.customSlots[i] : Rect{}));
    if (i < l.customEffects.size()) l.slots.back().effect = l.customEffects[i];
  }
  l.centreSlot = static_cast<int32_t>(n / 2);
  FrameImageCentre(model);
}

}  // namespace tv
