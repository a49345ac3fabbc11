/*
 * Parses the old positional skin and scheme files as a stream of fields, separated by commas or
 * line ends and read in a fixed order. SequentialReader keeps pos_, afterComma_ and closed_ across
 * calls, and Text, Number and Flag are all built on Field. Once the reader closes, every later
 * read returns nothing, so the remaining optional members of LegacySkin or LegacyScheme stay
 * unset. The parse functions therefore depend on their Read calls matching the file's field order
 * exactly.
 */
#include "frontend/presentation/legacy_files.h"

#include <cctype>

#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A decimal number filling the whole field: sign, digits, one point, an exponent.
bool IsDecimalNumber(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // Digits are counted on both sides of the point, so ".5" and "5." pass while "." or "-" alone
  // fail.
  if (digits == 0) return false;
  // E and D are both accepted as exponent letters, and "1e" without exponent digits is rejected.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp;
    if (exp == 0) return false;
  }
  // Trailing characters after the number, as in "12px", make the whole field fail.
  return i == t.size();
}

void Read(SequentialReader& r, std::optional<double>& v) {
  // An unread field leaves the optional as it was instead of resetting it.
  if (auto n = r.Number()) v = *n;
}
void Read(SequentialReader& r, std::optional<bool>& v) {
  if (auto n = r.Flag()) v = *n;
}
void Read(SequentialReader& r, std::optional<std::string>& v) {
  if (auto t = r.Text()) v = std::move(*t);
}
void ReadBox(SequentialReader& r, LegacyBox& b, bool withVisible) {
  Read(r, b.top);
  Read(r, b.left);
  Read(r, b.width);
  Read(r, b.height);
  if (withVisible) Read(r, b.visible);
}

}  // namespace

std::optional<std::string> SequentialReader::Field() {
  if (closed_) return std::nullopt;
  const size_t n = text_.size();
  while (pos_ < n && (IsBlank(text_[pos_]) || (!afterComma_ && IsLineEnd(text_[pos_])))) ++pos_;
  if (pos_ >= n) {
    if (afterComma_) {  // "a," at the very end: one empty value
      afterComma_ = false;
      return std::string();
    }
    closed_ = true;
    return std::nullopt;
  }
  std::string value;
  if (text_[pos_] == '"') {
    // Quoted text ends at the closing quote or at a line end, and anything after the quote up to
    // the next comma or line end is dropped; for example "ab"cd,x gives ab.
    const size_t start = ++pos_;
    while (pos_ < n && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) ++pos_;
    value.assign(text_.substr(start, pos_ - start));
    if (pos_ < n && text_[pos_] == '"') ++pos_;
    while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;  // after the quote
  } else {
    const size_t start = pos_;
    while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    value = Trim(text_.substr(start, pos_ - start));
  }
  afterComma_ = false;
  if (pos_ < n) {
    if (text_[pos_] == ',') {
      afterComma_ = true;
      ++pos_;
    } else {  // one line end, CR LF counted once
      if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
  }
  return value;
}

std::optional<std::string> SequentialReader::Text() {
  return Field();
}

std::optional<double> SequentialReader::Number() {
  auto f = Field();
  if (!f) return std::nullopt;
  std::string_view t = TrimView(*f);
  // An empty field reads as 0 and does not close the reader.
  if (t.empty()) return 0.0;
  if (!IsDecimalNumber(t)) {
    // A non-numeric field closes the reader, so this read and every later one fail.
    closed_ = true;
    return std::nullopt;
  }
  return Val(t);
}

std::optional<bool> SequentialReader::Flag() {
  auto n = Number();
  if (!n) return std::nullopt;
  // Any non-zero number, including -1, is true.
  return *n != 0;
}

LegacySkin ParseLegacySkin(std::string_view text) {
  SequentialReader r(text);
  LegacySkin s;
  ReadBox(r, s.snapshot, true);
  ReadBox(r, s.cabinet, true);
  ReadBox(r, s.flyer, true);
  ReadBox(r, s.marquee, true);
  // The list box is read without a visible field.
  ReadBox(r, s.list, false);
  Read(r, s.columns);
  Read(r, s.typeOfList);
  Read(r, s.elementWidth);
  Read(r, s.elementHeight);
  ReadBox(r, s.path, true);
  Read(r, s.navTop);
  Read(r, s.navLeft);
  Read(r, s.navVisible);
  Read(r, s.spaceBetweenImages);
  Read(r, s.listAlignment);
  Read(r, s.pathAlignment);
  // The logo's fields come in the order top, left, height, width, unlike ReadBox's top, left,
  // width, height.
  Read(r, s.logo.top);
  Read(r, s.logo.left);
  Read(r, s.logo.height);
  Read(r, s.logo.width);
  Read(r, s.logo.visible);
  ReadBox(r, s.title, true);
  ReadBox(r, s.preview3d, true);
  Read(r, s.backgroundStyle);
  Read(r, s.snapUseVideos);
  Read(r, s.previewUseVideos);
  return s;
}

LegacyScheme ParseLegacyScheme(std::string_view text) {
  SequentialReader r(text);
  LegacyScheme s;
  Read(r, s.FontName);
  Read(r, s.FontSize);
  Read(r, s.BackgroundColor);
  Read(r, s.FontColor);
  Read(r, s.HighlightColor);
  Read(r, s.MenuAlpha);
  Read(r, s.Pulsing);
  Read(r, s.FontAlpha);
  Read(r, s.HighlightedFontAlpha);
  Read(r, s.InFrontOfList);
  return s;
}

}  // namespace tv
