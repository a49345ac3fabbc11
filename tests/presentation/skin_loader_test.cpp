/*
 * Exercises the skin loader: how the theme.ini Version key decides whether legacy skin.ini records
 * override theme.ini, the parsing helpers for visibility words, z-order strings and the preview
 * divisor, and how ReadSkinLayout, ApplySkinLayout and LoadSkinLayout place elements, captions and
 * list slots on a ScreenModel. The last tests feed broken folders, extreme numbers and oversized
 * list bounds and check that the results stay within limits. Rectangles are written {left, top,
 * width, height}.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/list_layout.h"
#include "frontend/presentation/skin_loader.h"
#include "skin_fixture.h"

namespace tv {
namespace {

using testing::SkinDir;

// A missing Version, 2.5 or the non-number abc all mean legacy, while 2.6, 3 and 3.5 do not; in
// legacy mode the first skin.ini record sets the snapshot's top to 77 over theme.ini's 5.
TEST(SkinLoader, FormatVersionChoosesTheLegacyFile) {
  struct Case {
    const char* version;  // nullptr: no Version key
    bool legacy;
  } cases[] = {{nullptr, true}, {"2.5", true},  {"2.6", false},
               {"3", false},    {"3.5", false}, {"abc", true}};
  for (const auto& c : cases) {
    SkinDir dir;
    std::string theme = "[SnapShot]\nTop=5\n";
    if (c.version) theme = std::string("[General]\nVersion=") + c.version + "\n" + theme;
    dir.Write("theme.ini", theme);
    dir.Write("skin.ini", "77,1,2,3,1\n");
    SkinLayout s = ReadSkinLayout(dir.path(), 1024);
    SCOPED_TRACE(c.version ? c.version : "(none)");
    EXPECT_EQ(s.legacy, c.legacy);
    EXPECT_EQ(s.snapshot.top, c.legacy ? 77 : 5);
  }
}

// Visible is true for True in either case and for any nonzero number with spaces trimmed (1, -1, "
// 2 "), and false for 0, False, an empty value and other words such as yes.
TEST(SkinLoader, VisibleWords) {
  struct Case {
    const char* text;
    bool visible;
  } cases[] = {{"True", true},   {"1", true}, {"-1", true},   {"true", true}, {"0", false},
               {"False", false}, {"", false}, {"yes", false}, {" 2 ", true}};
  for (const auto& c : cases) {
    // Visible is the last key with no newline after it, so its value runs to the end of the text,
    // including the empty case.
    SkinLayout s = ReadSkinLayout(
        SkinTheme::Parse(std::string("[General]\nVersion=3\n[Marquee]\nVisible=") + c.text),
        nullptr, 1024);
    EXPECT_EQ(s.marquee.visible, c.visible) << '"' << c.text << '"';
  }
}

TEST(SkinLoader, LegacyValuesOverTheme) {
  // theme.ini gives every box; skin.ini ends after record 9, so the later records keep theme.ini.
  const SkinTheme theme = SkinTheme::Parse(
      "[General]\nZorderString=3|1\n"
      "[AlternateElement1]\nTop=9\nVisible=1\n"
      "[Logo]\nTop=1\nLeft=2\nWidth=3\nHeight=4\nVisible=1\n"
      "[ListElements]\nSpaceBetweenImages=15\n");
  // One comma-separated record per line; records 5 and 7 are shorter than the others and record 6
  // carries a quoted list type.
  const LegacySkin legacy = ParseLegacySkin(
      "10,11,12,13,1\n20,21,22,23,0\n30,31,32,33,1\n40,41,42,43,1\n50,51,52,53\n"
      "0,\"list\"\n60,61\n70,71,72,73,1\n80,81,1\n");
  // The theme has no Version, so with the parsed skin.ini the layout is legacy: snapshot width 12
  // is the third field of record 1 and path height 73 the fourth field of record 8, while the
  // logo, spacing and z-order come from theme.ini.
  SkinLayout s = ReadSkinLayout(theme, &legacy, 1024);
  EXPECT_TRUE(s.legacy);
  EXPECT_EQ(s.snapshot.width, 12);
  EXPECT_EQ(s.path.height, 73);
  EXPECT_EQ(s.spaceBetweenImages, 15);
  EXPECT_EQ(s.logo.width, 3);
  EXPECT_EQ(s.logo.height, 4);
  EXPECT_TRUE(s.logo.visible);
  EXPECT_EQ(s.alt1.top, 9);  // only theme.ini has the alternate elements
  EXPECT_EQ(s.zorderString, "3|1");
}

// Record 12 is the logo's, ordered top, left, height, width: 100,200,300,400 becomes left 200, top
// 100, width 400, height 300; record 6 here has an unquoted list type.
TEST(SkinLoader, LegacyLogoRecordGivesHeightBeforeWidth) {
  SkinDir dir;
  dir.Write("skin.ini",
            "0,0,0,0,0\n0,0,0,0,0\n0,0,0,0,0\n0,0,0,0,0\n0,0,0,0\n1,list\n0,0\n0,0,0,0,0\n0,0,0\n"
            "0\n0,0\n100,200,300,400,1\n");
  ScreenModel m;
  // LoadSkinLayout reads the folder and applies the layout to the model in one call.
  LoadSkinLayout(m, dir.path(), 1024);
  EXPECT_EQ(m.element(ElementId::Logo).box, (Rect{200, 100, 400, 300}));
  EXPECT_TRUE(m.element(ElementId::Logo).visible);
}

// ParseZorder splits on '|', trims and rounds each piece, drops empty, non-numeric and
// out-of-range pieces such as 99 and -1, and keeps duplicates; only an empty string yields the
// default 0 to 7, while a string of separators or junk yields nothing.
TEST(SkinLoader, ZorderString) {
  struct Case {
    const char* text;
    std::vector<int> order;
  } cases[] = {{"", {0, 1, 2, 3, 4, 5, 6, 7}},
               {"3|1", {3, 1}},
               {"8|0", {8, 0}},
               {"x|2||99|-1|1.5| 4 ", {2, 2, 4}},  // 1.5 rounds as a whole number
               {"|||", {}},
               {"garbage", {}}};
  for (const auto& c : cases) EXPECT_EQ(ParseZorder(c.text), c.order) << c.text;

  // An empty ZorderString key in the theme is replaced by the default order written out in full.
  SkinLayout s = ReadSkinLayout(SkinTheme::Parse("[General]\nZorderString=\n"), nullptr, 1024);
  EXPECT_EQ(s.zorderString, "0|1|2|3|4|5|6|7");
}

// Widths of 640 and above, zero and negatives give 1; below 640 the divisor varies: 2 at 256, 320
// and 400, 1 at 500, and 6 at 100.
TEST(SkinLoader, PreviewDivisor) {
  struct Case {
    int width, d;
  } cases[] = {{320, 2}, {640, 1}, {1920, 1}, {400, 2}, {500, 1},
               {256, 2}, {100, 6}, {0, 1},    {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(PreviewDivisor(c.width), c.d) << c.width;
}

// At 320 wide, everything built from theme rectangles is halved by integer division, yet the
// custom list slots keep their design values.
TEST(SkinLoader, PreviewWindowHalvesRectanglesButNotCustomSlots) {
  const SkinTheme theme = SkinTheme::Parse(
      "[General]\nVersion=3\n"
      "[SnapShot]\nTop=100\nLeft=200\nWidth=3000\nHeight=1001\nVisible=1\n"
      "[List]\nTop=1000\nLeft=1000\nWidth=4000\nHeight=3000\nCustomList=1\nCList UBOUND=1\n"
      "[ListElement0]\nLeft=10\nTop=20\nWidth=30\nHeight=40\n"
      "[ListElement1]\nLeft=50\nTop=60\nWidth=70\nHeight=80\n"
      "[Path]\nTop=600\nHeight=300\n[Nav]\nTop=400\nLeft=800\n");
  for (int width : {320, 640}) {
    // Matches PreviewDivisor: 320 gives 2 and 640 gives 1.
    const int d = width < 640 ? 2 : 1;
    ScreenModel m;
    ApplySkinLayout(m, ReadSkinLayout(theme, nullptr, width), {});
    SCOPED_TRACE(width);
    EXPECT_EQ(m.element(ElementId::SnapShot).box,
              (Rect{200 / d, 100 / d, 3000 / d, d == 2 ? 500 : 1001}));
    EXPECT_EQ(m.list.area, (Rect{1000 / d, 1000 / d, 4000 / d, 3000 / d}));
    EXPECT_EQ(m.path.rect.height, 300 / d);
    EXPECT_EQ(m.nav[0].rect.left, 800 / d);
    // CList UBOUND is an inclusive upper index: 1 gives ListElement0 and ListElement1.
    ASSERT_EQ(m.list.slots.size(), 2u);
    EXPECT_EQ(m.list.slots[1].label.rect, (Rect{50, 60, 70, 80}));
  }
}

// Reads a full version-3 theme at 1024 wide, where design units pass through unchanged.
TEST(SkinLoader, PlacesEveryElementAtDesignSize) {
  SkinDir dir;
  dir.Write("Theme.INI",  // found without regard to case
            "[General]\nVersion=3\nPathCaption= 1|2 \n"
            "[SnapShot]\nTop=1\nLeft=2\nWidth=3\nHeight=4\nVisible=1\nUseVideos=True\n"
            "[TitleSnapShot]\nTop=5\nLeft=6\nWidth=7\nHeight=8\nVisible=1\n"
            "[3DPreview]\nTop=9\nVisible=1\nBackgroundStyle=2\n"
            "[AlternateElement2]\nWidth=11\nVisible=1\n"
            "[List]\nTop=100\nLeft=200\nWidth=3000\nHeight=2000\nTypeofList=snap\n"
            "[ListElements]\nWidth=1000\nHeight=900\n"
            "[Path]\nTop=5000\nLeft=10\nWidth=7000\nHeight=300\nVisible=1\nAlignment=2\n");
  dir.Write("Background.JPG", "x");
  ScreenModel m;
  SkinLayout s = LoadSkinLayout(m, dir.path(), 1024);
  // PathCaption is trimmed and split on '|' into two templates, which are copied to the model as
  // well.
  EXPECT_EQ(s.pathCycles, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(m.skinPathCycles, s.pathCycles);
  EXPECT_EQ(m.element(ElementId::SnapShot).box, (Rect{2, 1, 3, 4}));
  EXPECT_TRUE(m.element(ElementId::SnapShot).useVideos);
  EXPECT_EQ(m.element(ElementId::TitleSnapShot).image, (Rect{6, 5, 7, 8}));
  EXPECT_TRUE(m.toggleSnapOff);  // both snapshot and title shown
  EXPECT_EQ(m.element(ElementId::Model3D).backgroundStyle, 2);
  EXPECT_EQ(m.element(ElementId::AltElement2).box.width, 11);
  // The theme has no Marquee section, so the marquee stays hidden.
  EXPECT_FALSE(m.element(ElementId::Marquee).visible);
  EXPECT_EQ(m.list.typeOfList, "snap");
  // elementSize combines the list's left and top with the ListElements width and height.
  EXPECT_EQ(m.list.elementSize, (Rect{200, 100, 1000, 900}));
  EXPECT_EQ(m.path.rect, (Rect{10, 5000, 7000, 300}));
  EXPECT_EQ(m.path.font.size, 12);  // a 300-unit caption gets a 12-point font
  EXPECT_EQ(m.path.alignment, Align::Centre);
  // 384 and 288 are a twentieth of 7680 and 5760, and 6912 and 5184 nine tenths of them.
  EXPECT_EQ(m.status.rect, (Rect{384, 288, 6912, 5184}));
  // Background.JPG is found despite its case; no overlay file was written.
  EXPECT_FALSE(m.pictures.background.empty());
  EXPECT_TRUE(m.pictures.overlay.empty());
}

// Each of the five navigation labels starts where the previous one ends: from Left 1000,
// FixedMeasure's 100 units per character give lefts 1000, 1300, 1700, 2000 and 2400, and all stay
// hidden.
TEST(SkinLoader, NavLabelsFollowEachOther) {
  ScreenModel m;
  ApplySkinLayout(
      m,
      ReadSkinLayout(SkinTheme::Parse("[General]\nVersion=3\n[Nav]\nTop=70\nLeft=1000\n"), nullptr,
                     1024),
      {}, testing::FixedMeasure);
  const int widths[5] = {300, 400, 300, 400, 300};  // "<< ", "  < ", "   ", " >  ", " >>"
  int left = 1000;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(m.nav[k].rect.top, 70);
    EXPECT_EQ(m.nav[k].rect.left, left);
    EXPECT_EQ(m.nav[k].rect.width, widths[k]);
    EXPECT_FALSE(m.nav[k].visible);
    left += widths[k];
  }
}

// Four unusable folders all load as a legacy skin with the default z-order, zero-sized hidden
// elements and a one-slot, one-column list: an empty folder, one of corrupt bytes, one where
// theme.ini and skin.ini are directories, and a path that does not exist.
TEST(SkinLoader, BadSkinFoldersGiveDefaults) {
  SkinDir empty;
  SkinDir garbage;
  // The leading NUL is built separately because a string literal passed as const char* would end
  // at it.
  garbage.Write("theme.ini", std::string(1, '\0') + "\xff[[[=\n==\n[List\nTop=abc\n\x01\x02");
  garbage.Write("skin.ini", "\"");
  SkinDir folderNamedLikeFiles;
  std::filesystem::create_directories(folderNamedLikeFiles.path() / "theme.ini");
  std::filesystem::create_directories(folderNamedLikeFiles.path() / "skin.ini");
  for (const auto& folder :
       {empty.path(), garbage.path(), folderNamedLikeFiles.path(), empty.path() / "no such skin"}) {
    SCOPED_TRACE(folder.string());
    ScreenModel m;
    SkinLayout s = LoadSkinLayout(m, folder, 1024);
    EXPECT_TRUE(s.legacy);
    EXPECT_EQ(m.zorder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (const Element& e : m.elements) {
      EXPECT_EQ(e.box, Rect{});
      EXPECT_FALSE(e.visible);
    }
    EXPECT_EQ(m.list.columns, 1);
    EXPECT_EQ(m.list.typeOfList, "list");
    EXPECT_EQ(m.list.slots.size(), 1u);
  }
}

// 1e300 and 2147483647 clamp to kMaxUnits, -1e300 to -kMaxUnits, and nan to 0; the nav labels,
// laid end to end from a left near the int limit, also stay within kMaxUnits.
TEST(SkinLoader, HugeNumbersAreClamped) {
  ScreenModel m;
  ApplySkinLayout(m,
                  ReadSkinLayout(SkinTheme::Parse("[General]\nVersion=3\n"
                                                  "[Marquee]\nLeft=1e300\nTop=-1e300\n"
                                                  "Width=2147483647\nHeight=nan\n"
                                                  "[Nav]\nLeft=2147483000\n"),
                                 nullptr, 1024),
                  {}, testing::FixedMeasure);
  EXPECT_EQ(m.element(ElementId::Marquee).box, (Rect{kMaxUnits, -kMaxUnits, kMaxUnits, 0}));
  for (const Label& n : m.nav) EXPECT_LE(n.rect.left, kMaxUnits);
}

// An upper bound of 2000000000 is cut to kMaxListSlots slots, and a negative one gives none;
// applying that empty custom list still leaves one slot with centre 0.
TEST(SkinLoader, CustomListUpperBoundIsKeptWithinReason) {
  SkinLayout huge = ReadSkinLayout(
      SkinTheme::Parse("[General]\nVersion=3\n[List]\nCustomList=1\nCList UBOUND=2000000000\n"),
      nullptr, 1024);
  EXPECT_EQ(huge.customSlots.size(), static_cast<size_t>(kMaxListSlots));
  SkinLayout negative = ReadSkinLayout(
      SkinTheme::Parse("[General]\nVersion=3\n[List]\nCustomList=1\nCList UBOUND=-7\n"), nullptr,
      1024);
  EXPECT_TRUE(negative.customSlots.empty());
  ScreenModel m;
  ApplySkinLayout(m, negative, {});
  EXPECT_EQ(m.list.slots.size(), 1u);
  EXPECT_EQ(m.list.centreSlot, 0);
}

// makeVis clears the path caption only when the path is hidden.
TEST(SkinLoader, HiddenPathClearsItsCaption) {
  ScreenModel m;
  m.path.caption = "Arcade";
  m.path.visible = false;
  makeVis(m);
  EXPECT_EQ(m.path.caption, "");
  m.path.caption = "Arcade";
  m.path.visible = true;
  makeVis(m);
  EXPECT_EQ(m.path.caption, "Arcade");
}

}  // namespace
}  // namespace tv
