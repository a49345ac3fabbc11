/*
 * Passes ScreenPrompt's questions and OK boxes straight to the platform message-box functions.
 */
#include "wizard/prompt.h"

#include "platform/message_box.h"

namespace tv::wiz {

bool ScreenPrompt::Ask(std::string_view title, std::string_view text) {
  return AskYesNo(title, text);
}

void ScreenPrompt::Tell(std::string_view title, std::string_view text) {
  Acknowledge(title, text);
}

}  // namespace tv::wiz
