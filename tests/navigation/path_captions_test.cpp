/*
 * Tests the pure helpers behind the path captions. Templates pick fields by number: -1 is the list
 * caption, # becomes a line break and % a space. Path steps wrap over the lists, and a state
 * object rotates through several templates on a timer.
 */
#include "frontend/core/path_captions.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Fields 0 to 3 have fixed values. Any other number returns "f" and the number, so a result shows
// which field was asked for.
std::string Field(int n) {
  static const char* fields[] = {"pacman", "Pac-Man (Midway)", "1980", "Namco"};
  return n >= 0 && n < 4 ? fields[n] : "f" + std::to_string(n);
}

TEST(PathCaptions, TemplateGrammar) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Pac-Man (Midway)"},
      {"1#3%2", "Pac-Man (Midway)\r\nNamco 1980"},
      {"-1", "Classics"},
      {"-1#1", "Classics\r\nPac-Man (Midway)"},
      {"#1#", "Pac-Man (Midway)"},  // one leading and one trailing break removed
      {"##1##", "\r\nPac-Man (Midway)\r\n"},
      {"Year:%2", "Year: 1980"},
      {"13", "f13"},
      {"14", "14"},  // numbers outside the fields are literal text
      {"1980s", "1980s"},
      {"", ""},
  };
  for (const auto& [tmpl, want] : cases) {
    EXPECT_EQ(BuildPathCaption(tmpl, Field, "Classics"), want) << tmpl;
  }
}

// The second argument is the last list's index: past it wraps to 0, and before 0 wraps to it.
TEST(PathCaptions, PathStepsWrap) {
  EXPECT_EQ(NextPathIndex(3, 3), 0);
  EXPECT_EQ(NextPathIndex(1, 3), 2);
  EXPECT_EQ(PrevPathIndex(0, 3), 3);
  EXPECT_EQ(PrevPathIndex(2, 3), 1);
  EXPECT_EQ(NextPathIndex(0, 0), 0);  // one list: both stay on it
  EXPECT_EQ(PrevPathIndex(0, 0), 0);
}

TEST(PathCaptions, RotationShowsEachTemplateInTurn) {
  PathCaptionState st;
  const std::vector<std::string> cycles = {"-1", "1#2", "3"};
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(NextPathCaption(st, cycles, true, false, true, Field, "Classics").caption);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Classics", "Pac-Man (Midway)\r\n1980", "Namco",
                                             "Classics"}));
  EXPECT_EQ(PathTimerInterval(cycles, 3000), 3000);
  // A single template gives an interval of 1, while no templates keep the default 3000.
  EXPECT_EQ(PathTimerInterval({"1"}, 3000), 1);
  EXPECT_EQ(PathTimerInterval({}, 3000), 3000);
}

TEST(PathCaptions, NoCaptionsAlternatesListCaptionAndDescription) {
  PathCaptionState st;
  const std::vector<std::string> cycles = {""};
  // An empty template with these flags alternates between the list caption and field 1.
  EXPECT_EQ(NextPathCaption(st, cycles, true, true, true, Field, "Classics").caption, "Classics");
  EXPECT_EQ(NextPathCaption(st, cycles, true, true, true, Field, "Classics").caption,
            "Pac-Man (Midway)");
  EXPECT_EQ(NextPathCaption(st, cycles, true, true, true, Field, "Classics").caption, "Classics");
}

TEST(PathCaptions, HiddenPathElementStopsTheTimer) {
  PathCaptionState st;
  // With the last flag false, nothing is shown and the timer is asked to stop.
  auto tick = NextPathCaption(st, {"1"}, true, false, false, Field, "Classics");
  EXPECT_TRUE(tick.stopTimer);
  EXPECT_EQ(tick.caption, "");
}

}  // namespace
}  // namespace tv
