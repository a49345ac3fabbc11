// Starting other programs: always from an argument vector with posix_spawn, never through a shell,
// so no text taken from a catalogue or a configuration file can turn into shell syntax or extra
// arguments.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct SpawnOptions {
  // Working folder of the child; empty = the front end's own.
  std::filesystem::path cwd;
  // When set, the child's standard output goes to this file (created or truncated).
  std::optional<std::filesystem::path> stdout_file;
  // When set, the child's standard error goes to this file; otherwise it is inherited.
  std::optional<std::filesystem::path> stderr_file;
};

// Finds the program a configuration names. The text may be a Windows-style path ("\" separators,
// a leading "\" = below the application folder, a drive letter is dropped), a Linux path, or a bare
// name. A relative name is looked up in `folder` first (without regard to case, as Windows does
// for the current folder), then, when it has no separator, on PATH. A name ending in ".exe",
// ".com" or ".bat" that is not found is tried again without that ending, so configurations
// written on Windows ("mame.exe") find the Linux program ("mame"). Only executable files count.
// With search_path off a bare name is looked up in the folder alone.
std::optional<std::filesystem::path> FindProgram(std::string_view text,
                                                 const std::filesystem::path& folder,
                                                 bool search_path = true);

// Starts argv[0] (already resolved, see FindProgram) with the given arguments and the front end's
// environment. Returns the child's id, or -1 when the program could not be started (error set).
pid_t SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options = {},
                   std::string* error = nullptr);

// Waits for the child to end and returns its exit code (128 + signal number when a signal ended
// it, -1 when the id is not a child of ours). When pump is set it is called about every
// pump_interval while waiting, so a caller can keep its window answering.
int WaitProcess(pid_t pid, const std::function<void()>& pump = {},
                std::chrono::milliseconds pump_interval = std::chrono::milliseconds(50));

// Waits at most `timeout` for the child. True (and the exit code in *code) when it has ended.
bool WaitProcessFor(pid_t pid, std::chrono::milliseconds timeout, int* code = nullptr);

// Ends the child: SIGTERM, then SIGKILL when it has not ended within `grace`; reaps it.
void KillProcess(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(500));

// True while the child has not ended (and has not been reaped).
bool ProcessRunning(pid_t pid);

}  // namespace tv
