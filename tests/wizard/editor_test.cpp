// Choosing the operator's editor and holding the step until the file is closed.
#include "wizard/editor.h"

#include <gtest/gtest.h>

#include "wizard/texts.h"
#include "wizard_fixture.h"

namespace tv::wiz {
namespace {

// Answers each start from a list of results and writes down the programs' names.
class ScriptedRunner : public ProgramRunner {
 public:
  explicit ScriptedRunner(std::deque<RunResult> results) : results_(std::move(results)) {}
  // Keeps only the file name of argv[0], so expectations don't depend on the test's temporary
  // folder. Once the script runs out, a default RunResult is returned.
  RunResult Run(const RunRequest& request) override {
    started.push_back(fs::path(request.argv[0]).filename().string());
    if (results_.empty()) return {};
    RunResult r = results_.front();
    results_.pop_front();
    return r;
  }
  std::vector<std::string> started;

 private:
  std::deque<RunResult> results_;
};

class Editor : public WizardTest {
 protected:
  // Each choice as its program names and the words after them, without the file.
  std::vector<std::string> Choices() {
    std::vector<std::string> out;
    for (const auto& c : EditorChoices(env_, "/a/dirs.ini")) {
      // "[tty] " marks a choice that runs in the wizard's own terminal.
      std::string s = c.ownTerminal ? "[tty] " : "";
      // The last argument is left out because it must be the file, checked below. Only the first
      // word and the word after "-e" are cut to file names. Example: {bin/x-terminal-emulator, -e,
      // bin/vim, /a/dirs.ini} becomes "x-terminal-emulator -e vim".
      for (size_t i = 0; i + 1 < c.argv.size(); ++i)
        s +=
            (i ? " " : "") +
            (i == 0 || c.argv[i - 1] == "-e" ? fs::path(c.argv[i]).filename().string() : c.argv[i]);
      EXPECT_EQ(c.argv.back(), "/a/dirs.ini");
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(Editor, SettingTerminalAndDisplayDecideTheEditor) {
  // Recorders in bin_ make these names count as installed; kate has none, so the case naming it
  // falls back to nano.
  for (const char* name : {"vim", "gedit", "xdg-open", "x-terminal-emulator", "nano"})
    Recorder(bin_, name);
  struct Case {
    const char* name;
    const char* editor;
    bool terminal, display;
    std::vector<std::string> choices;
  };
  // The cases show the rules. A terminal editor runs in the wizard's terminal if there is one,
  // otherwise inside x-terminal-emulator -e when a display exists. xdg-open is offered only with a
  // display, and nano comes last. Quotes around the program name are removed. With neither
  // terminal nor display nothing is offered.
  const Case cases[] = {
      {"terminal editor in the wizard's terminal",
       "vim -p",
       true,
       true,
       {"[tty] vim -p", "xdg-open", "[tty] nano"}},
      {"terminal editor on a desktop without a terminal",
       "vim",
       false,
       true,
       {"x-terminal-emulator -e vim", "xdg-open", "x-terminal-emulator -e nano"}},
      {"window editor with its arguments",
       "'gedit' --wait",
       false,
       true,
       {"gedit --wait", "xdg-open", "x-terminal-emulator -e nano"}},
      {"nothing set, desktop", "", false, true, {"xdg-open", "x-terminal-emulator -e nano"}},
      {"nothing set, over ssh", "", true, false, {"[tty] nano"}},
      {"editor that is not installed", "kate", true, false, {"[tty] nano"}},
      {"terminal editor, neither terminal nor display", "vim", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_.editor = c.editor;
    env_.terminal = c.terminal;
    env_.display = c.display;
    EXPECT_EQ(Choices(), c.choices);
  }
}

TEST_F(Editor, AnEditorThatEndsAtOnceIsHeldByABoxOrPassedOver) {
  Recorder(bin_, "gedit");
  Recorder(bin_, "xdg-open");
  env_.editor = "gedit";
  env_.display = true;
  // quickOk and quickError differ only in their third value, 3. The quick ones last 20 ms;
  // closedLater lasts 60 s.
  const RunResult notStarted{}, quickOk{true, true, 0, std::chrono::milliseconds(20)},
      quickError{true, true, 3, std::chrono::milliseconds(20)},
      closedLater{true, true, 0, std::chrono::milliseconds(60000)};
  struct Case {
    const char* name;
    std::deque<RunResult> results;
    std::vector<std::string> started;
    std::vector<std::string> said;
  };
  // A long run counts as waited for, so nothing is said. A quick clean end means the file was
  // handed on, so a box holds the step until the user saves. A quick failure moves on to xdg-open.
  // When no choice starts at all, the user is told there is no editor.
  const Case cases[] = {
      {"waited for until closed", {closedLater}, {"gedit"}, {}},
      {"handed the file on", {quickOk}, {"gedit"}, {Tell(kTitle, kPressOkWhenSaved)}},
      {"failed at once, the desktop's editor waited for",
       {quickError, closedLater},
       {"gedit", "xdg-open"},
       {}},
      {"nothing starts",
       {notStarted, notStarted},
       {"gedit", "xdg-open"},
       {Tell(kTitle, NoEditor("/a/dirs.ini"))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRunner runner(c.results);
    ScriptedPrompt prompt;
    EditFile(env_, runner, prompt, "/a/dirs.ini");
    EXPECT_EQ(runner.started, c.started);
    EXPECT_EQ(prompt.said, c.said);
  }
}

// Blanks split words. Double or single quotes keep blanks inside one word and are dropped
// themselves.
TEST(EditorWords, QuotesKeepBlanks) {
  EXPECT_EQ(SplitWords("  code --wait "), (std::vector<std::string>{"code", "--wait"}));
  EXPECT_EQ(SplitWords("\"/opt/my editor/ed\" -x 'a b'"),
            (std::vector<std::string>{"/opt/my editor/ed", "-x", "a b"}));
  EXPECT_TRUE(SplitWords("").empty());
}

}  // namespace
}  // namespace tv::wiz
