/*
 * Powers the machine off through logind on the system D-Bus. It runs systemctl poweroff instead
 * when there is no system bus or logind is absent from it. A backend set by SetPowerOffBackend
 * replaces both paths. ShutDownSystem turns the answer into nothing on success, or a ShutdownError
 * whose number and description depend on whether the refusal was an access denial.
 */
#include "platform/power.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/process.h"
#include "shared/log.h"

namespace tv {
namespace {

// ShutDownSystem copies the backend under this lock and calls the copy outside it, so a slow
// backend never holds the lock.
std::mutex gBackendMutex;
std::function<PowerOffAnswer()> gBackend;

std::string ProgramFileName() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, a fixed name is used instead.
  return ec ? std::string("torvalle") : exe.filename().string();
}

std::string Limit255(std::string s) {
  // A 300-byte message keeps its first 255 bytes.
  if (s.size() > 255) s.resize(255);
  return s;
}

PowerOffAnswer SystemctlPowerOff() {
  PowerOffAnswer a;
  auto program = FindProgram("systemctl", {});
  if (!program) {
    a.kind = PowerOffAnswer::Kind::kFailed;
    a.message = "systemctl not found";
    return a;
  }
  std::string error;
  // --no-wall keeps systemctl from broadcasting a message to logged-in terminals.
  pid_t pid = SpawnProcess({program->string(), "poweroff", "--no-wall"}, {}, &error);
  if (pid < 0) {
    a.kind = PowerOffAnswer::Kind::kFailed;
    a.message = error;
    return a;
  }
  // Any non-zero result counts as failure, including 128 plus the signal or -1 from WaitProcess.
  // Exit 0 leaves kind at kDone.
  int code = WaitProcess(pid);
  if (code != 0) {
    a.kind = PowerOffAnswer::Kind::kFailed;
    a.message = "systemctl poweroff exit code " + std::to_string(code);
  }
  return a;
}

PowerOffAnswer LogindPowerOff() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return SystemctlPowerOff();
  sd_bus_error err = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  PowerOffAnswer a;
  int r = sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                             "org.freedesktop.login1.Manager", "PowerOff", &err, &reply, "b", 0);
  if (r < 0) {
    // A denial, whether outright or one needing interactive authorisation, becomes kAccessDenied.
    // Logind missing from the bus sends the request to systemctl instead.
    bool denied = sd_bus_error_has_name(&err, SD_BUS_ERROR_ACCESS_DENIED) ||
                  sd_bus_error_has_name(&err, SD_BUS_ERROR_INTERACTIVE_AUTHORIZATION_REQUIRED);
    bool no_logind = sd_bus_error_has_name(&err, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
                     sd_bus_error_has_name(&err, SD_BUS_ERROR_NAME_HAS_NO_OWNER);
    // The message is copied before sd_bus_error_free clears err; with no error text, the negative
    // return gives the errno text.
    std::string message = err.message ? err.message : std::strerror(-r);
    sd_bus_error_free(&err);
    sd_bus_unref(bus);
    if (no_logind) return SystemctlPowerOff();
    a.kind = denied ? PowerOffAnswer::Kind::kAccessDenied : PowerOffAnswer::Kind::kFailed;
    a.message = message;
    return a;
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&err);
  sd_bus_unref(bus);
  return a;
}

}  // namespace

void SetPowerOffBackend(std::function<PowerOffAnswer()> backend) {
  std::lock_guard<std::mutex> lock(gBackendMutex);
  gBackend = std::move(backend);
}

std::optional<ShutdownError> ShutDownSystem() {
  std::function<PowerOffAnswer()> backend;
  {
    std::lock_guard<std::mutex> lock(gBackendMutex);
    backend = gBackend;
  }
  // kDone from either path means success, and so does a default-constructed answer.
  PowerOffAnswer a = backend ? backend() : LogindPowerOff();
  if (a.kind == PowerOffAnswer::Kind::kDone) return std::nullopt;
  ShutdownError e;
  e.source = ProgramFileName() + ".mShutDown";
  std::string message = Limit255(a.message);
  if (a.kind == PowerOffAnswer::Kind::kAccessDenied) {
    e.number = 0x8004062E;
    e.description =
        "Can't enable shutdown: You do not have the privileges to shutdown this system. [" +
        message + "]";
  } else {
    e.number = 0x8004062B;
    e.description = "ShutdownSystem failed: " + message;
  }
  Log(e.source + ": " + e.description);
  return e;
}

}  // namespace tv
