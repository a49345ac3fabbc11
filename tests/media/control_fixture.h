// A skin folder in a temporary directory, a real event loop and the media control under test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/media/media_control.h"
#include "tests/media/fixtures.h"

namespace tv {

class MediaControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.ThemesDir = tmp.path.string();
    settings.CurrentSkin = "\\skin\\";
    skin = tmp.path / "skin";
    std::filesystem::create_directories(skin);
    MediaHooks hooks;
    hooks.SetStatus = [this](const std::string& t) {
      status = t;
      statuses.push_back(t);
    };
    hooks.StatusText = [this] { return status; };
    hooks.StartStatusClear = [this](int ms) { clear_ms = ms; };
    hooks.Preview = [this] { return preview; };
    hooks.Pump = [this] {
      ++pumps;
      if (on_pump) on_pump();
      loop.Step(5);
    };
    control = std::make_unique<MediaControl>(settings, engine, loop, hooks);
    control->Random = [] { return 0.0; };
  }

  // Puts a fixture into the skin folder under another name.
  std::string SkinFile(const std::string& fixture, const std::string& name) {
    tvtest::CopyFixture(fixture, skin / name);
    return (skin / name).string();
  }

  // Runs the event loop until done holds (or a few seconds pass).
  bool RunLoopUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop.Step(5);
    }
    return true;
  }
  void RunLoopFor(std::chrono::milliseconds ms) {
    RunLoopUntil([] { return false; }, ms);
  }

  tvtest::TempFolder tmp;
  std::filesystem::path skin;
  Settings settings;
  SteadyClock clock;
  EventLoop loop{clock};
  MediaEngine engine{settings};
  std::unique_ptr<MediaControl> control;
  std::string status;
  std::vector<std::string> statuses;
  int clear_ms = -1;
  PreviewState preview;
  int pumps = 0;
  std::function<void()> on_pump;
};

}  // namespace tv
