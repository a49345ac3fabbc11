// The information window's model: what each mode shows for an entry, in the pop-up and on the
// second display, and how the text scrolls and wraps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/info/info_modes.h"
#include "frontend/info/info_screen.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;
using Lines = std::vector<std::string>;

GameRecord Pongd() {
  GameRecord r;
  r[kRom] = "pongd";
  r[kDescription] = "Pong Doubles";
  r[kYear] = "1973";
  r[kManufacturer] = "Atari";
  r[kCloneOf] = "pong";
  r[kEmulator] = "MAME";
  r[kCategory] = "Sports / Tennis";
  r[kVerAdded] = "0.159";
  return r;
}

TEST(InfoModes, NextAndPreviousWrapAround) {
  const struct {
    int mode, next, prev;
  } cases[] = {{0, 1, 8}, {4, 5, 3}, {8, 0, 7}, {9, 0, 8}, {-1, 0, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(NextInfoMode(c.mode), c.next) << c.mode;
    EXPECT_EQ(PrevInfoMode(c.mode), c.prev) << c.mode;
  }
}

TEST(InfoModes, DetailsText) {
  EXPECT_EQ(GetListInfo(Pongd()),
            "\r\nPong Doubles\r\nMade by:  Atari in 1973\r\n\r\nRom Name:  pongd\r\n"
            "Parent Rom Name:  pong\r\nEmulated by  MAME since version 0.159\r\n"
            "Game Style:  Sports / Tennis");
}

class InfoScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.ArtworkDirs = {(app.dir() / "art").string() + "/"};
    settings.PrimaryArtworkDir = "na\\";
    settings.InfoFontSize = "12";
  }
  // A screen over a 600 x 400 pixel main window (9000 x 6000 units).
  InfoScreen Open(bool dual, int mode, const GameRecord& entry = Pongd()) {
    InfoScreen s(dual, InfoSources{&settings, &files, &artwork, app.dir(), {}});
    s.Load(Rect{0, 0, 9000, 6000}, 9000, 6000, Scheme{}, app.dir() / "skin");
    s.Refresh(entry, mode);
    return s;
  }
  TempApp app;
  Settings settings;
  InfoDataFiles files;
  ArtworkIndex artwork;
};

// Picture modes without a picture: the pop-up says so, the second display shows nothing.
TEST_F(InfoScreenTest, PictureModesWithoutAPicture) {
  const struct {
    int mode;
    const char* text;
  } cases[] = {{kInfoMarquee, "No marquee found :("},
               {kInfoFlyer, "No flyer found :("},
               {kInfoCabinet, "No  cabinet found :("},
               {kInfoSnap, "No snapshot found :("},
               {kInfoTitle, "No title snapshot found :("}};
  for (const auto& c : cases) {
    const InfoScreen popup = Open(false, c.mode);
    EXPECT_TRUE(popup.view().textVisible);
    EXPECT_EQ(popup.view().lines, (Lines{"", c.text}));
    EXPECT_EQ(popup.view().InfoPictureFile, "");
    const InfoScreen dual = Open(true, c.mode);
    EXPECT_FALSE(dual.view().textVisible) << c.mode;
    EXPECT_EQ(dual.view().InfoPictureFile, "");
  }
}

// A clone's picture falls back to its parent's; it is fitted into the inner box, or into the
// whole window when the primary folder is searched.
TEST_F(InfoScreenTest, PictureFoundThroughTheParentAndFitted) {
  std::filesystem::create_directories(app.dir() / "art" / "marquees");
  std::filesystem::copy_file(
      std::filesystem::path(TV_SOURCE_DIR) / "demo/artwork/marquees/pong.png",
      app.dir() / "art" / "marquees" / "PONG.PNG");
  InfoScreen s = Open(false, kInfoMarquee);
  EXPECT_EQ(std::filesystem::path(s.view().InfoPictureFile).filename(), "PONG.PNG");
  EXPECT_FALSE(s.view().textVisible);
  EXPECT_EQ(s.view().xpreview, (Rect{450, 450, 8100, 5400}));
  EXPECT_EQ(s.view().preview, (Rect{450, 2138, 8100, 2025}));  // 128 x 32 fitted, centred
  settings.PrimaryArtworkDir = (app.dir() / "art").string() + "/";
  s = Open(false, kInfoMarquee);
  EXPECT_EQ(s.view().preview, (Rect{0, 1875, 9000, 2250}));
}

TEST_F(InfoScreenTest, FaqOfACloneIsItsParents) {
  app.Write("mamedats/GameFaqs/Pong.FAQ", "Pong FAQ\r\nline two");
  EXPECT_EQ(Open(false, kInfoFaq).view().lines, (Lines{"Pong FAQ", "line two"}));
  GameRecord other = Pongd();
  other[kCloneOf] = "";
  other[kRom] = "pong";
  EXPECT_EQ(Open(false, kInfoFaq, other).view().lines, (Lines{"Pong FAQ", "line two"}));
  other[kRom] = other[kCloneOf] = "rebound";
  const Lines missing = Open(false, kInfoFaq, other).view().lines;
  ASSERT_GE(missing.size(), 3u);
  EXPECT_EQ(missing[2].substr(0, 38), "A gamefaq for this game wasn't found. ");
}

// Texts that are not UTF-8 are read as Windows-1252; the label wraps them to its width and is as
// high as its lines.
TEST_F(InfoScreenTest, TextIsShownAsUtf8AndWrapped) {
  app.Write("mamedats/history.dat", "$info=pongd,\r\nCaf\xE9 \x93quoted\x94 \x80 " +
                                        std::string(300, 'x') + "\r\n$end\r\n");
  const InfoScreen s = Open(false, kInfoHistory);
  const InfoView& v = s.view();
  ASSERT_GE(v.lines.size(), 5u);
  EXPECT_EQ(v.lines[3], "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC");
  EXPECT_EQ(v.label.left, 450);
  EXPECT_EQ(v.label.width, 8100);
  EXPECT_EQ(v.label.height, static_cast<int32_t>(v.lines.size()) * v.lineStep);
  for (const std::string& l : v.lines)
    EXPECT_LE(EstimateTextSize(v.font, l).width, v.label.width) << l;
}

// Up moves the text down until its top reaches the main window's height; Down moves it up until
// it lies wholly above the window.
TEST_F(InfoScreenTest, ScrollingStopsAtTheLimits) {
  InfoScreen s = Open(false, kInfoDetails);
  const int32_t step = s.view().lineStep;
  ASSERT_GT(step, 0);
  s.LineDown();
  EXPECT_EQ(s.view().label.top, -step);
  s.LineUp();
  s.PageUp();
  EXPECT_EQ(s.view().label.top, 6000);
  s.LineUp();  // at the limit: nothing moves
  EXPECT_EQ(s.view().label.top, 6000);
  for (int i = 0; i < 5; ++i) s.PageDown();
  EXPECT_EQ(s.view().label.top, -6000);  // the label is the main window's height in mode 0
}

TEST(DualWindowRect, PlacedByDualPosition) {
  Settings s;
  s.DualWidth = 640;
  s.DualHeight = 480;
  const Rect keep{100, 200, 0, 0};
  const struct {
    const char* where;
    Rect rect;
  } cases[] = {{"top", {0, -7200, 9600, 7200}},
               {"Bottom", {0, 6000, 9600, 7200}},
               {"LEFT", {-9600, 0, 9600, 7200}},
               {"right", {9600, 0, 9600, 7200}},
               {"0", {100, 200, 9600, 7200}}};
  for (const auto& c : cases) {
    s.DualPosition = c.where;
    EXPECT_EQ(DualWindowRect(s, 15, 6000, keep), c.rect) << c.where;
  }
}

}  // namespace
}  // namespace tv
