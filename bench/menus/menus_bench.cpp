// The running front end on a copy of the demo folder (offscreen GL, real clock): how long after a
// key goes down the opened menu is on a drawn frame, and how long a per-list skin switch takes
// from the key release to the first frame drawn with the new skin.
//
// Usage: bench_menus [ROUNDS]   (SDL_VIDEODRIVER=offscreen is set unless given)
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/app_root.h"
#include "shared/paths.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Key(SDL_Scancode code, SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = fs::temp_directory_path() / ("tv-menus-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(TV_SOURCE_DIR) / "demo", dir, fs::copy_options::recursive);
  SetAppPath(dir.string());

  App app;
  AppRoot root(app);
  std::vector<double> menuMs, skinMs;
  // One step at a time: press, then watch the frames until what the press asked for was drawn.
  enum class Phase { kWait, kMenu, kMenuClose, kSkin } phase = Phase::kWait;
  double t0 = 0;
  long framesAt = 0;
  int round = 0;
  bool right = true;
  std::string skinBefore;
  Timer& probe = app.loop.Add("bench: probe", 1, false);
  probe.OnTick = [&] {
    Renderer* r = app.renderer;
    if (!r || !app.life.StartupDone) return;
    const long frames = r->FramesDrawn();
    switch (phase) {
      case Phase::kWait:
        if (round >= rounds) {
          app.loop.Quit();
          return;
        }
        // No per-list check starts while the last switch's timuntildone runs.
        if (app.loop.Get("timuntildone").Enabled()) return;
        if (round % 2 == 0) {
          phase = Phase::kMenu;
          framesAt = frames;
          t0 = NowMs();
          Key(SDL_SCANCODE_TAB, SDLK_TAB, true);
          Key(SDL_SCANCODE_TAB, SDLK_TAB, false);
        } else {
          phase = Phase::kSkin;
          skinBefore = app.model.skinFolder.string();
          const SDL_Scancode code = right ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
          const SDL_Keycode sym = right ? SDLK_RIGHT : SDLK_LEFT;
          right = !right;
          Key(code, sym, true);
          Key(code, sym, false);
          t0 = NowMs();  // the release is queued right behind the press
          framesAt = frames;
        }
        return;
      case Phase::kMenu:
        if (frames > framesAt && !root.forms().stack.MainHasFocus()) {
          menuMs.push_back(NowMs() - t0);
          phase = Phase::kMenuClose;
          Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
          Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
        }
        return;
      case Phase::kMenuClose:
        if (root.forms().stack.MainHasFocus()) {
          phase = Phase::kWait;
          ++round;
        }
        return;
      case Phase::kSkin:
        if (frames > framesAt && app.model.skinFolder.string() != skinBefore &&
            !app.render.BlankFrames) {
          skinMs.push_back(NowMs() - t0);
          phase = Phase::kWait;
          ++round;
        }
        return;
    }
  };
  app.loop.Add("bench: begin", 3000, true, [&] {
    app.loop.Get("bench: begin").Disable();
    probe.Enable();
  });
  app.loop.Add("bench: give up", 600000, true, [&] { app.loop.Quit(); });
  root.Run();
  std::printf("frame interval: %d ms (FPS %d)\n", 1000 / std::max<int>(1, app.settings.FPS),
              app.settings.FPS);
  std::printf("Tab key-down -> first frame with frmMenu: median %.1f ms, worst %.1f ms (%zu)\n",
              Median(menuMs), menuMs.empty() ? 0 : *std::max_element(menuMs.begin(), menuMs.end()),
              menuMs.size());
  std::printf(
      "per-list skin switch, key release -> first frame of the new skin: median %.1f ms, "
      "worst %.1f ms (%zu)\n",
      Median(skinMs), skinMs.empty() ? 0 : *std::max_element(skinMs.begin(), skinMs.end()),
      skinMs.size());
  fs::remove_all(dir);
  return 0;
}
