/*
 * Checks that a Visual Pinball list of backslash-separated fields becomes one game record per
 * non-blank line.
 */
#include "generator/vpinball.h"

#include <gtest/gtest.h>

namespace tv::gen {
namespace {

TEST(VisualPinball, OneRecordPerLine) {
  StringLines in(
      "Attack from Mars\\\\x\\y\\1995\\Bally\\Historic\r\n"
      "\r\n"
      "Big Shot\\Mod 2\\x\\y\\1974\\Gottlieb\\historic\r\n"
      "Short\\\\x\r\n");
  std::vector<GameRecord> out;
  EXPECT_EQ(ParseVisualPinball(in, out), 3u);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(FormatRecordLine(out[0]),
            "Attack from Mars|Attack from Mars|1995|Bally|Attack from Mars|VisualPinball|"
            "Pinball \\ Simulation|????||na|na|na|na|");
  EXPECT_EQ(FormatRecordLine(out[1]),
            "Big Shot Mod 2|Big Shot Mod 2|1974|Gottlieb|Big Shot|VisualPinball|"
            "Pinball \\ Original|????||na|na|na|na|");
  EXPECT_EQ(FormatRecordLine(out[2]),
            "Short|Short|||Short|VisualPinball|Pinball \\ Original|????||na|na|na|na|");
}

}  // namespace
}  // namespace tv::gen
