/*
 * Tests the number helpers. Val reads the leading number of a text: blanks between digits are
 * skipped, &H and &O prefixes are read, D works as an exponent letter, and text with no number
 * gives 0. ToInt16 and ToInt32 round halves to even and clamp to the type's range. Whole, BoolWord
 * and Nonzero read a whole text rather than a prefix. NumberText and SingleText write numbers back
 * in a form Val reads again.
 */
#include "shared/val.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

// "&HFFFF" gives -1 while "&Hff" gives 255, so four hex digits are taken as a signed 16-bit value.
// "1e" gives 1 because an exponent letter without digits is dropped. "1.2.3" stops at the second
// point.
TEST(Val, LeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  12abc", 12}, {"&H10", 16},   {"&hff", 255},  {"&HFFFF", -1}, {"&O17", 15},
      {"1e3", 1000},   {"1D2", 100},   {"1e", 1},      {"-.5", -0.5},  {"+7", 7},
      {"1 2", 12},     {"\t3\n4", 34}, {"", 0},        {"abc", 0},     {".", 0},
      {"-", 0},        {"1.2.3", 1.2}, {"0.75", 0.75}, {"&H", 0},      {"True", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
  // A number too large for a double stays finite.
  EXPECT_TRUE(std::isfinite(Val("1e999")));
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and 40000 clamps to 32767.
TEST(Val, WidthConversionsRoundHalvesToEvenAndClamp) {
  struct Case {
    double in;
    int16_t out;
  } cases[] = {{2.5, 2},  {3.5, 4},       {-2.5, -2},       {-3.5, -4}, {2.4999, 2},
               {2.51, 3}, {40000, 32767}, {-40000, -32768}, {0.5, 0},   {1.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
  // NaN has no nearest integer and maps to 0.
  EXPECT_EQ(ToInt16(NAN), 0);
  EXPECT_EQ(ToInt32(1024.5), 1024);
  EXPECT_EQ(ToInt32(1e12), 2147483647);
  EXPECT_EQ(NumberInt16(" 65 ms"), 65);
}

TEST(Val, DirectConversions) {
  struct WholeCase {
    const char* text;
    std::optional<int16_t> value;
  } wholes[] = {
      {" 12 ", 12},          {"12abc", std::nullopt}, {"", std::nullopt},  {"2.5", 2},
      {"&H10", 16},          {"1e3", 1000},           {"-32768", -32768},  {"32768", std::nullopt},
      {"1 2", std::nullopt}, {"True", std::nullopt},  {"-", std::nullopt}, {"1e", std::nullopt}};
  // Unlike Val, Whole rejects trailing text and inner blanks ("1 2"). It rounds "2.5" to 2 and
  // rejects 32768 as beyond int16.
  for (const auto& c : wholes) EXPECT_EQ(Whole(c.text), c.value) << '"' << c.text << '"';

  struct BoolCase {
    const char* text;
    std::optional<int16_t> value;
  } bools[] = {{"TRUE", -1},
               {" false ", 0},
               {"0", 0},
               {"2", -1},
               {"-1", -1},
               {"100000", -1},
               {"yes", std::nullopt},
               {"", std::nullopt},
               {"0.0", 0},
               {"inf", std::nullopt},
               {"nan", std::nullopt}};
  // Words ignore case and outer blanks, and any nonzero number gives -1. "inf" and "nan" are
  // rejected.
  for (const auto& c : bools) EXPECT_EQ(BoolWord(c.text), c.value) << '"' << c.text << '"';

  struct NonzeroCase {
    const char* text;
    int16_t value;
  } nonzeros[] = {{"True", 0}, {"-1", -1}, {"1", -1}, {"0.0", 0}, {"abc", 0}, {"0.4", -1}};
  // Nonzero tests the number before rounding, so "0.4" is -1. Non-numeric text, even "True",
  // counts as 0.
  for (const auto& c : nonzeros) EXPECT_EQ(Nonzero(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, TextFormsReadBack) {
  EXPECT_EQ(NumberText(0.75), "0.75");
  EXPECT_EQ(NumberText(-1), "-1");
  EXPECT_EQ(NumberText(90.5), "90.5");
  EXPECT_EQ(SingleText(-33.3f), "-33.3");
  EXPECT_EQ(SingleText(0), "0");
  // Round trip: each value written by NumberText reads back through Val unchanged.
  for (double v : {0.1, -33.3, 1e20, 123456.789}) EXPECT_DOUBLE_EQ(Val(NumberText(v)), v);
}

}  // namespace
}  // namespace tv
