/*
 * Computes and formats the MAME phase's progress from the machines read so far and an earlier
 * run's count. ReadLastCount and WriteLastCount keep that count in a one-number file between runs.
 */
#include "generator/progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::gen {
namespace {

// Past the earlier count the end is unknown: the bar waits just short of full.
constexpr double kPastExpectedShare = 0.99;

std::string Duration(double seconds) {
  // Rounded and at least 1 s, so the text never reads "0 s". Example: 125.4 gives "2 min 5 s".
  const long s = std::lround(std::max(seconds, 1.0));
  if (s < 60) return std::to_string(s) + " s";
  return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}

}  // namespace

Progress EstimateProgress(size_t machines, size_t expected, double elapsedSeconds) {
  Progress p;
  p.machines = machines;
  p.expected = expected;
  if (expected == 0) return p;
  // secondsLeft stays -1 here, so no time is shown past the earlier count.
  if (machines >= expected) {
    p.share = kPastExpectedShare;
    return p;
  }
  p.share = static_cast<double>(machines) / static_cast<double>(expected);
  if (machines > 0 && elapsedSeconds > 0) {
    // Extrapolates the pace so far. Example: 1000 of 4000 read in 10 s gives 10 * 3000 / 1000 = 30
    // s left.
    p.secondsLeft =
        elapsedSeconds * static_cast<double>(expected - machines) / static_cast<double>(machines);
  }
  return p;
}

Progress FinishedProgress(size_t machines) {
  Progress p;
  p.machines = machines;
  p.expected = machines;
  p.share = 1;
  return p;
}

std::string ProgressText(const Progress& p) {
  std::string text = std::to_string(p.machines);
  if (p.share < 0) return text + " machines read";
  // Truncated, not rounded: a share of 0.999 shows "99 %".
  text += " of " + std::to_string(p.expected) + " machines, " +
          std::to_string(static_cast<int>(p.share * 100)) + " %";
  if (p.secondsLeft >= 0) text += ", about " + Duration(p.secondsLeft) + " left";
  return text;
}

size_t ReadLastCount(const std::filesystem::path& folder) {
  std::string text;
  if (!ReadWholeFile(folder / kLastCountFile, text)) return 0;
  const std::string t = Trim(text);
  size_t n = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole trimmed text must be the number. "12x", an empty file or an overflow give 0, which
  // EstimateProgress treats as unknown.
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

bool WriteLastCount(const std::filesystem::path& folder, size_t machines) {
  return ReplaceFileContents(folder / kLastCountFile, std::to_string(machines) + "\n");
}

}  // namespace tv::gen
