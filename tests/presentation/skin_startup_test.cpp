/*
 * Checks BuildScreen, which takes a skin folder and a screen size, reads layout and scheme, scales
 * the design to the window through the FormScaler, and lays the list out again at screen size. It
 * returns the layout, the scheme and the path templates used. The cases are a version-3 theme, an
 * image list, a custom list, captions, a cut-short legacy skin, missing folders with bad sizes,
 * and the bundled demo skin.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/skin_startup.h"
#include "skin_fixture.h"

namespace tv {
namespace {

using testing::SkinDir;

// A version-3 design: the logo spans the whole 7680-unit width, the snapshot starts at half of it,
// and list elements are 1000 square with 100 between them.
constexpr const char* kTheme =
    "[General]\nVersion=3\nZorderString=1|0\n"
    "[Scheme]\nFontName=Arial\nFontSize=18\n"
    "[SnapShot]\nTop=2880\nLeft=3840\nWidth=1920\nHeight=1440\nVisible=1\n"
    "[Logo]\nTop=0\nLeft=0\nWidth=7680\nHeight=576\nVisible=1\nAlphaValue=99\n"
    "[List]\nTop=1000\nLeft=300\nWidth=3000\nHeight=3000\n"
    "[ListElements]\nWidth=1000\nHeight=1000\nSpaceBetweenImages=100\n"
    "[Path]\nTop=5400\nLeft=0\nWidth=7680\nHeight=300\nVisible=1\n";

// At 1024 by 768 the window is 15360 by 11520 units, 15 per pixel (15360 / 1024), and twice the
// design, so every design number doubles: path height 300 becomes 600, and its font 600 / 25 = 24.
TEST(BuildScreen, DoublesADesignAt1024By768) {
  SkinDir dir;
  dir.Write("theme.ini", kTheme);
  ScreenModel m;
  FormScaler scaler;
  // Folder, width and height; a measure is set only when the test relies on FixedMeasure's line
  // heights.
  ScreenBuildInput in{dir.path(), 1024, 768};
  in.measure = testing::FixedMeasure;
  ScreenBuildResult r = BuildScreen(m, scaler, in);
  EXPECT_EQ(m.windowWidth, 15360);
  EXPECT_EQ(m.windowHeight, 11520);
  EXPECT_EQ(m.UnitsPerPixel, 15);
  // Left 3840 lands in the middle of the screen.
  EXPECT_EQ(m.element(ElementId::SnapShot).box, (Rect{7680, 5760, 3840, 2880}));
  EXPECT_EQ(m.element(ElementId::Logo).box, (Rect{0, 0, 15360, 1152}));
  EXPECT_EQ(m.element(ElementId::Logo).effect.AlphaValue, 99);
  EXPECT_EQ(m.list.area, (Rect{600, 2000, 6000, 6000}));
  EXPECT_EQ(m.path.rect, (Rect{0, 10800, 15360, 600}));
  EXPECT_EQ(m.path.font.size, 24);  // scaled height / 25
  EXPECT_EQ(m.status.rect, (Rect{768, 576, 13824, 10368}));
  EXPECT_EQ(m.zorder, (std::vector<int>{1, 0}));
  // The list is laid out again at screen size: 6000 / 300 = 20 lines.
  EXPECT_EQ(m.list.slots.size(), 20u);
  // The centre slot is the middle of 20, index 10.
  EXPECT_EQ(m.list.centreSlot, 10);
  EXPECT_EQ(m.list.slots[0].label.rect, (Rect{600, 2000, 6000, 300}));
  EXPECT_EQ(m.list.spaceBetweenImages, 200);                 // scaled once, with the window width
  EXPECT_EQ(m.backgroundColour, r.scheme.BackgroundColor);   // no background.jpg
  EXPECT_EQ(r.pathCycles, (std::vector<std::string>{"1"}));  // the settings' templates
}

TEST(BuildScreen, ImageListSpacingIsScaledBeforeLayout) {
  SkinDir dir;
  std::string theme = kTheme;
  // Inserts TypeofList right after the [List] header; 7 is the header's length including its
  // newline.
  theme.replace(theme.find("[List]\n"), 7, "[List]\nTypeofList=snap\n");
  dir.Write("theme.ini", theme);
  dir.Write("background.jpg", "x");
  ScreenModel m;
  FormScaler scaler;
  BuildScreen(m, scaler, {dir.path(), 1024, 768});
  // Area 6000 x 6000, elements 2000 x 2000 (scaled), 200 apart: two per row, two rows.
  ASSERT_EQ(m.list.slots.size(), 4u);
  // Slot 1 sits at 600 + 2000 + 200 = 2800 and slot 2 wraps to top 2000 + 2000 + 200 = 4200; a
  // third column would need a right edge of 600 + 3 × 2000 + 2 × 200 = 7000, past the area's 6600.
  EXPECT_EQ(m.list.slots[1].box, (Rect{2800, 2000, 2000, 2000}));
  EXPECT_EQ(m.list.slots[2].box, (Rect{600, 4200, 2000, 2000}));
  EXPECT_EQ(m.list.centreSlot, 2);
  EXPECT_EQ(m.backgroundColour, 0);  // the picture covers the window
}

// CList UBOUND 2 gives three slots with centre 1; each slot's design rectangle doubles, {100, 700,
// 1000, 300} to {200, 1400, 2000, 600}, each slot keeps its own AlphaValue, and the highlight sits
// on the centre slot's label.
TEST(BuildScreen, CustomListStretchesWithTheWindow) {
  SkinDir dir;
  dir.Write("theme.ini",
            "[General]\nVersion=3\n[List]\nCustomList=1\nCList UBOUND=2\n"
            "[ListElement0]\nLeft=100\nTop=100\nWidth=1000\nHeight=300\n"
            "[ListElement1]\nLeft=100\nTop=400\nWidth=1000\nHeight=300\n"
            "[ListElement2]\nLeft=100\nTop=700\nWidth=1000\nHeight=300\nAlphaValue=7\n");
  ScreenModel m;
  FormScaler scaler;
  BuildScreen(m, scaler, {dir.path(), 1024, 768});
  ASSERT_EQ(m.list.slots.size(), 3u);
  EXPECT_EQ(m.list.centreSlot, 1);
  EXPECT_EQ(m.list.slots[2].label.rect, (Rect{200, 1400, 2000, 600}));
  EXPECT_EQ(m.list.slots[2].effect.AlphaValue, 7);
  EXPECT_EQ(m.highlight.rect, m.list.slots[1].label.rect);
}

// An empty PathCaption with a hidden path: the caption left in the model is cleared, captions are
// marked off, and the result returns the input's single empty template.
TEST(BuildScreen, SkinCaptionsAndHiddenPath) {
  SkinDir dir;
  dir.Write("theme.ini", "[General]\nVersion=3\nPathCaption=\n[Path]\nVisible=0\n");
  ScreenModel m;
  m.path.caption = "old";
  FormScaler scaler;
  ScreenBuildInput in{dir.path(), 800, 600};
  in.pathCycles = {""};
  ScreenBuildResult r = BuildScreen(m, scaler, in);
  EXPECT_EQ(m.path.caption, "");
  EXPECT_TRUE(m.list.noCaptionsOn);
  EXPECT_EQ(r.pathCycles, (std::vector<std::string>{""}));
}

TEST(BuildScreen, LegacySkinCutShort) {
  // No Version: legacy mode. skin.ini ends after record 9, scheme.cfg after HighlightColor, so the
  // later values keep theme.ini's (Logo, list alignment, transparencies) or the defaults.
  SkinDir dir;
  dir.Write("theme.ini",
            "[Logo]\nTop=100\nLeft=200\nWidth=300\nHeight=400\nVisible=1\n"
            "[List]\nAlignment=2\n[Scheme]\nFontAlpha=0\nMenuAlpha=77\n");
  // CRLF line endings; record 1 is the snapshot, 4 the marquee, 5 the list area and 8 the path,
  // while records 2 and 3 hold only zeros.
  dir.Write("skin.ini",
            "100,200,1000,800,1\r\n0,0,0,0,0\r\n0,0,0,0,0\r\n50,60,70,80,1\r\n"
            "1000,1000,3000,3000\r\n1,\"list\"\r\n0,0\r\n5000,100,7000,300,1\r\n10,20,0\r\n");
  // scheme.cfg gives name, size, background, font colour and highlight colour, and stops there.
  dir.Write("scheme.cfg", "\"Liberation Serif\",12,1,2,3\r\n");
  ScreenModel m;
  FormScaler scaler;
  ScreenBuildInput in{dir.path(), 1024, 768};
  in.measure = testing::FixedMeasure;
  ScreenBuildResult r = BuildScreen(m, scaler, in);
  EXPECT_TRUE(r.layout.legacy);
  EXPECT_TRUE(m.legacy);
  struct Case {
    ElementId id;
    Rect box;
    bool visible;
  } cases[] = {
      {ElementId::SnapShot, {400, 200, 2000, 1600}, true},  // skin.ini, doubled
      {ElementId::Marquee, {120, 100, 140, 160}, true},     // skin.ini
      {ElementId::Cabinet, {0, 0, 0, 0}, false},            // skin.ini zeros
      {ElementId::Logo, {400, 200, 600, 800}, true},        // theme.ini: skin.ini ended
      {ElementId::TitleSnapShot, {0, 0, 0, 0}, false},      // default
  };
  // The marquee's 50,60,70,80 doubles to left 120, top 100, width 140, height 160.
  for (const auto& c : cases) {
    EXPECT_EQ(m.element(c.id).box, c.box) << static_cast<int>(c.id);
    EXPECT_EQ(m.element(c.id).visible, c.visible) << static_cast<int>(c.id);
  }
  EXPECT_EQ(m.list.area, (Rect{2000, 2000, 6000, 6000}));
  EXPECT_EQ(m.list.slots[0].label.alignment, Align::Centre);  // theme.ini: record 11 missing
  // Record 8's 5000,100,7000,300 doubles to left 200, top 10000, width 14000, height 600.
  EXPECT_EQ(m.path.rect, (Rect{200, 10000, 14000, 600}));
  EXPECT_EQ(m.scheme.FontName, "Liberation Serif");
  EXPECT_EQ(m.scheme.FontSize, 12);
  EXPECT_EQ(m.scheme.HighlightColor, 3);
  EXPECT_EQ(m.scheme.FontAlpha, 230);  // theme.ini 0, replaced
  EXPECT_EQ(m.scheme.MenuAlpha, 77);
  // No source gives HighlightedFontAlpha, so the default 230 stays.
  EXPECT_EQ(m.scheme.HighlightedFontAlpha, 230);
  // The centre slot's label takes HighlightColor 3 from scheme.cfg.
  EXPECT_EQ(m.list.slots[m.list.centreSlot].label.colour, 3);
}

// A folder that does not exist, with sizes down to zero and negative, still gives at least one
// list slot, a centre slot inside the list and a positive units-per-pixel.
TEST(BuildScreen, MissingSkinAndNonsenseSizes) {
  for (auto [x, y] : {std::pair{1024, 768}, std::pair{0, 0}, std::pair{-1, 5}, std::pair{1, 1}}) {
    ScreenModel m;
    FormScaler scaler;
    BuildScreen(m, scaler, {std::filesystem::path("/nonexistent/skin"), x, y});
    EXPECT_GE(m.list.slots.size(), 1u);
    EXPECT_LT(m.list.centreSlot, static_cast<int32_t>(m.list.slots.size()));
    EXPECT_GT(m.UnitsPerPixel, 0);
  }
}

// Runs only when the demo skin is present in the source tree, and checks that the list area, every
// slot and each visible element lie within the window.
TEST(BuildScreen, DemoSkinLoads) {
  const std::filesystem::path demo = std::filesystem::path(TV_SOURCE_DIR) / "demo/themes/Torvalle";
  if (!std::filesystem::exists(demo / "theme.ini")) GTEST_SKIP() << "no demo skin";
  ScreenModel m;
  FormScaler scaler;
  BuildScreen(m, scaler, {demo, 1280, 720});
  const Rect window{0, 0, m.windowWidth, m.windowHeight};
  // Edges touching the window's right or bottom still count as inside.
  const auto inside = [&](const Rect& r) {
    return r.left >= 0 && r.top >= 0 && r.right() <= window.right() &&
           r.bottom() <= window.bottom();
  };
  EXPECT_GT(m.list.area.width, 0);
  EXPECT_GT(m.list.area.height, 0);
  EXPECT_TRUE(inside(m.list.area));
  EXPECT_GT(m.list.slots.size(), 1u);
  for (const ListSlot& s : m.list.slots) EXPECT_TRUE(inside(s.box));
  for (const Element& e : m.elements) {
    if (e.visible) {
      EXPECT_TRUE(inside(e.box));
    }
  }
}

}  // namespace
}  // namespace tv
