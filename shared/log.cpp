/*
 * Writes time-stamped lines to a file opened for appending, else to stderr; one mutex guards both
 * the file pointer and each write, so reopening never cuts into a line.
 */
#include "shared/log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace tv {
namespace {
std::mutex gLogMutex;
std::FILE* gLog = nullptr;
}  // namespace

void OpenLog(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  if (gLog) std::fclose(gLog);
  gLog = std::fopen(file.c_str(), "a");
}

void Log(std::string_view line) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::FILE* out = gLog ? gLog : stderr;
  std::fprintf(out, "%s %.*s\n", stamp, static_cast<int>(line.size()), line.data());
  // Flushing every line hands it to the system at once, so a crash keeps what was logged.
  std::fflush(out);
}

}  // namespace tv
