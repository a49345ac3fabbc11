/*
 * Checks how the generator estimates its progress from the machine count of the previous run, how
 * it turns that estimate into a status line, and how the count is kept in a small file between
 * runs.
 */
#include "generator/progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tv::gen {
namespace {
namespace fs = std::filesystem;

// Time left is elapsed × (1 − share) / share. For example, 1000 of 40000 gives share 0.025 and 5 ×
// 0.975 / 0.025 = 195 s, shown as 3 min 15 s. A value of -1 in share or secondsLeft means there is
// nothing to estimate.
TEST(Progress, EstimateFromTheEarlierCount) {
  struct Case {
    const char* what;
    size_t machines, expected;
    double elapsed;
    double share, secondsLeft;
    const char* text;
  } cases[] = {
      {"no previous run", 1200, 0, 4, -1, -1, "1200 machines read"},
      {"half way", 20000, 40000, 10, 0.5, 10, "20000 of 40000 machines, 50 %, about 10 s left"},
      {"minutes left", 1000, 40000, 5, 0.025, 195,
       "1000 of 40000 machines, 2 %, about 3 min 15 s left"},
      {"more machines than last time", 41000, 40000, 30, 0.99, -1, "41000 of 40000 machines, 99 %"},
      {"nothing read yet", 0, 40000, 0, 0, -1, "0 of 40000 machines, 0 %"},
  };
  for (const auto& c : cases) {
    Progress p = EstimateProgress(c.machines, c.expected, c.elapsed);
    EXPECT_DOUBLE_EQ(p.share, c.share) << c.what;
    EXPECT_DOUBLE_EQ(p.secondsLeft, c.secondsLeft) << c.what;
    EXPECT_EQ(ProgressText(p), c.text) << c.what;
  }
  EXPECT_EQ(ProgressText(FinishedProgress(41000)), "41000 of 41000 machines, 100 %");
}

TEST(Progress, LastCountFile) {
  const fs::path dir = fs::path(testing::TempDir()) / "tallyforge_lastcount";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(ReadLastCount(dir), 0u);  // first run
  ASSERT_TRUE(WriteLastCount(dir, 48123));
  EXPECT_EQ(ReadLastCount(dir), 48123u);
  // Empty, wordy, trailing-garbage and negative contents all read as 0, as on a first run.
  for (const char* bad : {"", "many", "12x", "-5"}) {
    std::ofstream(dir / kLastCountFile) << bad;
    EXPECT_EQ(ReadLastCount(dir), 0u) << bad;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv::gen
