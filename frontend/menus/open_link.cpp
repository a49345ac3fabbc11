/*
 * Accepts only http or https addresses that contain no whitespace. It starts xdg-open with the
 * address as its own argument and does not wait for it.
 */
#include "frontend/menus/open_link.h"

#include "platform/process.h"
#include "shared/text.h"

namespace tv {

bool IsWebAddress(std::string_view address) {
  const std::string lower = LowerAscii(address);
  const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  return web && address.find_first_of(" \t\r\n") == std::string_view::npos;
}

pid_t OpenWebAddress(const std::string& address, std::string* error) {
  if (!IsWebAddress(address)) {
    if (error) *error = "not a web address: " + address;
    return -1;
  }
  auto opener = FindProgram("xdg-open", {}, true);
  if (!opener) {
    if (error) *error = "xdg-open was not found";
    return -1;
  }
  return SpawnProcess({opener->string(), address}, {}, error);
}

}  // namespace tv
