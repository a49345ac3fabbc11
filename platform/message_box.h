// Message boxes: a real dialog when there is a display, the same text on the terminal otherwise.
// Texts may use CR LF or LF line ends; both show as line breaks.
#pragma once

#include <iosfwd>
#include <string_view>

namespace tv {

// True when an X or Wayland display is named and SDL is not told to draw off screen.
bool DisplayNamed();

// Shows text with an OK button and waits until it is dismissed (or prints it to stderr).
void ShowMessage(std::string_view title, std::string_view text);

// Asks a question with Yes and No buttons (Return answers Yes, Escape No) and waits for the
// answer: true for Yes. Without a display (or when the dialog cannot be shown) the question goes
// to the terminal and is answered there (AskYesNoOn with stdin and stderr).
bool AskYesNo(std::string_view title, std::string_view text);

// The terminal form: writes the question to out and reads answers from in until one is y, yes, n
// or no (any case). The end of input answers No.
bool AskYesNoOn(std::istream& in, std::ostream& out, std::string_view title, std::string_view text);

// Like ShowMessage, but on the terminal it also waits until Enter is pressed (AcknowledgeOn with
// stdin and stderr), for a box that holds a step until the operator is done.
void Acknowledge(std::string_view title, std::string_view text);

// The terminal form: writes the text and "[Enter] " to out and reads one line from in (the end of
// input counts as Enter).
void AcknowledgeOn(std::istream& in, std::ostream& out, std::string_view title,
                   std::string_view text);

// Replaces the dialog, e.g. for tests that must not block: receives title and text.
using MessageSink = void (*)(std::string_view title, std::string_view text);
void SetMessageSink(MessageSink sink);

}  // namespace tv
