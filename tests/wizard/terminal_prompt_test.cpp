// The Yes/No question on a terminal (no display, e.g. over ssh).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/message_box.h"

namespace tv {
namespace {

// Answers match y, yes, n or no, ignoring case and outer blanks; other lines ask again. End of
// input counts as No. "\nwhat\n" asks three times: the empty line, "what", then end of input.
TEST(TerminalQuestion, AsksAgainUntilYesOrNoAndTakesTheEndOfInputAsNo) {
  const struct {
    const char* input;
    bool answer;
    int asked;
  } cases[] = {
      {"y\n", true, 1},          {"YES\n", true, 1}, {" n \n", false, 1},    {"no\n", false, 1},
      {"maybe\nYes\n", true, 2}, {"", false, 1},     {"\nwhat\n", false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(AskYesNoOn(in, out, "MasterList Setup", "First line\r\nSecond line"), c.answer);
    const std::string shown = out.str();
    // The box opens with a blank line and the title, and the CRLF in the text becomes plain
    // newlines.
    EXPECT_EQ(shown.find("\nMasterList Setup\nFirst line\nSecond line\n"), 0u);
    size_t asked = 0;
    for (size_t at = 0; (at = shown.find("[y/n]", at)) != std::string::npos; ++at) ++asked;
    EXPECT_EQ(asked, static_cast<size_t>(c.asked));
  }
}

TEST(TerminalQuestion, AnOkBoxWaitsForEnterAndNotBeyondIt) {
  std::istringstream in("\nnext answer\n");
  std::ostringstream out;
  AcknowledgeOn(in, out, "Onboardix", "Press Ok when done.");
  EXPECT_EQ(out.str(), "\nOnboardix\nPress Ok when done.\n[Enter] ");
  std::string rest;
  std::getline(in, rest);
  // Only the Enter line is consumed, so the next question's answer is still in the stream.
  EXPECT_EQ(rest, "next answer");
}

}  // namespace
}  // namespace tv
