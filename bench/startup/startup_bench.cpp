// Start-up and frame cost of the front end, in process, on the offscreen video driver (Mesa
// llvmpipe when there is no GPU).
//
//   bench_startup startup [runs]  time from the start of the front end to its first presented
//                                 frame of the list, with a 45,000-entry current list and 20
//                                 cached lists; prints median, min and max
//   bench_startup frame [frames]  CPU time of one frame of the demo skin at 1280 x 720 (every
//                                 frame forced, so this is the cost of a moving screen)
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/app_root.h"
#include "platform/window.h"
#include "shared/ini.h"
#include "shared/paths.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

constexpr int kEntries = 45000;
constexpr int kLists = 20;

std::string Record(int i) {
  const std::string rom = "game" + std::to_string(i);
  return rom + "|Game number " + std::to_string(i) + " (Maker " + std::to_string(i % 97) + ")|19" +
         std::to_string(80 + i % 20) + "|Maker " + std::to_string(i % 97) + "|" + rom +
         "|MAME|Category " + std::to_string(i % (kLists - 1)) +
         "|0.100|0|Working Yes Correct Colors Yes Sound Yes Flip Screen No|Raster Horizontal|1P "
         "joy|driver.cpp||\r\n";
}

// The demo folder with a 45,000-game catalogue, list 0 holding all of it and lists 1..19 one
// category each.
fs::path MakeBigApp() {
  fs::path dir = fs::temp_directory_path() / ("tv-bench-startup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(TV_SOURCE_DIR) / "demo", dir, fs::copy_options::recursive);
  fs::remove_all(dir / "lists");
  fs::create_directories(dir / "lists");
  std::ofstream master(dir / "masterlist.lst", std::ios::binary);
  std::vector<std::ofstream> lists;
  for (int d = 0; d < kLists; ++d)
    lists.emplace_back(dir / "lists" / (std::to_string(d) + ".lst"), std::ios::binary);
  for (int i = 0; i < kEntries; ++i) {
    const std::string r = Record(i);
    master << r;
    lists[0] << r;
    lists[1 + i % (kLists - 1)] << r;
  }
  std::ofstream dirs(dir / "dirs.ini", std::ios::binary);
  dirs << "[Dirs]\r\nroms=\\roms\\\r\n[startvd]\r\n";
  for (int d = 0; d < kLists; ++d)
    dirs << "[path]\r\nlogo=torvalle.png\r\ncaption=List " << d
         << "\r\nclones=1\r\nsearch:5=MAME\r\n"
         << "filters:\r\n";
  dirs << "[/startvd]\r\n";
  IniWrite(dir / "frontend.ini", "BookKeeping", "FavoriteDir", "-1");
  IniWrite(dir / "frontend.ini", "BookKeeping", "tempLi", "22000");
  return dir;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int Startup(int runs) {
  const fs::path dir = MakeBigApp();
  SetAppPath(dir.string());
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    App app;
    double took = -1;
    // As soon as the loop runs (the main window has made its renderer and installed its hooks):
    // wrap the renderer's presentation to stop at the first frame.
    app.loop.Add("bench: first frame", 1, true, [&] {
      app.loop.Get("bench: first frame").Disable();
      auto present = app.renderer->Present;
      app.renderer->Present = [&app, present, &took, start] {
        present();
        glFinish();
        if (took < 0)
          took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        app.loop.Quit();
      };
    });
    RunFrontEnd(app);
    if (std::getenv("TV_BENCH_STEPS") && !app.life.TraceMs.empty()) {
      const double t0 = std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
      std::printf("  %-20s %7.1f ms\n", "(video, window)", app.life.TraceMs[0] - t0);
      const size_t last = std::find(app.life.Trace.begin(), app.life.Trace.end(), "RunRenderer") -
                          app.life.Trace.begin();
      if (last < app.life.TraceMs.size())
        std::printf("  %-20s %7.1f ms\n", "(renderer, frame)", t0 + took - app.life.TraceMs[last]);
    }
    if (std::getenv("TV_BENCH_STEPS"))
      for (size_t i = 1; i < app.life.Trace.size(); ++i)
        std::printf("  %-20s %7.1f ms\n", app.life.Trace[i].c_str(),
                    app.life.TraceMs[i] - app.life.TraceMs[i - 1]);
    if (took < 0) {
      std::fprintf(stderr, "run %d: no frame was presented\n", r);
      return 1;
    }
    if (app.lists.Count(0) != kEntries) {
      std::fprintf(stderr, "run %d: list 0 has %lld entries\n", r,
                   static_cast<long long>(app.lists.Count(0)));
      return 1;
    }
    ms.push_back(took);
  }
  fs::remove_all(dir);
  std::printf(
      "start to first frame, %d entries, %d cached lists, %d runs: median %.1f ms, min %.1f, max "
      "%.1f\n",
      kEntries, kLists, runs, Median(ms), *std::min_element(ms.begin(), ms.end()),
      *std::max_element(ms.begin(), ms.end()));
  return 0;
}

double CpuMs() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int Frame(int frames) {
  fs::path dir = fs::temp_directory_path() / ("tv-bench-frame-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(TV_SOURCE_DIR) / "demo", dir, fs::copy_options::recursive);
  SetAppPath(dir.string());
  IniWrite(dir / "frontend.ini", "Zarvane", "xres", "1280");
  IniWrite(dir / "frontend.ini", "Zarvane", "yres", "720");
  // Build the demo's screen through the real start-up, then draw frames directly.
  App app;
  double cpu = 0, wall = 0;
  app.hooks.InitPCapts = [&] {
    Renderer& r = *app.renderer;
    Window& w = *app.window;
    r.Create(w.Width(), w.Height());
    app.model.status.caption.clear();
    r.RenderFrame(true);
    glFinish();
    const double c0 = CpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      r.RenderFrame(true);
      glFinish();
    }
    cpu = (CpuMs() - c0) / frames;
    wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames;
    std::printf("frame of the demo skin at %dx%d: %.2f ms CPU, %.2f ms wall (%d frames)\n",
                w.Width(), w.Height(), cpu, wall, frames);
    app.loop.Quit();
  };
  RunFrontEnd(app);
  fs::remove_all(dir);
  return cpu > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string mode = argc > 1 ? argv[1] : "startup";
  const int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "frame") return Frame(n > 0 ? n : 200);
  return Startup(n > 0 ? n : 15);
}
