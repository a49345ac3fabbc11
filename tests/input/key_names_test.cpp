#include "frontend/input/key_names.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(KeyNames, CodeToName) {
  const std::pair<int, const char*> cases[] = {
      {38, "UP ARROW"},
      {100, "4"},
      {52, "4"},
      {65, "A"},
      {112, "F1"},
      {127, "F16"},
      {220, "\\"},
      {110, "DECIMAL POINT(.)"},
      {1, "Left mouse button"},
      {250, "250"},
      {0, "0"},
      {-1, "-1"},
      {128, "128"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyCodeName(code), name) << code;
}

TEST(KeyNames, NameToCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"UP ARROW", "38"},
      {"4", "52"},  // a keypad digit is saved back as the top-row digit
      {"0", "48"},
      {"F16", "127"},
      {"ENTER (pad)", "108"},
      {"\\", "220"},
      {"250", "250"},            // no name: the text itself
      {"up arrow", "up arrow"},  // names are case-sensitive
      {"", ""},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeFromName(name), code) << name;
}

// Keypad digits, and codes 0..9 that have no row, are shown as digits and so read back as the
// top-row digit; the input screens never show code 0 (they blank it).
TEST(KeyNames, EveryCodeRoundTripsExceptThoseShownAsDigits) {
  for (int code = 0; code < 256; ++code) {
    const std::string name = KeyCodeName(code);
    const std::string back = KeyCodeFromName(name);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
      EXPECT_EQ(back, std::to_string(48 + (name[0] - '0')));
    } else {
      EXPECT_EQ(back, std::to_string(code)) << name;
    }
  }
}

}  // namespace
}  // namespace tv
