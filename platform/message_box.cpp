/*
 * Sends messages and yes/no questions to one of three places: a sink set by SetMessageSink, an SDL
 * dialog when DisplayNamed finds a display, or the terminal through the *On forms, which read
 * stdin and write stderr. Each entry point logs the text first. ShowMessage and Acknowledge try
 * the sink, then the dialog, and use the terminal only when the dialog call fails. AskYesNo does
 * not consult the sink and goes straight to SDL, then the terminal.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "shared/log.h"
#include "shared/text.h"

namespace tv {

namespace {
// Null until SetMessageSink is called; while it is set, ShowMessage and Acknowledge hand it the
// raw text, CR LF included, and show nothing themselves.
MessageSink g_sink = nullptr;

// X11 message boxes break lines at LF only; a CR left in would show as a stray glyph.
std::string DisplayText(std::string_view text) {
  return ReplaceAll(text, "\r\n", "\n");
}
}  // namespace

bool DisplayNamed() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Either driver name means SDL draws nowhere visible, so a dialog would not be seen even when a
  // display is named.
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
    return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void SetMessageSink(MessageSink sink) {
  g_sink = sink;
}

void ShowMessage(std::string_view title, std::string_view text) {
  Log("message: " + std::string(text));
  if (g_sink) {
    g_sink(title, text);
    return;
  }
  const std::string t(title), m = DisplayText(text);
  // SDL returns 0 once the box has been shown and dismissed; any failure falls through to stderr.
  if (DisplayNamed() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) == 0)
    return;
  std::cerr << t << ": " << m << std::endl;
}

bool AskYesNoOn(std::istream& in, std::ostream& out, std::string_view title,
                std::string_view text) {
  out << "\n" << title << "\n" << DisplayText(text) << "\n";
  for (;;) {
    out << "[y/n] " << std::flush;
    std::string line;
    // End of input or a stream error answers No, and the newline makes the next output start on a
    // fresh line.
    if (!std::getline(in, line)) {
      out << "\n";
      return false;
    }
    // Any other answer, an empty line included, asks again; after trimming and lowering, " YES "
    // counts as yes.
    const std::string answer = LowerAscii(Trim(line));
    if (answer == "y" || answer == "yes") return true;
    if (answer == "n" || answer == "no") return false;
  }
}

void AcknowledgeOn(std::istream& in, std::ostream& out, std::string_view title,
                   std::string_view text) {
  out << "\n" << title << "\n" << DisplayText(text) << "\n[Enter] " << std::flush;
  std::string line;
  if (!std::getline(in, line)) out << "\n";
}

void Acknowledge(std::string_view title, std::string_view text) {
  Log("message: " + std::string(text));
  if (g_sink) {
    g_sink(title, text);
    return;
  }
  const std::string t(title), m = DisplayText(text);
  if (DisplayNamed() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) == 0)
    return;
  AcknowledgeOn(std::cin, std::cerr, title, text);
}

bool AskYesNo(std::string_view title, std::string_view text) {
  Log("question: " + std::string(text));
  if (DisplayNamed()) {
    const std::string t(title), m = DisplayText(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = t.c_str();
    box.message = m.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    // pressed receives the buttonid of the chosen button: 1 for Yes and 0 for No. By the button
    // flags, Return picks 1 and Escape picks 0.
    if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1;
    Log(std::string("message box failed: ") + SDL_GetError());
  }
  return AskYesNoOn(std::cin, std::cerr, title, text);
}

}  // namespace tv
