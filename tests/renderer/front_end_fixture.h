// The real front end in-process: RunFrontEnd on a copy of the demo folder, headless (offscreen
// video, Mesa), on a fake clock, with key presses and checks placed at clock times.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/core/lifecycle.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/app_root.h"
#include "platform/message_box.h"
#include "shared/ini.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv::testing {

namespace fs = std::filesystem;

// Message boxes of the running program, in order.
inline std::vector<std::string> g_messages;
inline void CollectMessage(std::string_view, std::string_view text) {
  g_messages.emplace_back(text);
}

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tv-fe-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::copy(fs::path(TV_SOURCE_DIR) / "demo", dir_, fs::copy_options::recursive);
    SetAppPath(dir_.string());
    g_messages.clear();
    SetMessageSink(&CollectMessage);
  }
  void TearDown() override {
    SetMessageSink(nullptr);
    fs::remove_all(dir_);
  }

  void Write(const fs::path& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }

  // fn runs once, at ms of clock time.
  static void At(App& app, Millis ms, std::function<void()> fn) {
    const std::string name = "test: at " + std::to_string(app.loop.Timers().size());
    app.loop.Add(name, static_cast<int>(ms), true, [&app, name, fn] {
      app.loop.Get(name).Disable();
      fn();
    });
  }
  // A key going down (or up) on the main window, as the window system reports it.
  static void PushKey(SDL_Scancode code, SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void PressAt(App& app, Millis ms, SDL_Scancode code, SDL_Keycode sym) {
    At(app, ms, [code, sym] {
      PushKey(code, sym, true);
      PushKey(code, sym, false);
    });
  }

  // Runs the whole front end; a key press of Esc arrives at exit_at ms of clock time.
  int Run(App& app, Millis exit_at = 10'000) {
    PressAt(app, exit_at, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    // Safety net: a hung start-up must fail the test, not hang it.
    app.loop.Add("test: give up", 600'000, true, [&app] { app.loop.Quit(); });
    return RunFrontEnd(app);
  }

  static size_t IndexOf(const App& app, const std::string& step) {
    auto it = std::find(app.life.Trace.begin(), app.life.Trace.end(), step);
    return it == app.life.Trace.end() ? std::string::npos : it - app.life.Trace.begin();
  }

  std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  FakeClock clock_;
};

}  // namespace tv::testing
