/*
 * Checks how ReadScheme builds a Scheme of font, colours and transparencies, either from a skin
 * folder (theme.ini plus an optional legacy scheme.cfg) or from an already parsed SkinTheme with
 * an optional legacy file and an operator font size. It also checks how ApplyScheme restyles the
 * path, navigation, status and list captions of a ScreenModel that ApplySkinLayout has already
 * placed.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/scheme.h"
#include "frontend/presentation/skin_loader.h"
#include "skin_fixture.h"

namespace tv {
namespace {

using testing::SkinDir;

// An empty folder has neither file, so every field comes from the defaults; colours are packed one
// byte per channel, e.g. 192 + 192 × 256 + 192 × 65536 = 12632256.
TEST(Scheme, SkinWithoutThemeOrSchemeFile) {
  SkinDir dir;
  Scheme s = ReadScheme(dir.path(), 0);
  EXPECT_EQ(s.FontName, "Arial");
  EXPECT_EQ(s.FontSize, 18);
  EXPECT_EQ(s.FontColor, 192 + 192 * 256 + 192 * 65536);     // silver
  EXPECT_EQ(s.HighlightColor, 0xFFFFFF);                     // white
  EXPECT_EQ(s.BackgroundColor, 15 + 15 * 256 + 15 * 65536);  // dark grey
  EXPECT_EQ(s.FontAlpha, 200);
  EXPECT_EQ(s.HighlightedFontAlpha, 230);
  EXPECT_EQ(s.MenuAlpha, 230);
  EXPECT_EQ(s.InFrontOfList, 0);
  EXPECT_FALSE(s.Pulsing);
}

// A zero FontAlpha or HighlightedFontAlpha and an unreadable MenuAlpha are not kept; the
// replacements (230, 200, 255) differ from the defaults an empty skin gets (200, 230, 230).
TEST(Scheme, ZeroTransparenciesAreReplaced) {
  Scheme s = ReadScheme(SkinTheme::Parse("[General]\nVersion=3\n[Scheme]\nFontAlpha=0\n"
                                         "HighlightedFontAlpha=0\nMenuAlpha=junk\n"),
                        nullptr, 0);
  EXPECT_EQ(s.FontAlpha, 230);
  EXPECT_EQ(s.HighlightedFontAlpha, 200);
  EXPECT_EQ(s.MenuAlpha, 255);
}

// The third argument of ReadScheme overrides the theme's FontSize only when positive: 0 and -3
// keep 14, while 24 wins.
TEST(Scheme, OperatorFontSize) {
  struct Case {
    int tempfs;
    double size;
  } cases[] = {{0, 14}, {-3, 14}, {24, 24}};
  const SkinTheme theme = SkinTheme::Parse("[General]\nVersion=3\n[Scheme]\nFontSize=14\n");
  for (const auto& c : cases) EXPECT_EQ(ReadScheme(theme, nullptr, c.tempfs).FontSize, c.size);
}

// FontName loses its surrounding spaces, and InFrontOfList and Pulsing are read from the [Overlay]
// and [Highlight] sections rather than [Scheme].
TEST(Scheme, ThemeKeys) {
  Scheme s = ReadScheme(SkinTheme::Parse("[General]\nVersion=3\n"
                                         "[Scheme]\nFontName= Liberation Sans \nFontColor=255\n"
                                         "HighlightColor=65280\nBackgroundColor=0\n"
                                         "[Overlay]\nInFrontOfList=1\n[Highlight]\nPulsing=True\n"),
                        nullptr, 0);
  EXPECT_EQ(s.FontName, "Liberation Sans");
  EXPECT_EQ(s.FontColor, 255);
  EXPECT_EQ(s.HighlightColor, 65280);
  EXPECT_EQ(s.BackgroundColor, 0);
  EXPECT_EQ(s.InFrontOfList, 1);
  EXPECT_TRUE(s.Pulsing);
}

// Without a Version key the legacy scheme.cfg, found here under an upper-case name, supplies name,
// size, background, font colour, highlight colour, menu alpha and pulsing in that order,
// overriding theme.ini field by field.
TEST(Scheme, LegacyFileOverTheme) {
  SkinDir dir;
  dir.Write("theme.ini", "[Scheme]\nFontColor=7\nFontAlpha=50\n[Overlay]\nInFrontOfList=1\n");
  dir.Write("SCHEME.CFG", "\"Verdana\",20,1,2,3,0,1\n");  // ends before FontAlpha
  Scheme s = ReadScheme(dir.path(), 0);
  EXPECT_EQ(s.FontName, "Verdana");
  EXPECT_EQ(s.FontSize, 20);
  EXPECT_EQ(s.BackgroundColor, 1);
  EXPECT_EQ(s.FontColor, 2);
  EXPECT_EQ(s.HighlightColor, 3);
  EXPECT_EQ(s.MenuAlpha, 255);  // 0 from the file, then replaced
  EXPECT_TRUE(s.Pulsing);
  EXPECT_EQ(s.FontAlpha, 50);  // theme.ini value kept
  EXPECT_EQ(s.InFrontOfList, 1);

  // A skin of format 3 ignores scheme.cfg.
  dir.Write("theme.ini", "[General]\nVersion=3\n[Scheme]\nFontColor=7\n");
  EXPECT_EQ(ReadScheme(dir.path(), 0).FontColor, 7);
  // Arial is the default, showing that neither the theme, which has no FontName, nor the skipped
  // scheme.cfg supplied the name.
  EXPECT_EQ(ReadScheme(dir.path(), 0).FontName, "Arial");
}

// The layout is read at 1024 wide, so the path caption keeps height 300 and the list area 1500
// before ApplyScheme restyles the captions with FixedMeasure's 300-unit lines.
TEST(Scheme, AppliedToCaptionsAndList) {
  ScreenModel m;
  ApplySkinLayout(m,
                  ReadSkinLayout(SkinTheme::Parse("[General]\nVersion=3\n"
                                                  "[List]\nWidth=3000\nHeight=1500\n"
                                                  "[Path]\nHeight=300\n"),
                                 nullptr, 1024),
                  {});
  Scheme s;
  s.FontName = "DejaVu Sans";
  s.FontSize = 10;
  s.FontColor = 1;
  s.HighlightColor = 2;
  s.FontAlpha = 111;
  s.HighlightedFontAlpha = 222;
  ApplyScheme(m, s, testing::FixedMeasure);
  // The path caption takes HighlightColor rather than FontColor, but FontAlpha for its
  // transparency.
  EXPECT_EQ(m.path.colour, 2);
  EXPECT_EQ(m.path.font.name, "DejaVu Sans");
  EXPECT_EQ(m.path.font.size, 12);  // stays height / 25
  EXPECT_EQ(m.path.alpha, 111);
  EXPECT_EQ(m.nav[3].font, (FontSpec{"DejaVu Sans", 10, false}));
  EXPECT_EQ(m.status.font, (FontSpec{"DejaVu Sans", 96, false}));  // design height / 60
  EXPECT_EQ(m.status.colour, 2);
  // Five slots fit 1500 units of 300-unit lines; the middle one, index 2, is bold in
  // HighlightColor while the others use FontColor, and every slot takes HighlightedFontAlpha.
  ASSERT_EQ(m.list.slots.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const Label& l = m.list.slots[i].label;
    EXPECT_EQ(l.font.name, "DejaVu Sans");
    EXPECT_EQ(l.colour, i == 2 ? 2 : 1);
    EXPECT_EQ(l.alpha, 222);
    EXPECT_EQ(l.font.bold, i == 2);
  }
}

}  // namespace
}  // namespace tv
