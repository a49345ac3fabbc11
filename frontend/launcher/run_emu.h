// Launching the selected game: the launch sequence from the launch clip to the front end taking the
// screen back, the random launch, the restoring of the display mode and the joystick exit button.
//
// The command is built as an argument vector: the program, the ROM argument, the options for every
// game (split and then expanded), the MAME-only options, the per-game options and the exit keys.
// The launch log "zarvane_log.txt" keeps the command as one line of text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/core/command_line.h"
#include "frontend/launcher/launch_host.h"

namespace tv {

// What the last launch did (for the caller's diagnostics and for tests).
struct LaunchOutcome {
  bool attempted = false;        // the start was tried (LaunchResult was not "0")
  bool started = false;          // the program started
  int exit_code = -1;            // its exit code when it started
  std::string refusal;           // status text that refused the launch ("Incomplete Rom", ...)
  CommandSpec command;           // what was (or would have been) started
  std::filesystem::path folder;  // its working folder
  std::string logLine;           // the launch log's line (without CR LF)
};

class Launcher {
 public:
  explicit Launcher(LaunchHost& host) : host_(host) {}

  // The launch sequence for the selected entry; returns when the game has ended (or was refused)
  // and the front end has the screen back.
  LaunchOutcome runEmu();
  // Chooses a random directory (never the last) and entry (never the last) and launches it. The
  // host selects the chosen entry through select(dir, entry); the directory count and entry count
  // come from the counts given.
  LaunchOutcome RandomIt(int lastDir, const std::function<int64_t(int dir)>& entryCount,
                         const std::function<void(int dir, int64_t entry)>& select);
  // Re-reads the settings and puts the front end's display mode back when the screen width
  // differs from xres.
  void restore_Res();
  // ExitButtonMask = 2^i for the first joystick action i (0..11) named "Exit"; unchanged when none.
  void checkExitbut();

  int16_t ExitButtonMask() const { return exitButtonMask_; }
  // True from just before the emulator starts until it has ended.
  bool Launching() const { return launching_; }

 private:
  LaunchHost& host_;
  int16_t exitButtonMask_ = 0;
  bool launching_ = false;
};

// The launch log of the application folder.
std::filesystem::path LaunchLogPath();
// Rewrites the log with exactly this line, ended by CR LF.
bool WriteLaunchLog(std::string_view line);

// C(colour): "red,green,blue" of a Windows colour number.
std::string ColourTriple(Colour c);

}  // namespace tv
