/*
 * Wraps text into display lines by measured width. WrapText splits at CR LF, CR or LF and turns
 * tabs into four spaces. WrapLine then fills each line word by word, and BreakWord splits any word
 * too wide for a line of its own at UTF-8 sequence boundaries.
 */
#include "frontend/info/text_wrap.h"

#include <algorithm>

namespace tv {

namespace {

// Length of the UTF-8 sequence that begins with byte c (1 for a stray continuation byte).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// Breaks word (wider than width) into pieces that fit, at least one character each.
void BreakWord(std::string_view word, int32_t width, const TextWidth& widthOf,
               std::vector<std::string>& out, std::string& rest) {
  while (!word.empty()) {
    size_t fit = 0;
    for (size_t at = 0; at < word.size();) {
      const size_t next =
          std::min(word.size(), at + SequenceLength(static_cast<unsigned char>(word[at])));
      // The first character is always taken, so a piece is never empty, even when one character is
      // wider than width.
      if (fit > 0 && widthOf(word.substr(0, next)) > width) break;
      fit = next;
      at = next;
    }
    // A remainder that fits becomes the start of the current line rather than a line of its own.
    // With characters 4 wide and width 10, "abcdefg" gives "ab", "cd" and "ef" and leaves "g".
    if (fit == word.size()) {
      rest = std::string(word);
      return;
    }
    out.emplace_back(word.substr(0, fit));
    word.remove_prefix(fit);
  }
}

void WrapLine(std::string_view line, int32_t width, const TextWidth& widthOf,
              std::vector<std::string>& out) {
  std::string cur;
  int32_t curWidth = 0;
  size_t i = 0;
  bool any = false;
  while (i < line.size()) {
    size_t j = i;
    while (j < line.size() && line[j] == ' ') ++j;
    const std::string_view blanks = line.substr(i, j - i);
    size_t k = j;
    while (k < line.size() && line[k] != ' ') ++k;
    const std::string_view word = line.substr(j, k - j);
    i = k;
    const int32_t add = widthOf(std::string(blanks) + std::string(word));
    bool fresh = !any;
    if (!any || curWidth + add <= width) {
      cur.append(blanks).append(word);
      curWidth += add;
      any = true;
    } else {
      out.push_back(std::move(cur));
      // The blanks before a word that moves to the next line are dropped; blanks inside a line are
      // kept.
      cur = std::string(word);
      curWidth = widthOf(word);
      fresh = true;
    }
    if (fresh && curWidth > width) {
      // What begins the line is too wide alone: break it between characters.
      std::string rest;
      BreakWord(cur, width, widthOf, out, rest);
      cur = std::move(rest);
      curWidth = widthOf(cur);
    }
  }
  out.push_back(std::move(cur));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int32_t width, const TextWidth& widthOf) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    for (char c : text.substr(start, end - start)) {
      if (c == '\t')
        line += "    ";
      else
        line += c;
    }
    WrapLine(line, width, widthOf, out);
    if (end == text.size()) break;
    // CR LF counts as one break. A text ending in a line end gets a final empty line, because
    // start then equals the size and the loop runs once more; an empty text likewise yields one
    // empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return out;
}

}  // namespace tv
