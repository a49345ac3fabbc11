// -listxml mapped onto catalogue records, with fixtures cut from MAME 0.251's real output.
#include "generator/listxml.h"

#include <gtest/gtest.h>

#include <map>

#include "shared/safe_file.h"

namespace tv::gen {
namespace {

// A failed read marks the test as failed but still returns, so the caller goes on to parse
// whatever text holds.
std::string Fixture(const char* name) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(std::string(TV_TEST_DIR) + "/fixtures/" + name, text)) << name;
  return text;
}

// Holds the outcome of one parse. Lines are keyed by rom name, so a later record with the same rom
// replaces an earlier one.
struct Parsed {
  std::map<std::string, std::string> lines;  // rom → record line
  bool ok = false;
  size_t skipped = 0;
  std::string error;
};

// Feeds the XML in slices of chunk bytes, 1 << 20 = 1048576 by default, and stops at the first
// Feed that returns false. Finish runs only if every slice was accepted. The skipped count and the
// error text are read either way, so a failed parse still reports them.
Parsed Parse(const std::string& xml, size_t chunk = 1 << 20) {
  Parsed p;
  ListXmlReader reader([&](GameRecord& r) { p.lines[r[kRom]] = FormatRecordLine(r); });
  // Starting true lets empty input skip the loop and still reach Finish, which then decides the
  // result.
  p.ok = true;
  for (size_t i = 0; i < xml.size() && p.ok; i += chunk) {
    // substr clamps the last slice: 10 bytes with chunk 7 give one slice of 7 and one of 3.
    p.ok = reader.Feed(std::string_view(xml).substr(i, chunk));
  }
  // Finish is where text that stops before the document closes turns into a failure.
  if (p.ok) p.ok = reader.Finish();
  p.skipped = reader.skipped();
  p.error = reader.Error();
  return p;
}

// Records pass through the callback one by one as they are read, so the test checks the exact line
// FormatRecordLine gives for each of them.
TEST(ListXml, PacmanPuckmanAndPongAsListinfoRecords) {
  Parsed p = Parse(Fixture("pacman_puckman_pong.xml"));
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.lines.size(), 3u);
  EXPECT_EQ(p.skipped, 15u);  // the devices MAME lists after the machines
  EXPECT_EQ(p.lines["pacman"],
            "pacman|Pac-Man (Midway)|1980|Namco (Midway license)|puckman|MAME|||"
            "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes"
            "|screen raster orientation vertical x 224 y 288 freq 60.606061"
            "|players 2 control joy4way buttons 0 coins 2|pacman/pacman.cpp|");
  EXPECT_EQ(p.lines["puckman"],
            "puckman|Puck Man (Japan set 1)|1980|Namco|puckman|MAME|||"
            "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes"
            "|screen raster orientation vertical x 224 y 288 freq 60.606061"
            "|players 2 control joy4way buttons 0 coins 2|pacman/pacman.cpp|");
  EXPECT_EQ(p.lines["pong"],
            "pong|Pong (Rev E) [TTL]|1972|Atari|pong|MAME|||"
            "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes"
            "|screen raster orientation horizontal x 454 y 262 freq 60.179204"
            "|players 2 control paddle buttons 0 coins 1 service yes|atari/pong.cpp|");
}

TEST(ListXml, StatusVideoAndInputMapping) {
  Parsed p = Parse(Fixture("mapping.xml"));
  ASSERT_TRUE(p.ok) << p.error;
  // Only z80 is skipped here, and it gives no line at all.
  EXPECT_EQ(p.skipped, 1u);
  EXPECT_EQ(p.lines.count("z80"), 0u);
  struct Case {
    const char* rom;
    const char* line;
  } cases[] = {
      // Not working: palette unemulated, sound imperfect, no cocktail flip.
      {"ckongmc2",
       "ckongmc2|Crazy Kong (bootleg on Moon Cresta hardware, set 2)|1981|bootleg|ckong|MAME|||"
       "|Working No(1) Correct Colors No Sound Partial Flip Screen No"
       "|screen raster orientation vertical x 224 y 768 freq 60.606061"
       "|players 2 control joy4way buttons 1 coins 2|galaxian/galaxian.cpp|"},
      // Mechanical, no screen, two kinds of control.
      {"18w",
       "18w|18 Wheeler (set 1)|1979|Midway|18w|MAME|||"
       "|Working No(1) Correct Colors Yes Sound No Flip Screen Yes|na"
       "|players 1 control paddle control pedal buttons 3 coins 1|midway/mw18w.cpp|"},
      {"705p3prg",
       "705p3prg|MC68705P3 Programmer|1984|Motorola|705p5prg|MAME|||"
       "|Working Yes Correct Colors Yes Sound None Flip Screen Yes|na"
       "|players 1 control only_buttons buttons 2|motorola/m68705prg.cpp|"},
      // A BIOS set is the old "resource": no status, no driver source.
      {"neogeo",
       "neogeo|Neo-Geo MV-6F|1990|SNK|neogeo|MAME||||"
       "|screen raster orientation horizontal x 320 y 224 freq 59.185606"
       "|players 2 control joy8way buttons 4 coins 4 service yes||"},
      {"arkanoid",
       "arkanoid|Arkanoid (World, older)|1986|Taito Corporation Japan|arkanoid|MAME|||"
       "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes"
       "|screen raster orientation vertical x 224 y 256 freq 59.185606"
       "|players 2 control dial buttons 1 coins 2 tilt yes|taito/arkanoid.cpp|"},
      {"robotron",
       "robotron|Robotron: 2084 (Solid Blue label)|1982|Williams / Vid Kidz|robotron|MAME|||"
       "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes"
       "|screen raster orientation horizontal x 292 y 240 freq 60.096154"
       "|players 1 control doublejoy8way buttons 0 coins 3 service yes tilt yes"
       "|midway/williams.cpp|"},
  };
  // operator[] yields an empty string for a rom that never arrived, so a missing record fails the
  // comparison instead of throwing.
  for (const auto& c : cases) EXPECT_EQ(p.lines[c.rom], c.line) << c.rom;
}

TEST(ListXml, FeedingInAnyPiecesGivesTheSameRecords) {
  const std::string xml = Fixture("mapping.xml");
  Parsed whole = Parse(xml);
  // Slices of 1 and 7 bytes split tags, attribute values and text at many points. Every split must
  // give the same map as the single-slice parse.
  for (size_t chunk : {1u, 7u, 4096u}) {
    Parsed p = Parse(xml, chunk);
    ASSERT_TRUE(p.ok) << chunk;
    EXPECT_EQ(p.lines, whole.lines) << chunk;
  }
}

TEST(ListXml, MissingValuesEntitiesAndOlderGameElements) {
  Parsed p = Parse(
      "<mame><machine name=\"a\"><description>Tom &amp; Jerry</description>"
      "<year></year><driver status=\"good\"/></machine>"
      "<game name=\"b\" runnable=\"yes\"><description>B</description><year>198?</year>"
      "<display type=\"vector\" refresh=\"40\"/><input players=\"1\">"
      "<control type=\"joy\" ways=\"vertical2\" buttons=\"2\"/></input></game></mame>");
  ASSERT_TRUE(p.ok) << p.error;
  // The record a has no display or input element, so its video and input fields are both "na".
  EXPECT_EQ(p.lines["a"],
            "a|Tom & Jerry|????||a|MAME|||"
            "|Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|na|na||");
  EXPECT_EQ(p.lines["b"],
            "b|B|198?||b|MAME||||na|screen vector orientation horizontal freq 40"
            "|players 1 control vjoy2way buttons 2||");

  // Lines of unused elements are dropped before parsing, but only when they hold nothing else.
  Parsed q = Parse(
      "<mame>\n<machine name=\"c\">\n\t\t<rom name=\"r\"/>\n"
      "\t\t<dipswitch name=\"d\"/><driver status=\"preliminary\"/>\n"
      "\t\t<port tag=\":IN0\">\n\t\t</port>\n</machine>\n</mame>\n");
  ASSERT_TRUE(q.ok) << q.error;
  EXPECT_EQ(q.lines["c"],
            "c||????||c|MAME|||"
            "|Working No(1) Correct Colors Yes Sound Yes Flip Screen Yes|na|na||");
  // Their own structure is not checked (nothing of them is read); the rest still is.
  EXPECT_TRUE(Parse("<mame>\n<machine name=\"c\">\n<rom name=\"r\">\n</machine>\n</mame>\n").ok);
  EXPECT_FALSE(
      Parse("<mame>\n<machine name=\"c\">\n<driver status=\"good\">\n</machine>\n</mame>\n").ok);
}

TEST(ListXml, CutOffOrMalformedTextIsReportedWithTheRecordsReadSoFar) {
  const std::string xml = Fixture("pacman_puckman_pong.xml");
  // The cut falls 100 bytes into the pong element. Records already handed to the callback stay in
  // lines after the error.
  Parsed cut = Parse(xml.substr(0, xml.find("<machine name=\"pong\"") + 100));
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.lines.size(), 1u);  // pacman was complete
  EXPECT_NE(cut.error.find("XML error"), std::string::npos) << cut.error;

  // The machine never closes, so no record reaches the callback.
  Parsed bad = Parse("<mame><machine name=\"a\"></mame>");
  EXPECT_FALSE(bad.ok);
  EXPECT_TRUE(bad.lines.empty());
  // Empty input and text that is not XML both fail, because Finish has no complete document.
  EXPECT_FALSE(Parse("").ok);
  EXPECT_FALSE(Parse("Error: unknown option: -listxml\n").ok);
}

}  // namespace
}  // namespace tv::gen
