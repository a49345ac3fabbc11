// Readable names of key codes for the input screens, and the way back when they save.
//
// One fixed table of 110 rows. The keypad digits (96..105) share the names "0".."9" with the
// top-row digits, and a code without a name shows as its digits, so codes 5 and 6 (the extra
// mouse buttons) show as "5" and "6" too. A name therefore does not always lead back to its code:
// screens keep the code of every row they show and save the codes (SaveKeyBindings), never the
// shown names read back.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// The display name of a key code; a code without a name gives its decimal digits ("250").
std::string KeyCodeName(int code);

// The key code (as decimal text) of the first table row whose name equals the text exactly
// (case-sensitive); any other text comes back unchanged ("250" stays "250", "up arrow" stays
// "up arrow"). The saving screens store the result as a number.
std::string KeyCodeFromName(std::string_view name);

}  // namespace tv
