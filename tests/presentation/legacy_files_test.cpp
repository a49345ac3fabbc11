/*
 * Checks SequentialReader, which hands out comma- or line-separated values one at a time. It also
 * checks the old-format skin and colour-scheme parsers built on it. Each parser fills fixed fields
 * by position, and the first missing or wrong value stops reading, so every later optional field
 * stays empty.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/legacy_files.h"

namespace tv {
namespace {

// Spaces around values are trimmed and blank CRLF lines are skipped. "7e2" reads as 700. A value
// left empty between a comma and the line end reads as 0. The reader closes only when a read runs
// past the end.
TEST(SequentialReader, ValuesAcrossCommasLinesAndQuotes) {
  SequentialReader r(" 12 ,  -3.5\r\n\r\n\"a, quoted\" , tail\n  7e2,\n8");
  EXPECT_EQ(r.Number(), 12.0);
  EXPECT_EQ(r.Number(), -3.5);
  EXPECT_EQ(r.Text(), "a, quoted");  // blank lines are passed over, the comma stays in quotes
  EXPECT_EQ(r.Text(), "tail");
  EXPECT_EQ(r.Number(), 700.0);
  EXPECT_EQ(r.Number(), 0.0);  // empty value between "," and the line end
  EXPECT_EQ(r.Number(), 8.0);
  EXPECT_FALSE(r.closed());
  EXPECT_EQ(r.Number(), std::nullopt);  // past the end
  EXPECT_TRUE(r.closed());
}

// Once a read fails the reader stays closed, so every later Number or Text call returns nothing.
TEST(SequentialReader, FirstFailedReadClosesTheFile) {
  SequentialReader r("1,abc,3,4");
  EXPECT_EQ(r.Number(), 1.0);
  EXPECT_EQ(r.Number(), std::nullopt);  // not a number
  EXPECT_TRUE(r.closed());
  EXPECT_EQ(r.Number(), std::nullopt);  // nothing more is read, though "3" follows
  EXPECT_EQ(r.Text(), std::nullopt);
}

// A flag is any number, nonzero meaning true (so 2 is true). The word "True" is refused.
TEST(SequentialReader, FlagsAreNumbers) {
  SequentialReader r("0,-1,2,True");
  EXPECT_EQ(r.Flag(), false);
  EXPECT_EQ(r.Flag(), true);
  EXPECT_EQ(r.Flag(), true);
  EXPECT_EQ(r.Flag(), std::nullopt);
}

// The missing closing quote does not swallow the next line; reading resumes with 5.
TEST(SequentialReader, UnclosedQuoteEndsAtTheLineEnd) {
  SequentialReader r("\"open, text\n5");
  EXPECT_EQ(r.Text(), "open, text");
  EXPECT_EQ(r.Number(), 5.0);
}

// Records 1..15 with distinct values so each lands in a recognisable place.
constexpr const char* kFullSkin =
    "10,11,12,13,1\n"        // 1 SnapShot
    "20,21,22,23,0\n"        // 2 Cabinet
    "30,31,32,33,1\n"        // 3 Flyer
    "40,41,42,43,1\n"        // 4 Marquee
    "50,51,52,53\n"          // 5 List
    "2,\"snap\"\n"           // 6 NumberOfColums, TypeofList
    "60,61\n"                // 7 ListElements
    "70,71,72,73,1\n"        // 8 Path
    "80,81,1\n"              // 9 Nav
    "90\n"                   // 10 SpaceBetweenImages
    "1,2\n"                  // 11 alignments
    "100,200,300,400,1\n"    // 12 Logo: Top, Left, Height, Width
    "110,111,112,113,1\n"    // 13 TitleSnapShot
    "120,121,122,123,1,5\n"  // 14 3DPreview + BackgroundStyle
    "1,0\n"                  // 15 UseVideos
    "whatever follows is ignored\n";

// Record 5 has only four values, so the list's visible flag stays empty. Record 6 holds a number
// and a quoted text.
TEST(LegacySkin, RecordsInOrder) {
  LegacySkin s = ParseLegacySkin(kFullSkin);
  EXPECT_EQ(s.snapshot.top, 10);
  EXPECT_EQ(s.snapshot.visible, true);
  EXPECT_EQ(s.cabinet.height, 23);
  EXPECT_EQ(s.cabinet.visible, false);
  EXPECT_EQ(s.marquee.left, 41);
  EXPECT_EQ(s.list.width, 52);
  EXPECT_FALSE(s.list.visible.has_value());
  EXPECT_EQ(s.columns, 2);
  EXPECT_EQ(s.typeOfList, "snap");
  EXPECT_EQ(s.elementHeight, 61);
  EXPECT_EQ(s.path.height, 73);
  EXPECT_EQ(s.navLeft, 81);
  EXPECT_EQ(s.navVisible, true);
  EXPECT_EQ(s.spaceBetweenImages, 90);
  EXPECT_EQ(s.listAlignment, 1);
  EXPECT_EQ(s.pathAlignment, 2);
  // The logo record gives its height before its width.
  EXPECT_EQ(s.logo.top, 100);
  EXPECT_EQ(s.logo.left, 200);
  EXPECT_EQ(s.logo.height, 300);
  EXPECT_EQ(s.logo.width, 400);
  EXPECT_EQ(s.title.width, 112);
  EXPECT_EQ(s.preview3d.height, 123);
  EXPECT_EQ(s.backgroundStyle, 5);
  EXPECT_EQ(s.snapUseVideos, true);
  EXPECT_EQ(s.previewUseVideos, false);
}

// The text is cut just before record 10. Record 9 is still complete, and every field from
// SpaceBetweenImages on stays empty.
TEST(LegacySkin, FileEndingAfterRecordNineLeavesTheRestUnread) {
  std::string text(kFullSkin);
  text = text.substr(0, text.find("90\n"));
  LegacySkin s = ParseLegacySkin(text);
  EXPECT_EQ(s.navVisible, true);
  EXPECT_FALSE(s.spaceBetweenImages);
  EXPECT_FALSE(s.listAlignment);
  EXPECT_FALSE(s.logo.top);
  EXPECT_FALSE(s.title.visible);
  EXPECT_FALSE(s.preview3d.top);
  EXPECT_FALSE(s.snapUseVideos);
}

// "twelve" fails as a number, so width and everything after it, including the whole second line,
// remain empty.
TEST(LegacySkin, WrongKindStopsReadingThere) {
  LegacySkin s = ParseLegacySkin("10,11,twelve,13,1\n20,21,22,23,1\n");
  EXPECT_EQ(s.snapshot.left, 11);
  EXPECT_FALSE(s.snapshot.width);
  EXPECT_FALSE(s.snapshot.height);  // after the failure nothing more is taken
  EXPECT_FALSE(s.cabinet.top);
}

// A quoted font name keeps its comma, and the nine values after it fill the fields in order. The 1
// for Pulsing becomes true.
TEST(LegacyScheme, ValuesInOrderAndShortFile) {
  LegacyScheme full = ParseLegacyScheme("\"Comic, Sans\",24,255,65280,16711680,0,1,0,0,1\n");
  EXPECT_EQ(full.FontName, "Comic, Sans");
  EXPECT_EQ(full.FontSize, 24);
  EXPECT_EQ(full.BackgroundColor, 255);
  EXPECT_EQ(full.FontColor, 65280);
  EXPECT_EQ(full.HighlightColor, 16711680);
  EXPECT_EQ(full.MenuAlpha, 0);
  EXPECT_EQ(full.Pulsing, true);
  EXPECT_EQ(full.InFrontOfList, 1);

  // An unquoted name on CRLF lines also works. The scheme stops after the size, leaving the
  // colours and InFrontOfList empty.
  LegacyScheme shortFile = ParseLegacyScheme("Verdana\r\n12\r\n");
  EXPECT_EQ(shortFile.FontName, "Verdana");
  EXPECT_EQ(shortFile.FontSize, 12);
  EXPECT_FALSE(shortFile.BackgroundColor);
  EXPECT_FALSE(shortFile.InFrontOfList);
}

}  // namespace
}  // namespace tv
