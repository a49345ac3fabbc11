// Word wrapping of the information screen's text to its label's width.
//
// The text is split into lines at CR LF, LF or CR; a line wider than the width is broken at
// blanks (the blanks at a break are dropped), and a word wider than the whole width is broken
// between characters (never inside a UTF-8 sequence). Tabs count as four blanks. Widths are in
// the units of widthOf, which measures one piece of UTF-8 text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

using TextWidth = std::function<int32_t(std::string_view)>;

std::vector<std::string> WrapText(std::string_view text, int32_t width, const TextWidth& widthOf);

}  // namespace tv
