/*
 * Maps key codes to display names and back by searching one table that is built on first use. Both
 * directions walk the rows in the same order and take the first match, so a shared name always
 * resolves to its earliest row.
 */
#include "frontend/input/key_names.h"

#include <array>
#include <utility>
#include <vector>

namespace tv {
namespace {

struct KeyRow {
  int code;
  std::string name;
};

// Rule rows first ("0".."9" for 48..57 come before the keypad's 96..105), then the named keys.
const std::vector<KeyRow>& Table() {
  // The lambda runs once, on the first call; the language makes that first initialisation of a
  // function-local static thread-safe.
  static const std::vector<KeyRow> table = [] {
    std::vector<KeyRow> t;
    // 10 + 26 + 10 + 16 rule rows plus 48 named rows.
    t.reserve(110);
    for (int i = 0; i <= 9; ++i) t.push_back({48 + i, std::string(1, static_cast<char>('0' + i))});
    for (int i = 0; i < 26; ++i) t.push_back({65 + i, std::string(1, static_cast<char>('A' + i))});
    // The keypad digits repeat the top-row names; because the search takes the first match,
    // KeyCodeFromName("5") gives "53", never "101".
    for (int i = 0; i <= 9; ++i) t.push_back({96 + i, std::string(1, static_cast<char>('0' + i))});
    // Codes 112..127 become "F1".."F16" (i = 0 gives 112, "F1").
    for (int i = 0; i < 16; ++i) t.push_back({112 + i, "F" + std::to_string(i + 1)});
    static const std::pair<int, const char*> named[] = {
        {1, "Left mouse button"},
        {2, "Right mouse button"},
        {3, "CANCEL"},
        {4, "Middle mouse button"},
        {8, "BACKSPACE"},
        {9, "TAB"},
        {12, "CLEAR"},
        {13, "ENTER"},
        {16, "SHIFT"},
        {17, "CTRL"},
        {18, "MENU"},
        {19, "PAUSE"},
        {20, "CAPS LOCK"},
        {27, "ESC"},
        {32, "SPACEBAR"},
        {33, "PAGE UP"},
        {34, "PAGE DOWN"},
        {35, "END"},
        {36, "HOME"},
        {37, "LEFT ARROW"},
        {38, "UP ARROW"},
        {39, "RIGHT ARROW"},
        {40, "DOWN ARROW"},
        {41, "SELECT"},
        {42, "PRINT SCREEN"},
        {43, "EXECUTE"},
        {44, "SNAPSHOT"},
        {45, "INS"},
        {46, "DEL"},
        {47, "HELP"},
        {106, "MULTIPLICATION SIGN (*)"},
        {107, "PLUS SIGN (+)"},
        {108, "ENTER (pad)"},
        {109, "MINUS SIGN (-)"},
        {110, "DECIMAL POINT(.)"},
        {111, "DIVISION SIGN (/)"},
        {144, "NUM LOCK key"},
        {186, ";"},
        {187, "="},
        {188, ","},
        {189, "-"},
        {190, "."},
        {191, "/"},
        {192, "`"},
        {219, "["},
        {220, "\\"},
        {221, "]"},
        {222, "'"},
    };
    for (const auto& [code, name] : named) t.push_back({code, name});
    return t;
  }();
  return table;
}

}  // namespace

std::string KeyCodeName(int code) {
  for (const KeyRow& row : Table()) {
    // Every code appears in at most one row, so the first match is the only one.
    if (row.code == code) return row.name;
  }
  return std::to_string(code);
}

std::string KeyCodeFromName(std::string_view name) {
  for (const KeyRow& row : Table()) {
    // Exact, case-sensitive comparison: "F1" gives "112", "f1" finds nothing.
    if (row.name == name) return std::to_string(row.code);
  }
  // Unnamed codes are shown as their digits, so that text comes back unchanged and still parses to
  // the same number.
  return std::string(name);
}

}  // namespace tv
