// A front end without a window: an App on a fake clock with one or more lists, a list window of
// a few slots and the input controller installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/core/path_captions.h"
#include "frontend/root/wiring.h"
#include "platform/clock.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv::testing {

namespace fs = std::filesystem;

inline GameRecord Game(const std::string& rom, const std::string& description,
                       const std::string& parent = "", const std::string& emulator = "MAME") {
  GameRecord r;
  r[kRom] = rom;
  r[kDescription] = description;
  r[kCloneOf] = parent.empty() ? rom : parent;
  r[kEmulator] = emulator;
  return r;
}

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          (std::string("tv_nav_") + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetAppPath(dir.string());
    app.settings.listScrollRate = 65;
    app.lists.N = 100000;
    app.lists.Dimension(0);
    SetSlots(11);
    // The bindings of a fresh installation (no frontend.ini).
    getKeys(app.bindings, BindingFiles{dir / "frontend.ini", dir / "none.ini"});
    input = InstallInput(app);
    for (const char* t : {"timUp", "timdown"}) app.loop.Get(t).SetInterval(65);
    for (const char* t : {"timleft", "timright", "timNp", "timPp"}) app.loop.Get(t).SetInterval(45);
    app.loop.Get("timtorefresh").SetInterval(100);
  }
  void TearDown() override {
    SetAppPath("");
    fs::remove_all(dir);
  }

  // The list window: n slots of 300 units each, one column.
  void SetSlots(int n) {
    ListView& list = app.model.list;
    list.slots.assign(static_cast<size_t>(n), ListSlot{});
    for (int i = 0; i < n; ++i) {
      list.slots[i].label.rect = Rect{0, 300 * i, 3000, 300};
      list.slots[i].box = list.slots[i].label.rect;
    }
    list.centreSlot = n / 2;
  }

  // Directory d holds these games; it becomes the current list.
  void SetList(const std::vector<GameRecord>& games, int d = 0, const std::string& caption = "") {
    app.lists.EnsureDir(d);
    auto& entries = app.lists.dirs[static_cast<size_t>(d)];
    entries.clear();
    for (const auto& g : games) entries.push_back(g);
    app.lists.DirCaption[static_cast<size_t>(d)] = caption;
    app.lists.LastDir = static_cast<int16_t>(std::max<int>(app.lists.LastDir, d));
    app.lists.CurrentDir = static_cast<int16_t>(d);
    FillVisibleList(app);
    app.hooks.RefreshList();
  }

  // Games named by their descriptions.
  void SetNames(const std::vector<std::string>& names, int d = 0) {
    std::vector<GameRecord> games;
    for (const auto& n : names) games.push_back(Game(LowerAscii(n), n));
    SetList(games, d);
  }

  std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Game " + std::to_string(i));
    return names;
  }

  void Down(int code) { app.hooks.KeyDown(code, 0); }
  void Up(int code) { app.hooks.KeyUp(code, 0); }
  // A key held for ms (the keyboard's own repeats every 30 ms), then released.
  void Hold(int code, int ms) {
    Down(code);
    for (int t = 0; t < ms; t += 30) {
      app.loop.RunFor(std::min(30, ms - t));
      if (t + 30 < ms) Down(code);
    }
    Up(code);
  }
  void Tap(int code) { Hold(code, 1); }

  std::string Caption(int slot) {
    return app.model.list.slots[static_cast<size_t>(slot)].label.caption;
  }

  fs::path dir;
  FakeClock clock;
  App app{clock};
  std::shared_ptr<InputController> input;
};

}  // namespace tv::testing
