// Starting outside programs the way the front end does: wait for it (emulators, the screen saver,
// the shut-down application) or let it run beside the front end (start-up and companion
// applications). Commands are argument vectors (see command_line.h); nothing goes through a shell.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frontend/core/command_line.h"

namespace tv {

struct StartResult {
  bool started = false;
  int exit_code = -1;  // when waited for
  std::string error;   // why it did not start
};

// Starts the command in the folder (an empty or missing folder: the front end's own) and waits
// without limit until it ends. The program is looked up with FindProgram in the folder.
// while_waiting is called about every 50 ms during the wait when set.
StartResult ShellAndWait(const CommandSpec& command, const std::filesystem::path& folder,
                         const std::function<void()>& while_waiting = {});

// Starts the command in the folder without waiting. The process id, or -1 when it could not start.
int64_t LaunchProcess(const CommandSpec& command, const std::filesystem::path& folder);

// Ends a process the front end started: waits up to 100 ms for it, then terminates it. 0 and -1
// are empty slots and do nothing.
void KillApp(int64_t handle);

// The folder of a configured folder text (Windows style, see shared/paths.h) as a native path;
// empty when the text is empty.
std::filesystem::path FolderPath(std::string_view text);

}  // namespace tv
