// Shared pieces of the launcher tests: a temporary application folder, a host that records what
// the launch asked of the front end, and the reader of the recording program's file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/launcher/launch_host.h"
#include "shared/paths.h"

namespace tv::testing {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// One start of the recording program.
struct Recorded {
  std::vector<std::string> argv;
  std::string cwd;
  std::string tag;
};

inline std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[i + 1] == 'n' ? '\n' : s[i + 1];
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

inline std::vector<Recorded> ReadRecords(const fs::path& file) {
  std::vector<Recorded> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "run") out.emplace_back();
    if (out.empty()) continue;
    if (line.rfind("arg ", 0) == 0) out.back().argv.push_back(Unescape(line.substr(4)));
    if (line.rfind("cwd ", 0) == 0) out.back().cwd = Unescape(line.substr(4));
    if (line.rfind("tag ", 0) == 0) out.back().tag = Unescape(line.substr(4));
  }
  return out;
}

// A front end without a window: it records the launch's calls in order.
class RecordingHost : public LaunchHost {
 public:
  RecordingHost() : app_(clock_) {}
  App& app() override { return app_; }
  std::optional<LaunchTarget> SelectedTarget() override { return target; }
  int ExitKeyCode() override { return exitKey; }
  std::array<std::string, 12> JoystickActions() override { return actions; }
  LaunchColours Colours() override { return colours; }
  void ShowStatus(std::string_view t) override {
    status.emplace_back(t);
    calls.push_back("status:" + std::string(t));
  }
  void HideStatus() override { calls.push_back("hide-status"); }
  void ReleaseScreen() override { calls.push_back("release"); }
  void TakeScreenBack() override { calls.push_back("take-back"); }
  void RecreateRenderer() override { calls.push_back("recreate"); }
  void FlushInput() override { calls.push_back("flush"); }
  void ChangeRes(int32_t w, int32_t h, float, float) override {
    calls.push_back("change-res:" + std::to_string(w) + "x" + std::to_string(h));
  }
  int ScreenWidth() override { return screenWidth; }
  void Delay(int ms) override { delays.push_back(ms); }

  FakeClock clock_;
  App app_;
  std::optional<LaunchTarget> target;
  int exitKey = 27;
  std::array<std::string, 12> actions{};
  LaunchColours colours;
  int screenWidth = 800;
  std::vector<std::string> status;
  std::vector<std::string> calls;
  std::vector<int> delays;
};

// A temporary application folder, set as the application folder for the test.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tv_launcher_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    SetAppPath(root.string());
    record = root / "record.txt";
    ::setenv("RECORDER_OUT", record.c_str(), 1);
    for (const char* v : {"RECORDER_STDOUT", "RECORDER_SLEEP_MS", "RECORDER_CRASH", "RECORDER_EXIT",
                          "RECORDER_TAG"})
      ::unsetenv(v);
    ResetHost();
  }
  // A fresh front end (settings at their defaults, EnforceRes off so no mode is restored).
  void ResetHost() {
    host_ = std::make_unique<RecordingHost>();
    H().app().settings.EnforceRes = false;
  }
  RecordingHost& H() { return *host_; }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // cfgs/<name>.cfg with a [Config] section of the given lines.
  void WriteCfg(const std::string& name, const std::string& body) {
    WriteText(root / "cfgs" / (name + ".cfg"), "[Config]\r\n" + body);
  }
  std::vector<Recorded> Records() const { return ReadRecords(record); }

  fs::path root;
  fs::path record;
  std::unique_ptr<RecordingHost> host_;
};

inline GameRecord Entry(std::vector<std::string> fields) {
  GameRecord r;
  for (size_t i = 0; i < fields.size() && i < r.f.size(); ++i) r.f[i] = fields[i];
  return r;
}

}  // namespace tv::testing
