// Shared pieces of the wizard's tests: a fresh application folder, a prompt answered from a list,
// stand-in programs (the recording program under other names, shell-script MAMEs) and the
// records the recording program leaves.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/paths.h"
#include "wizard/environment.h"
#include "wizard/prompt.h"

namespace tv::wiz {

namespace fs = std::filesystem;

// Answers Yes/No boxes from a list and writes down every box: "ask|title|text", "tell|title|text".
class ScriptedPrompt : public Prompt {
 public:
  explicit ScriptedPrompt(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}
  bool Ask(std::string_view title, std::string_view text) override {
    said.push_back("ask|" + std::string(title) + "|" + std::string(text));
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return false;
    }
    bool a = answers_.front();
    answers_.pop_front();
    return a;
  }
  void Tell(std::string_view title, std::string_view text) override {
    said.push_back("tell|" + std::string(title) + "|" + std::string(text));
  }
  bool AllAnswered() const { return answers_.empty(); }
  std::vector<std::string> said;

 private:
  std::deque<bool> answers_;
};

inline std::string Ask(std::string_view title, std::string_view text) {
  return "ask|" + std::string(title) + "|" + std::string(text);
}
inline std::string Tell(std::string_view title, std::string_view text) {
  return "tell|" + std::string(title) + "|" + std::string(text);
}

// One start of the recording program: its arguments (argv[0] first) and working folder.
struct RecordedRun {
  std::vector<std::string> args;
  std::string cwd;
};

class WizardTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) /
            ("onboardix_" + std::to_string(::getpid()) + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    app_ = root_ / "app";
    bin_ = root_ / "bin";
    fs::create_directories(app_);
    fs::create_directories(bin_);
    SetAppPath(app_.string());
    ::setenv("RECORDER_OUT", (root_ / "record.txt").c_str(), 1);
    env_.appFolder = app_;
    env_.programFolder = bin_;
    env_.searchPath = bin_.string();
  }
  void TearDown() override {
    ::unsetenv("RECORDER_OUT");
    fs::remove_all(root_);
  }

  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The recording program under another name in folder.
  fs::path Recorder(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    fs::create_symlink(TV_RECORDER, folder / name);
    return folder / name;
  }
  // A shell script that leaves "$@" in calls.txt beside it, then runs body.
  fs::path Script(const fs::path& folder, const std::string& name, const std::string& body) {
    const fs::path p = folder / name;
    Write(p, "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/calls.txt\"\n" + body + "\n");
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  // A MAME that answers -help (exit 0) or does not run properly (exit 1).
  fs::path StandInMame(const fs::path& folder, bool runs = true) {
    return Script(folder, "mame", runs ? "exit 0" : "exit 1");
  }
  void MameCfg(const fs::path& mame) {
    Write(app_ / "cfgs" / "mame.cfg",
          "[Config]\r\nextension=.zip\r\npath=" + mame.parent_path().string() +
              "/\r\nexe=" + mame.filename().string() + "\r\nsend rom path=0\r\n");
  }

  std::vector<RecordedRun> Runs() {
    std::vector<RecordedRun> runs;
    std::istringstream in(Read(root_ / "record.txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line == "run")
        runs.emplace_back();
      else if (line.rfind("arg ", 0) == 0)
        runs.back().args.push_back(line.substr(4));
      else if (line.rfind("cwd ", 0) == 0)
        runs.back().cwd = line.substr(4);
    }
    return runs;
  }

  fs::path root_, app_, bin_;
  SetupEnvironment env_;
};

}  // namespace tv::wiz
