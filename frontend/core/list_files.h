// Line reading of the text files the catalogue uses (masterlist.lst, list files, dirs.ini,
// configurations, templates): CR LF, LF and a lone CR all end a line; the text after the last line
// end is one more line when it is not empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/record.h"

namespace tv {

// Calls fn(line) for every line, without its line end. Stops early when fn returns false.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  size_t pos = 0;
  const size_t n = text.size();
  while (pos < n) {
    size_t end = pos;
    while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
    if (!fn(text.substr(pos, end - pos))) return;
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    pos = end + 1;
  }
}

// Appends the record's line (fields 0..13 joined by "|") and CR LF.
inline void AppendRecordLine(std::string& out, RecordView r) {
  for (int i = 0; i < kFieldCount; ++i) {
    if (i) out += '|';
    out += r[i];
  }
  out += "\r\n";
}

// The number of lines ForEachLine gives.
int64_t CountLines(std::string_view text);

// The same for a file's text, read in blocks (never held whole); -1 when it cannot be read.
int64_t CountFileLines(const std::filesystem::path& file);

}  // namespace tv
