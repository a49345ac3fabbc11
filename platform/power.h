// Powering the machine off when the operator leaves with shut-down on exit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tv {

// What a refused power-off reports. The exit sequence shows it and ends the program.
struct ShutdownError {
  uint32_t number = 0;      // 0x8004062B … 0x8004062E
  std::string source;       // program file name + ".mShutDown"
  std::string description;  // "ShutdownSystem failed: …" or "Can't enable shutdown: …"
};

// Asks logind to power off (D-Bus PowerOff, non-interactive; without a system bus
// `systemctl poweroff`). Returns nothing on success, the error otherwise: logind answering that
// this user may not power off gives 0x8004062E "Can't enable shutdown: You do not have the
// privileges to shutdown this system. [message]"; any other refusal 0x8004062B
// "ShutdownSystem failed: message".
std::optional<ShutdownError> ShutDownSystem();

// What the power-off request itself answered (tests replace it; nothing real is switched off).
struct PowerOffAnswer {
  enum class Kind { kDone, kAccessDenied, kFailed } kind = Kind::kDone;
  std::string message;  // the system's text for the refusal
};
void SetPowerOffBackend(std::function<PowerOffAnswer()> backend);

}  // namespace tv
