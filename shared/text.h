// Small text helpers shared by all programs. Text is bytes (ANSI files written on Windows or
// UTF-8); comparisons "without regard to case" fold ASCII letters only, as the old files expect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Blanks, tabs, CR and LF removed from both ends.
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);

std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
// Case-insensitive three-way comparison (<0, 0, >0), byte order after ASCII folding.
int CompareNoCase(std::string_view a, std::string_view b);
// Position of needle in hay ignoring case, or npos.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0);

// Splits at every occurrence of sep; "" gives one empty part (callers may index [0]).
std::vector<std::string> Split(std::string_view s, char sep);
std::vector<std::string_view> SplitView(std::string_view s, char sep);
// VB's Split: the same, except that "" gives no parts at all (an empty list of folders or
// captions, where Split would give one empty element).
std::vector<std::string> SplitVB(std::string_view s, char sep);

// Replaces every occurrence of from (non-empty) by to.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Text for display: returned as is when it is valid UTF-8, else read as Windows-1252.
std::string ToDisplayUtf8(std::string_view s);

}  // namespace tv
