// Command lines of emulators and outside programs, kept as argument vectors.
//
// Configuration files hold command lines as one text, written for Windows. They are split into
// arguments with the quoting rules of a Windows command line first; placeholders are expanded
// inside each argument afterwards. A ROM name, description or any other catalogue text therefore
// always stays inside the one argument the template put it in, whatever blanks, quotes,
// semicolons, "$(...)" or backticks it holds, and nothing is ever passed to a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Splits text into arguments as a Windows program's start-up code does: blanks and tabs separate;
// double quotes group (and are removed); 2n backslashes before a quote give n backslashes and the
// quote groups, 2n+1 give n backslashes and a literal quote; other backslashes are literal; inside
// a quoted part "" gives a literal quote. An empty quoted part ("") is an empty argument.
std::vector<std::string> SplitWindowsCommandLine(std::string_view text);

using Expander = std::function<std::string(std::string_view)>;

// Splits the template, then expands each argument (expand may be empty: no expansion).
std::vector<std::string> SplitAndExpand(std::string_view templ, const Expander& expand);

// One argument written back into Windows command-line form (quoted when it holds blanks, tabs or
// quotes, or is empty), for log lines.
std::string QuoteWindowsArgument(std::string_view arg);

// A command to start: the program text as configured (found with FindProgram) and its arguments.
struct CommandSpec {
  std::string program;
  std::vector<std::string> args;
  // Off when the program text comes from the catalogue (a launch without an emulator program):
  // a ROM name must not pick a program from PATH, only a file in the working folder or a path.
  bool searchPath = true;
};

}  // namespace tv
