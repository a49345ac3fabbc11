// Opening a web address in the desktop's browser: "xdg-open ADDRESS" as an argument vector,
// never through a shell. Only http:// and https:// addresses are opened, so an address taken
// from frontend.ini can never be read as an option or a local file by the opener.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tv {

bool IsWebAddress(std::string_view address);

// Starts the opener without waiting. The child's id, or -1 (error set) when the address is not a
// web address or no opener could be started.
pid_t OpenWebAddress(const std::string& address, std::string* error);

}  // namespace tv
