/*
 * Builds an ordered list of editor command lines and tries them through the runner one at a time.
 * EditorChoices resolves the operator's editor setting (split by SplitWords), then adds xdg-open
 * and the first system editor found. Terminal editors run as ownTerminal when the wizard has a
 * terminal, are wrapped in x-terminal-emulator -e on a display, and are dropped otherwise.
 * EditFile stops at the first choice that starts and then ran in the wizard's terminal, lasted
 * kHandOffTime or more, or exited with status 0.
 */
#include "wizard/editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "shared/log.h"
#include "wizard/texts.h"

namespace tv::wiz {
namespace fs = std::filesystem;

namespace {

// Editors that draw in a terminal and need one.
constexpr std::array<std::string_view, 24> kTerminalEditors = {"vi",
                                                               "vim",
                                                               "vim.basic",
                                                               "vim.tiny",
                                                               "nvim",
                                                               "view",
                                                               "nano",
                                                               "pico",
                                                               "ed",
                                                               "ex",
                                                               "micro",
                                                               "joe",
                                                               "jed",
                                                               "ne",
                                                               "mcedit",
                                                               "mg",
                                                               "zile",
                                                               "jove",
                                                               "kak",
                                                               "hx",
                                                               "vis",
                                                               "editor",
                                                               "sensible-editor",
                                                               "emacs-nox"};

// Only the file name of the first word is compared, so /usr/bin/vim counts as vim; emacs* counts
// only with -nw or --no-window-system. words must not be empty, which EditorChoices checks before
// calling.
bool IsTerminalEditor(const std::vector<std::string>& words) {
  const std::string name = fs::path(words[0]).filename().string();
  if (std::find(kTerminalEditors.begin(), kTerminalEditors.end(), name) != kTerminalEditors.end())
    return true;
  // emacs opens a window of its own on a display unless told not to.
  return name.rfind("emacs", 0) == 0 &&
         std::any_of(words.begin() + 1, words.end(),
                     [](const std::string& w) { return w == "-nw" || w == "--no-window-system"; });
}

// A word with a slash is a path that must itself be executable (a relative one is taken from the
// current folder); a bare name is looked up on searchPath only, not in the games folders.
std::optional<fs::path> Resolve(const std::string& word, const SetupEnvironment& env) {
  if (word.find('/') != std::string::npos) {
    if (IsExecutable(word)) return fs::path(word);
    return std::nullopt;
  }
  return FindOnPath(word, env.searchPath);
}

// The order is the preference: with only nano and vi installed, nano is returned.
std::optional<fs::path> SystemEditor(const SetupEnvironment& env) {
  for (const char* name : {"sensible-editor", "editor", "nano", "vi"})
    if (auto p = FindOnPath(name, env.searchPath)) return p;
  return std::nullopt;
}

// A terminal program on the desktop: in x-terminal-emulator, when there is one.
void AddInTerminalWindow(const SetupEnvironment& env, std::vector<std::string> argv,
                         std::vector<EditorChoice>& out) {
  // Without a display or x-terminal-emulator nothing is added, so a terminal editor with no
  // terminal drops out of the list.
  if (!env.display) return;
  auto term = FindOnPath("x-terminal-emulator", env.searchPath);
  if (!term) return;
  // Example: {"/usr/bin/vim", "/tmp/f"} becomes {"/usr/bin/x-terminal-emulator", "-e",
  // "/usr/bin/vim", "/tmp/f"}; ownTerminal is false, so a quick return is treated as a hand-off.
  argv.insert(argv.begin(), {term->string(), "-e"});
  out.push_back({std::move(argv), false});
}

}  // namespace

// Quotes are not kept and may start or end mid-word; there are no escapes. Example: vim -c 'set
// nu' gives vim, -c and set nu. A bare '' still gives an empty word, because inWord is set at the
// opening quote.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // Flushes the last word; an unclosed quote keeps everything after it in that word.
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<EditorChoice> EditorChoices(const SetupEnvironment& env, const fs::path& file) {
  std::vector<EditorChoice> out;
  const std::vector<std::string> words = SplitWords(env.editor);
  if (!words.empty()) {
    if (auto program = Resolve(words[0], env)) {
      std::vector<std::string> argv = words;
      argv[0] = program->string();
      argv.push_back(file.string());
      // With a terminal, any resolved editor, a window editor too, is marked ownTerminal and so
      // always waited for.
      if (env.terminal)
        out.push_back({argv, true});
      else if (IsTerminalEditor(words))
        AddInTerminalWindow(env, argv, out);
      else
        out.push_back({argv, false});
    } else {
      // An editor that cannot be resolved is only logged; the later choices are still added.
      Log("warning: editor " + words[0] + " not found");
    }
  }
  // xdg-open is offered only with a display.
  if (env.display) {
    if (auto open = FindOnPath("xdg-open", env.searchPath))
      out.push_back({{open->string(), file.string()}, false});
  }
  // Without a terminal, this choice also needs a display and x-terminal-emulator.
  if (auto system = SystemEditor(env)) {
    if (env.terminal)
      out.push_back({{system->string(), file.string()}, true});
    else
      AddInTerminalWindow(env, {system->string(), file.string()}, out);
  }
  return out;
}

void EditFile(const SetupEnvironment& env, ProgramRunner& runner, Prompt& prompt,
              const fs::path& file) {
  for (const EditorChoice& choice : EditorChoices(env, file)) {
    RunRequest request;
    request.argv = choice.argv;
    request.cwd = env.appFolder;
    const RunResult r = runner.Run(request);
    // A choice that could not start is skipped here; ProcessRunner has already logged why.
    if (!r.started) continue;
    Log("editor " + choice.argv[0] + " ended with status " + std::to_string(r.code) + " after " +
        std::to_string(r.took.count()) + " ms");
    // Example: an editor returning after 200 ms with status 0 is taken as a hand-off, so the OK
    // box holds the step; one returning after 5000 ms is taken as finished, whatever its status.
    if (choice.ownTerminal || r.took >= kHandOffTime) return;
    if (r.code == 0) {
      prompt.Tell(kTitle, kPressOkWhenSaved);
      return;
    }
  }
  // Reached when no choice started, or every one that started ended quickly with a nonzero status.
  prompt.Tell(kTitle, NoEditor(file.string()));
}

}  // namespace tv::wiz
