/*
 * Converts between Windows-style command-line text and argument vectors. SplitWindowsCommandLine
 * reads the text in one pass. SplitAndExpand splits first and only then expands, so an expanded
 * value stays inside its argument. QuoteWindowsArgument writes one argument in the form the
 * splitter reads back unchanged.
 */
#include "frontend/core/command_line.h"

namespace tv {

std::vector<std::string> SplitWindowsCommandLine(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  for (;;) {
    while (i < n && blank(text[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    // Blanks end an argument only outside quotes. The argument is pushed even when it is empty, so
    // text made of just two quotes yields one empty argument.
    while (i < n && (quoted || !blank(text[i]))) {
      char c = text[i];
      if (c == '\\') {
        size_t slashes = 0;
        while (i < n && text[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < n && text[i] == '"') {
          // Example: three backslashes then a quote give one backslash and a literal quote. Two
          // backslashes give one backslash and leave the quote to toggle grouping.
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg.push_back('"');
            ++i;
          }
          // An even count leaves the quote to group, handled on the next pass.
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < n && text[i + 1] == '"') {
          arg.push_back('"');
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg.push_back(c);
      ++i;
    }
    out.push_back(std::move(arg));
  }
  return out;
}

std::vector<std::string> SplitAndExpand(std::string_view templ, const Expander& expand) {
  std::vector<std::string> args = SplitWindowsCommandLine(templ);
  if (expand) {
    for (std::string& a : args) a = expand(a);
  }
  return args;
}

std::string QuoteWindowsArgument(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      out.append(slashes * 2 + 1, '\\');
    } else {
      out.append(slashes, '\\');
    }
    slashes = 0;
    out.push_back(c);
  }
  out.append(slashes * 2, '\\');
  out.push_back('"');
  return out;
}

}  // namespace tv
