// Opening a settings file in the operator's text editor and holding the setup step until the
// file is saved and closed.
//
// Choices, in order: $VISUAL or $EDITOR (it may carry arguments; a terminal editor runs in the
// wizard's own terminal, or in x-terminal-emulator when the wizard has none); the desktop's
// default application for text files (xdg-open); on a terminal, the system's editor
// (sensible-editor, editor, nano, vi), or that editor in x-terminal-emulator on a desktop.
// Every choice is started as an argument vector and waited for. One that ends within
// kHandOffTime handed the file to a program that was already running (gio, a terminal server, an
// editor's server) and cannot be waited for: with status 0 a "Press OK when you have saved and
// closed the file" box holds the step, with another status the next choice is tried. An editor
// in the wizard's own terminal is always waited for. When nothing starts, a box names the file.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/environment.h"
#include "wizard/prompt.h"
#include "wizard/runner.h"

namespace tv::wiz {

inline constexpr std::chrono::milliseconds kHandOffTime{1500};

struct EditorChoice {
  std::vector<std::string> argv;
  bool ownTerminal = false;  // runs in the wizard's terminal: waited for, whatever it does
};

// The choices for this environment, first to last (programs that are not there left out).
std::vector<EditorChoice> EditorChoices(const SetupEnvironment& env,
                                        const std::filesystem::path& file);

// Words of an editor setting: split at blanks, double or single quotes keep blanks in a word.
std::vector<std::string> SplitWords(std::string_view text);

// Opens the file and returns when the operator has closed it (or dismissed the box holding it).
void EditFile(const SetupEnvironment& env, ProgramRunner& runner, Prompt& prompt,
              const std::filesystem::path& file);

}  // namespace tv::wiz
