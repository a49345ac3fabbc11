// The diagnostics log: a text file in the application folder (a cabinet has no console to read).
#pragma once

#include <filesystem>
#include <string_view>

namespace tv {

// Opens (appending) the log file; until then, and when it cannot be opened, lines go to stderr.
void OpenLog(const std::filesystem::path& file);
// One line with a time stamp. Safe to call from any thread.
void Log(std::string_view line);

}  // namespace tv
