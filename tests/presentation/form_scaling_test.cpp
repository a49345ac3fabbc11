/*
 * Checks how FormScaler records control rectangles once and later scales them to the window size.
 * It also covers how a tag limits which of left, top, width and height are scaled, the minimum
 * height of captioned controls, and the units-per-pixel conversion.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/form_scaling.h"
#include "skin_fixture.h"

namespace tv {
namespace {

// The x factor 2 applies to left and width, and the y factor 3 applies to top and height. Tag
// letters after "@" pick the fields in either case. A tag without "@" scales all four fields,
// while "@" alone scales none.
TEST(FormScaling, RectByTag) {
  const Rect r{100, 200, 300, 400};
  struct Case {
    const char* tag;
    Rect out;
  } cases[] = {
      {"", {200, 600, 600, 1200}},         {"anything", {200, 600, 600, 1200}},
      {"@T,H,L,W", {200, 600, 600, 1200}}, {"@t,l", {200, 600, 300, 400}},  // moves, keeps its size
      {"@W", {100, 200, 600, 400}},        {"@", {100, 200, 300, 400}}};
  for (const auto& c : cases) EXPECT_EQ(ScaleRect(r, 2, 3, c.tag), c.out) << c.tag;
}

// The factors 19200 / 7680 = 2.5 and 15360 / 5760 ≈ 2.667 are used. Height 1000 * 2.667 rounds to
// 2667, and 10 rounds from 26.67 to 27. The slot added after ReInitialize was never recorded, so
// it keeps 10.
TEST(FormScaling, ScalesRecordedControlsOnly) {
  ScreenModel m;
  m.element(ElementId::SnapShot).box = {3840, 2880, 1000, 1000};
  m.list.slots.assign(2, ListSlot{});
  m.list.slots[1].box = {10, 10, 10, 10};
  FormScaler scaler;
  scaler.ReInitialize(m);
  m.list.slots.push_back(ListSlot{});
  m.list.slots[2].box = {10, 10, 10, 10};  // built after the recording
  m.windowWidth = 1280 * 15;
  m.windowHeight = 1024 * 15;
  scaler.ScaleControls(m);
  // 2.5 across, about 2.67 down: square boxes become taller.
  EXPECT_EQ(m.element(ElementId::SnapShot).box, (Rect{9600, 7680, 2500, 2667}));
  EXPECT_EQ(m.list.slots[1].box, (Rect{25, 27, 25, 27}));
  EXPECT_EQ(m.list.slots[2].box, (Rect{10, 10, 10, 10}));
}

TEST(FormScaling, CaptionKeepsItsHeight) {
  ScreenModel m;
  m.path.rect = {0, 0, 1000, 150};
  m.path.caption = "Arcade";
  m.status.rect = {0, 0, 1000, 150};  // no caption: no minimum
  FormScaler scaler;
  scaler.ReInitialize(m);
  // The measure reports text 200 high, and the captioned path grows from 150 to 240. The status
  // control has no caption, so it keeps 150.
  scaler.ScaleControls(m, [](const FontSpec&, std::string_view) { return TextSize{100, 200}; });
  EXPECT_EQ(m.path.rect.height, 240);
  EXPECT_EQ(m.status.rect.height, 150);
}

// Without a prior ReInitialize, the first call only records, so the area stays unscaled even at
// twice the design width.
TEST(FormScaling, FirstScaleOnlyRecords) {
  ScreenModel m;
  m.list.area = {100, 100, 100, 100};
  FormScaler scaler;
  m.windowWidth = 2 * kDesignWidth;
  scaler.ScaleControls(m);
  EXPECT_TRUE(scaler.recorded());
  EXPECT_EQ(m.list.area, (Rect{100, 100, 100, 100}));
}

// 15360 / 1024 = 15. A zero height still gives 15, and 7680 / 1024 = 7.5 rounds half to even,
// giving 8.
TEST(FormScaling, UnitsPerPixel) {
  EXPECT_EQ(UnitsPerPixelFor(15360, 1024), 15);
  EXPECT_EQ(UnitsPerPixelFor(15360, 0), 15);
  EXPECT_EQ(UnitsPerPixelFor(7680, 1024), 8);  // 7.5 rounds to the even 8
}

}  // namespace
}  // namespace tv
