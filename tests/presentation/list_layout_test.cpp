/*
 * Checks how SetListSize and its variants lay out list slots. Text lists split the area into
 * fixed-height label lines over columns. Image lists tile element boxes in rows with spacing, and
 * custom lists take each slot box from the skin. Each case pins the slot count, the centre slot
 * and the highlight. SetNoCaptionsOn is checked on its own.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/list_layout.h"
#include "skin_fixture.h"

namespace tv {
namespace {

// Builds a model with only the list area, column count and alignment set, so the layout works from
// the defaults for everything else.
ScreenModel TextList(Rect area, int columns, Align align = Align::Left) {
  ScreenModel m;
  m.list.area = area;
  m.list.columns = columns;
  m.list.alignment = align;
  return m;
}

// Each column is 4000 / 2 = 2000 units wide, so the second starts at 1000 + 2000 = 3000. The
// centre is 20 / 2 = 10. Only the centre label is bold and uses the highlight colour, and the
// highlight rectangle sits on it.
TEST(TextList, TwoColumnsFillTopToBottomThenNextColumn) {
  // 3000 units high, 300-unit lines, two columns: 20 labels, 0-9 left, 10-19 right.
  ScreenModel m = TextList({1000, 500, 4000, 3000}, 2);
  SetListSize(m, testing::FixedMeasure);
  ASSERT_EQ(m.list.slots.size(), 20u);
  EXPECT_EQ(m.list.layout, ListLayout::Text);
  for (int k = 0; k < 20; ++k) {
    const Rect& r = m.list.slots[k].label.rect;
    EXPECT_EQ(r, (Rect{k < 10 ? 1000 : 3000, 500 + (k % 10) * 300, 2000, 300})) << k;
    EXPECT_EQ(m.list.slots[k].label.alignment, Align::Centre);  // several columns centre
  }
  EXPECT_EQ(m.list.centreSlot, 10);  // top of the second column
  const Label& centre = m.list.slots[10].label;
  EXPECT_TRUE(centre.font.bold);
  EXPECT_EQ(centre.colour, m.scheme.HighlightColor);
  EXPECT_FALSE(m.list.slots[9].label.font.bold);
  EXPECT_EQ(m.list.slots[9].label.colour, m.scheme.FontColor);
  EXPECT_EQ(m.highlight.rect, centre.rect);
}

// Slots are columns times the whole number of 300-unit lines, at least one, and the centre is
// slots / 2. For example, 3000 high with 3 columns gives 10 * 3 = 30 slots and centre 15, and 3299
// high gives 10 lines, still centre 5. Only a single column keeps the skin's alignment.
TEST(TextList, SlotCountsAndCentre) {
  struct Case {
    int height, columns;
    size_t slots;
    int centre;
  } cases[] = {
      {3300, 1, 11, 5},  // one column, 11 lines: the sixth line
      {3300, 0, 11, 5},  // NumberOfColums 0 counts as 1
      {3299, 1, 10, 5},  // a part line is no line
      {299, 1, 1, 0},    // lower than one line: only label 0, the centre
      {0, 3, 1, 0},     {3000, 3, 30, 15},
  };
  for (const auto& c : cases) {
    ScreenModel m = TextList({0, 0, 3000, c.height}, c.columns, Align::Right);
    SetListSize(m, testing::FixedMeasure);
    SCOPED_TRACE(::testing::Message() << c.height << " x" << c.columns);
    EXPECT_EQ(m.list.slots.size(), c.slots);
    EXPECT_EQ(m.list.centreSlot, c.centre);
    if (c.columns <= 1) {
      EXPECT_EQ(m.list.slots[0].label.alignment, Align::Right);  // skin's own
    }
  }
}

// 2000000000 / 300 * 7 is far above the cap, so the count is held at kMaxListSlots with the centre
// at half of it.
TEST(TextList, TooManyLinesAreCapped) {
  ScreenModel m = TextList({0, 0, 3000, 2000000000}, 7);
  SetListSize(m, testing::FixedMeasure);
  EXPECT_EQ(m.list.slots.size(), static_cast<size_t>(kMaxListSlots));
  EXPECT_EQ(m.list.centreSlot, kMaxListSlots / 2);
}

// Any list built with this helper uses the image layout, as the tests below check, because its
// typeOfList is "snap".
ScreenModel ImageList(Rect area, int ew, int eh, int space) {
  ScreenModel m;
  m.list.typeOfList = "snap";
  m.list.area = area;
  m.list.elementSize = {0, 0, ew, eh};
  m.list.spaceBetweenImages = space;
  return m;
}

// Each step is element size plus space: in the third case 500 + 1000 + 50 = 1550 across and 200 +
// 1000 + 50 = 1250 down. Image rectangles equal the boxes, and the centre is count / 2 (3 gives 1,
// 2 gives 1, 4 gives 2).
TEST(ImageList, RowsAndSpacing) {
  struct Case {
    Rect area;
    int ew, eh, space;
    std::vector<Rect> boxes;
    int centre;
  } cases[] = {
      // 3000 x 1000 with 1000 x 1000 elements: three in a row.
      {{0, 0, 3000, 1000},
       1000,
       1000,
       0,
       {{0, 0, 1000, 1000}, {1000, 0, 1000, 1000}, {2000, 0, 1000, 1000}},
       1},
      // With 100 between: the third (2200..3200) lies beyond 3100 and a second row does not fit.
      {{0, 0, 3000, 1000}, 1000, 1000, 100, {{0, 0, 1000, 1000}, {1100, 0, 1000, 1000}}, 1},
      // Two rows, offset area.
      {{500, 200, 2000, 2100},
       1000,
       1000,
       50,
       {{500, 200, 1000, 1000},
        {1550, 200, 1000, 1000},
        {500, 1250, 1000, 1000},
        {1550, 1250, 1000, 1000}},
       2},
      // No element size: element 0 alone.
      {{0, 0, 3000, 1000}, 0, 0, 0, {{0, 0, 0, 0}}, 0},
      // Area smaller than one element: element 0 alone.
      {{0, 0, 500, 500}, 1000, 1000, 0, {{0, 0, 1000, 1000}}, 0},
  };
  for (const auto& c : cases) {
    ScreenModel m = ImageList(c.area, c.ew, c.eh, c.space);
    SetListSize(m);
    SCOPED_TRACE(::testing::Message()
                 << c.area.width << "x" << c.area.height << " space " << c.space);
    EXPECT_EQ(m.list.layout, ListLayout::Image);
    ASSERT_EQ(m.list.slots.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(m.list.slots[i].box, c.boxes[i]) << i;
      EXPECT_EQ(m.list.slots[i].image, c.boxes[i]) << i;
    }
    EXPECT_EQ(m.list.centreSlot, c.centre);
  }
}

// The highlight is the centre box (1000, 0, 1000, 1000) grown by 10 units on every side: 1000 - 10
// = 990 and 1000 + 20 = 1020.
TEST(ImageList, HighlightFramesTheCentreSlot) {
  ScreenModel m = ImageList({0, 0, 3000, 1000}, 1000, 1000, 0);
  SetListSize(m);
  EXPECT_EQ(m.highlight.rect, (Rect{990, -10, 1020, 1020}));
}

// clistUbound is the highest slot index, so it is one less than the number of boxes. Box i sits at
// (i * 100, i * 10).
ScreenModel Custom(const char* type, int slots) {
  ScreenModel m;
  m.list.customList = true;
  m.list.typeOfList = type;
  m.list.alignment = Align::Centre;
  m.list.clistUbound = slots - 1;
  for (int i = 0; i < slots; ++i) m.list.customSlots.push_back({i * 100, i * 10, 90, 50});
  return m;
}

// Text types are laid out by SetListSize3 and image types by SetListSize4. Either way the five
// boxes come from the skin and the centre is 5 / 2 = 2. Only text slots get the "#SHG" caption,
// the list's alignment and a bold centre.
TEST(CustomList, FiveSlotsCentreTwo) {
  for (const char* type : {"list", "", "marquee"}) {
    ScreenModel m = Custom(type, 5);
    const bool text = IsTextListType(type);
    if (text)
      SetListSize3(m);
    else
      SetListSize4(m);
    SCOPED_TRACE(type);
    EXPECT_EQ(m.list.layout, text ? ListLayout::CustomText : ListLayout::CustomImage);
    ASSERT_EQ(m.list.slots.size(), 5u);
    EXPECT_EQ(m.list.centreSlot, 2);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(m.list.slots[i].box, (Rect{i * 100, i * 10, 90, 50}));
      if (text) {
        EXPECT_EQ(m.list.slots[i].label.caption, "#SHG");
        EXPECT_EQ(m.list.slots[i].label.alignment, Align::Centre);
      }
    }
    EXPECT_EQ(m.list.slots[2].label.font.bold, text);
    // A later layout of text or image lists leaves the custom slots alone.
    SetListSize(m, testing::FixedMeasure);
    EXPECT_EQ(m.list.slots.size(), 5u);
  }
}

// The flag is on only when autoPath is set and the cycles are either none or one empty entry. Two
// empty entries, or autoPath off, leave it off.
TEST(ListLayout, NoCaptionsOn) {
  struct Case {
    bool autoPath;
    std::vector<std::string> cycles;
    bool on;
  } cases[] = {{true, {""}, true},
               {true, {}, true},
               {true, {"1"}, false},
               {true, {"", ""}, false},
               {false, {""}, false}};
  for (const auto& c : cases) {
    ScreenModel m;
    SetNoCaptionsOn(m, c.autoPath, c.cycles);
    EXPECT_EQ(m.list.noCaptionsOn, c.on);
  }
}

}  // namespace
}  // namespace tv
