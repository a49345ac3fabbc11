// The older skin files skin.ini (layout) and scheme.cfg (scheme): sequential text files of values
// separated by commas or line ends. Blanks around a value are ignored, a text value may stand in
// double quotes (and may then hold commas), numbers are decimal text and a flag is a number
// (non-zero is on).
//
// The first read that fails (end of file, or a number field holding something else) closes the
// file: that read and every later one yield nothing, so the values from that point keep what the
// theme.ini gave them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

class SequentialReader {
 public:
  explicit SequentialReader(std::string_view text) : text_(text) {}

  std::optional<std::string> Text();
  std::optional<double> Number();
  std::optional<bool> Flag();
  bool closed() const { return closed_; }

 private:
  std::optional<std::string> Field();
  std::string_view text_;
  size_t pos_ = 0;
  bool afterComma_ = false;
  bool closed_ = false;
};

// An element record of skin.ini; a missing value keeps the theme.ini value.
struct LegacyBox {
  std::optional<double> top, left, width, height;
  std::optional<bool> visible;
};

// skin.ini, records in file order.
struct LegacySkin {
  LegacyBox snapshot, cabinet, flyer, marquee;  // records 1-4
  LegacyBox list;                               // record 5 (no Visible)
  std::optional<double> columns;                // record 6
  std::optional<std::string> typeOfList;
  std::optional<double> elementWidth, elementHeight;  // record 7
  LegacyBox path;                                     // record 8
  std::optional<double> navTop, navLeft;              // record 9
  std::optional<bool> navVisible;
  std::optional<double> spaceBetweenImages;            // record 10
  std::optional<double> listAlignment, pathAlignment;  // record 11
  LegacyBox logo;                                      // record 12: Top, Left, Height, Width
  LegacyBox title;                                     // record 13
  LegacyBox preview3d;                                 // record 14
  std::optional<double> backgroundStyle;
  std::optional<bool> snapUseVideos, previewUseVideos;  // record 15
};

LegacySkin ParseLegacySkin(std::string_view text);

// scheme.cfg, values in file order.
struct LegacyScheme {
  std::optional<std::string> FontName;
  std::optional<double> FontSize, BackgroundColor, FontColor, HighlightColor, MenuAlpha;
  std::optional<bool> Pulsing;
  std::optional<double> FontAlpha, HighlightedFontAlpha, InFrontOfList;
};

LegacyScheme ParseLegacyScheme(std::string_view text);

}  // namespace tv
