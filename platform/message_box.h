// Message boxes: a real dialog when there is a display, the same text on the terminal otherwise.
#pragma once

#include <string_view>

namespace tv {

// Shows text with an OK button and waits until it is dismissed (or prints it to stderr).
void ShowMessage(std::string_view title, std::string_view text);

// Replaces the dialog, e.g. for tests that must not block: receives title and text.
using MessageSink = void (*)(std::string_view title, std::string_view text);
void SetMessageSink(MessageSink sink);

}  // namespace tv
