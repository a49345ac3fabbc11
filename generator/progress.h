// How far the MAME phase of a run is: the count of machines read, and, when an earlier run left
// its count in "lastcount.txt" (the generator's own folder, one number: the machines MAME listed
// last time), the share done and the time left. The first run, or one whose file is missing or
// unreadable, shows the count only. A run that reads more machines than last time stays just
// under done, with no time left shown, until MAME ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tv::gen {

inline constexpr const char* kLastCountFile = "lastcount.txt";

struct Progress {
  size_t machines = 0;      // read so far
  size_t expected = 0;      // the earlier run's count; 0 when unknown
  double share = -1;        // 0 .. 1, below 0 when unknown
  double secondsLeft = -1;  // below 0 when unknown
};

// The progress after elapsedSeconds of reading, the time left extrapolated from the pace so far.
Progress EstimateProgress(size_t machines, size_t expected, double elapsedSeconds);

// The progress of a listing that has ended with this many machines: full, nothing left.
Progress FinishedProgress(size_t machines);

// One line for people: "1234 machines read" or "1234 of 5678 machines, 21 %, about 40 s left".
std::string ProgressText(const Progress& p);

// The earlier run's count from folder/lastcount.txt; 0 when there is none.
size_t ReadLastCount(const std::filesystem::path& folder);
// Keeps a finished run's count for the next run's estimate. False when it cannot be written.
bool WriteLastCount(const std::filesystem::path& folder, size_t machines);

}  // namespace tv::gen
