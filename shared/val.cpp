/*
 * Reads numbers from settings text the way VB does and writes them back as text. Val collects the
 * characters of the leading number into a string for strtod, skipping blanks anywhere; the width
 * conversions then round and clamp the result. IsNumberText is the strict whole-text check that
 * Whole and BoolWord run before calling Val.
 */
#include "shared/val.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "shared/text.h"

namespace tv {
namespace {

bool Skippable(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

template <typename Int>
Int RoundClamp(double v) {
  // NaN gives 0 and a value at or past a bound gives that bound, so 40000.0 as int16 gives 32767;
  // with the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);  // default rounding mode: halves to even
  if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

}  // namespace

double Val(std::string_view text) {
  // Gather the characters that form the number, skipping blanks wherever they stand.
  std::string num;
  size_t i = 0;
  // peek skips blanks and returns the next character, or NUL at the end, so "- 1 2" reads -12.
  auto peek = [&]() -> char {
    while (i < text.size() && Skippable(text[i])) ++i;
    return i < text.size() ? text[i] : '\0';
  };
  char c = peek();
  if (c == '&' && i + 1 < text.size()) {
    // OR-ing with 0x20 lower-cases an ASCII letter, so &H and &h both read hexadecimal; any other
    // letter after & gives 0.
    char kind = static_cast<char>(text[i + 1] | 0x20);
    int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
    if (base) {
      i += 2;
      unsigned long long v = 0;
      bool any = false;
      for (c = peek(); c; c = peek()) {
        int d = (c >= '0' && c <= '9')                                   ? c - '0'
                : (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') ? (c | 0x20) - 'a' + 10
                                                                         : -1;
        if (d < 0 || d >= base) break;
        v = v * base + d;
        any = true;
        ++i;
        if (v > 0xFFFFFFFFull) break;
      }
      if (!any) return 0;
      // VB reads &H values as 16- or 32-bit signed integers.
      if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
      return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    return 0;
  }
  if (c == '+' || c == '-') {
    num += c;
    ++i;
  }
  bool digits = false, dot = false;
  for (c = peek(); c; c = peek()) {
    if (c >= '0' && c <= '9') {
      digits = true;
      num += c;
    } else if (c == '.' && !dot) {
      dot = true;
      num += c;
    } else {
      break;
    }
    ++i;
  }
  if (!digits) return 0;
  c = peek();
  // D works like E and is passed to strtod as e, so "1D3" reads 1000. Without exponent digits, i
  // is moved back and the letter is ignored, so "2E+" reads 2.
  if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
    size_t save = i;
    std::string exp = "e";
    ++i;
    c = peek();
    if (c == '+' || c == '-') {
      exp += c;
      ++i;
    }
    bool expDigits = false;
    for (c = peek(); c >= '0' && c <= '9'; c = peek()) {
      exp += c;
      expDigits = true;
      ++i;
    }
    if (expDigits) {
      num += exp;
    } else {
      i = save;
    }
  }
  double v = std::strtod(num.c_str(), nullptr);
  // An overflow such as "1e400" gives infinity from strtod, which becomes the largest finite
  // double here.
  if (std::isinf(v))
    return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  return v;
}

int16_t ToInt16(double v) {
  return RoundClamp<int16_t>(v);
}
int32_t ToInt32(double v) {
  return RoundClamp<int32_t>(v);
}

float ToSingle(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::max();
  if (v < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

bool IsNumberText(std::string_view text) {
  std::string_view t = TrimView(text);
  if (t.empty()) return false;
  size_t i = 0;
  // &H or &O needs at least one digit and no blanks, unlike Val; a lone "&H" falls through to the
  // decimal checks and fails at the &.
  if (t.size() > 2 && t[0] == '&' && ((t[1] | 0x20) == 'h' || (t[1] | 0x20) == 'o')) {
    bool hex = (t[1] | 0x20) == 'h';
    for (i = 2; i < t.size(); ++i) {
      char c = t[i];
      bool digit = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
      if (!digit) return false;
    }
    return true;
  }
  if (t[i] == '+' || t[i] == '-') ++i;
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool exp = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, exp = true;
    if (!exp) return false;
  }
  return i == t.size();
}

std::optional<int16_t> Whole(std::string_view text) {
  if (!IsNumberText(text)) return std::nullopt;
  double v = Val(text);
  if (v < -32768.5 || v > 32767.5) return std::nullopt;
  // -32768.5 rounds to even (-32768) and 32767.5 to 32768, which does not fit.
  if (v == 32767.5) return std::nullopt;
  return ToInt16(v);
}

int16_t Nonzero(std::string_view text) {
  return Val(text) != 0 ? -1 : 0;
}

std::optional<int16_t> BoolWord(std::string_view text) {
  std::string_view t = TrimView(text);
  if (EqualsNoCase(t, "true")) return -1;
  if (EqualsNoCase(t, "false")) return 0;
  if (!IsNumberText(t)) return std::nullopt;
  // IsNumberText runs first, so "1x" gives nothing here, while Nonzero would read it as on.
  return Val(t) != 0 ? -1 : 0;
}

std::string NumberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string SingleText(float v) {
  char buf[64];
  // Seven digits hide the float's binary error: -33.3f is about -33.2999992, which %.7g prints as
  // -33.3.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace tv
