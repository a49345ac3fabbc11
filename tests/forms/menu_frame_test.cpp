// The common frame of the menus and dialogs: place, row grid, flash colours, see-through tint.
#include "frontend/forms/menu_frame.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(MenuFrame, SitsAtTenPercentWithSixteenthRows) {
  MenuLook look;
  look.windowWidth = 19200;  // 1280 x 720 pixels
  look.windowHeight = 10800;
  look.scheme.FontName = "Verdana";
  const Rect frame = MenuFrameRect(look);
  EXPECT_EQ(frame, (Rect{1920, 1080, 15360, 8640}));
  // u = 540: row k at 2k u, 2 u high, 5 % in, 90 % wide.
  EXPECT_EQ(MenuRow(frame, 1), (Rect{1920 + 768, 1080 + 1080, 13824, 1080}));
  EXPECT_EQ(MenuRow(frame, 7).top, 1080 + 7560);
  const FontSpec f = MenuItemFont(look, frame);
  EXPECT_EQ(f.name, "Verdana");
  EXPECT_DOUBLE_EQ(f.size, 0.06 * 540);
}

TEST(MenuFrame, FlashColoursWithAndWithoutPulse) {
  const Colour highlight = 200 * 65536 + 100 * 256 + 255;  // blue 200, green 100, red 255
  struct Case {
    int step;
    bool pulse;
    Colour want;
  } cases[] = {
      {0, false, highlight},
      {5, false, highlight},
      {0, true, 25 * 65536 + 12 * 256 + 31},  // x 0.125, cut
      {2, true, 100 * 65536 + 50 * 256 + 127},
      {3, true, highlight},
      {4, true, highlight},
      {7, true, 25 * 65536 + 12 * 256 + 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlashColour(highlight, c.step, c.pulse), c.want) << c.step << " " << c.pulse;
  EXPECT_EQ(NextFlashStep(7), 0);
}

TEST(MenuFrame, SeeThroughTintKeysOnTheBackgroundUnlessBlackOrWhite) {
  const Colour glass = 250 * 65536 + 250 * 256 + 170;
  EXPECT_EQ(SeeThroughTint(0), glass);
  EXPECT_EQ(SeeThroughTint(16777215), glass);
  EXPECT_EQ(SeeThroughTint(986895), 986895);
  MenuLook look;
  look.scheme.MenuAlpha = 300;
  FormView view;
  ApplyMenuOpacity(view, look);
  EXPECT_EQ(view.effect, FormEffect::kOpacity);
  EXPECT_EQ(view.opacity, 255);
}

}  // namespace
}  // namespace tv
