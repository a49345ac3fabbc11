// Number conversions of the settings files: the leading-number reading `Val` and the width
// conversions that settings, skins and configurations apply to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The leading decimal number of the text, 0 when there is none. Blanks, tabs and line feeds are
// skipped anywhere ("1 2" reads 12); a sign may lead; one decimal point; an exponent E or D;
// "&H" and "&O" read hexadecimal and octal whole numbers.
double Val(std::string_view text);

// Conversions of a number to a width. Halves round to the even neighbour; values out of range
// are clamped (a Windows program would stop with an overflow error).
int16_t ToInt16(double v);
int32_t ToInt32(double v);
float ToSingle(double v);

// "number" conversion: Val, then the width.
inline int16_t NumberInt16(std::string_view t) {
  return ToInt16(Val(t));
}
inline int32_t NumberInt32(std::string_view t) {
  return ToInt32(Val(t));
}
inline float NumberSingle(std::string_view t) {
  return ToSingle(Val(t));
}
inline double NumberDouble(std::string_view t) {
  return Val(t);
}

// True when the trimmed text is one plain number and nothing else: optional sign, digits with an
// optional fraction and exponent (E or D), or "&H" / "&O" digits. What a direct conversion of the
// text (VB's CInt, CLng, CBool) accepts.
bool IsNumberText(std::string_view text);

// "whole": the whole text must be a number (blanks around it allowed, halves round to even);
// nothing when it is not, or when it does not fit 16 bits.
std::optional<int16_t> Whole(std::string_view text);

// "nonzero": -1 (on) when Val of the text is not 0, else 0. "True" therefore reads as off.
int16_t Nonzero(std::string_view text);

// "bool": "True"/"False" in any case, or a number (non-zero = on); nothing when unreadable.
// On is -1, off 0.
std::optional<int16_t> BoolWord(std::string_view text);

// Text form of a double as it is written back to settings files: up to 15 significant digits,
// no trailing zeros ("0.75", "-1", "1e+20"). Val reads it back to the same value.
std::string NumberText(double v);
// The same for a single: up to 7 significant digits, so -33.3 as a single writes "-33.3".
std::string SingleText(float v);

}  // namespace tv
