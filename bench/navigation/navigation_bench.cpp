// List navigation at cabinet scale.
//
// BM_CabRefresh: the artwork refresh of one selection change, all seven artwork elements
// visible, all-folders mode over three artwork folders whose snapshot folders hold 40,000 files
// each (2,000 in every other kind folder); the selected games' pictures lie in the last folder,
// so every element misses in the first two. Pictures are 100 KB files.
// BM_HoldDown45000: Down held through a 45,000-entry list at listScrollRate 16 with FPS 60 on the
// event loop (fake clock): the work of every frame interval (timer ticks plus the frame's
// artwork refresh) is timed; an interval whose work exceeds the frame time is a missed frame.
// The delay from the tick that moves the selection to the end of the frame that shows it is
// the fake-clock wait plus the real time of the work in between.
// The folders are made once under $TMPDIR/tv_nav_bench and kept for later runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/core/path_captions.h"
#include "frontend/core/artwork.h"
#include "frontend/root/wiring.h"
#include "platform/clock.h"
#include "shared/paths.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

constexpr int kSnapFiles = 40000;
constexpr int kOtherFiles = 2000;
constexpr int kGames = 45000;
const char* kKinds[] = {"snap", "titles", "marquees", "flyers", "cabinets", "alt1", "alt2"};

fs::path Root() {
  return fs::temp_directory_path() / "tv_nav_bench";
}

void WritePicture(const fs::path& p) {
  std::string b = {char(137), 'P', 'N', 'G',       13,  10,  26, 10, 0, 0,
                   0,         13,  'I', 'H',       'D', 'R', 0,  0,  2, char(128),
                   0,         0,   1,   char(224), 8,   6,   0,  0,  0};
  b.resize(100 * 1024, 'x');
  std::ofstream(p, std::ios::binary) << b;
}

// Three artwork folders; games g0..g(kGames-1); folder 2 holds every picture of games g0..g1999,
// folders 0 and 1 hold other names only.
void MakeFolders() {
  const fs::path done = Root() / "ready";
  if (fs::exists(done)) return;
  fs::remove_all(Root());
  for (int f = 0; f < 3; ++f) {
    for (const char* kind : kKinds) {
      const fs::path d = Root() / ("art" + std::to_string(f)) / kind;
      fs::create_directories(d);
      const int n = std::string(kind) == "snap" ? kSnapFiles : kOtherFiles;
      for (int i = 0; i < n; ++i) {
        if (f == 2 && i < kOtherFiles)
          WritePicture(d / ("G" + std::to_string(i) + ".png"));
        else
          std::ofstream(d / ("other" + std::to_string(f) + "_" + std::to_string(i) + ".png"));
      }
    }
  }
  std::ofstream(done) << "1";
}

struct Fixture {
  FakeClock clock;
  App app{clock};
  std::shared_ptr<InputController> input;

  explicit Fixture(int games) {
    MakeFolders();
    SetAppPath(Root().string());
    Settings& s = app.settings;
    for (int f = 0; f < 3; ++f)
      s.ArtworkDirs.push_back((Root() / ("art" + std::to_string(f))).string() + "\\");
    s.PrimaryArtworkDir = "na\\";
    s.AltElement1 = "alt1\\";
    s.AltElement2 = "alt2\\";
    s.ToggleSnap = false;
    s.UseModels = false;
    for (ElementId id :
         {ElementId::SnapShot, ElementId::TitleSnapShot, ElementId::Marquee, ElementId::Flyer,
          ElementId::Cabinet, ElementId::AltElement1, ElementId::AltElement2}) {
      app.model.element(id).visible = true;
      app.model.element(id).box = Rect{0, 0, 3000, 2000};
    }
    app.model.list.slots.assign(11, ListSlot{});
    app.model.list.centreSlot = 5;
    app.lists.N = games + 1;
    app.lists.Dimension(0);
    for (int i = 0; i < games; ++i) {
      GameRecord r;
      r[kRom] = "g" + std::to_string(i % kOtherFiles);
      r[kDescription] = "Game " + std::to_string(i);
      r[kCloneOf] = r[kRom];
      r[kEmulator] = "Other";
      app.lists.dirs[0].push_back(r);
    }
    FillVisibleList(app);
    getKeys(app.bindings, BindingFiles{Root() / "frontend.ini", Root() / "none.ini"});
    input = InstallInput(app);
  }
};

void BM_CabRefresh(benchmark::State& state) {
  Fixture fx(kOtherFiles);
  fx.app.hooks.CabRefresh();  // listings read once
  int i = 0;
  for (auto _ : state) {
    fx.app.ListIndex = i++ % kOtherFiles;
    fx.app.hooks.CabRefresh();
  }
  if (fx.app.model.element(ElementId::SnapShot).picture.empty()) state.SkipWithError("no picture");
}
BENCHMARK(BM_CabRefresh)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FirstListing(benchmark::State& state) {
  for (auto _ : state) {
    ArtworkIndex index;
    index.BeginPass();
    benchmark::DoNotOptimize(index.Find((Root() / "art0" / "snap").string(), "G1.png"));
  }
}
BENCHMARK(BM_FirstListing)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HoldDown45000(benchmark::State& state) {
  for (auto _ : state) {
    Fixture fx(kGames);
    App& app = fx.app;
    app.loop.Get("timdown").SetInterval(16);
    app.loop.Get("timtorefresh").SetInterval(100);
    const int frameMs = 1000 / 60 + ((1000 % 60) * 2 >= 60 ? 1 : 0);  // 17
    using Clock = std::chrono::steady_clock;
    std::vector<double> work;
    Clock::time_point intervalStart = Clock::now();
    // The first move since the last frame (fake clock, real clock; -1: none). The fake clock
    // stands still while work runs, so the delay from a move to the frame that shows it is the
    // fake-clock wait between them plus the real time of the work done in between (the move's
    // own tick, other ticks, the artwork refresh of the frame).
    int64_t firstMoveAt = -1;
    Clock::time_point firstMoveReal;
    std::vector<double> showDelays;
    app.loop.Add("frame", frameMs, true, [&] {
      if (app.model.artworkStale) app.hooks.CabRefresh();
      const auto now = Clock::now();
      work.push_back(std::chrono::duration<double, std::milli>(now - intervalStart).count());
      if (firstMoveAt >= 0)
        showDelays.push_back(
            static_cast<double>(app.loop.Now() - firstMoveAt) +
            std::chrono::duration<double, std::milli>(now - firstMoveReal).count());
      firstMoveAt = -1;
      intervalStart = Clock::now();
    });
    app.loop.Get("timdown").OnTick = [&, tick = app.loop.Get("timdown").OnTick] {
      const auto before = Clock::now();
      tick();
      if (firstMoveAt < 0) {
        firstMoveAt = app.loop.Now();
        firstMoveReal = before;
      }
    };
    app.hooks.KeyDown(40, 0);
    // Every step is 16 ms: the end is reached in 45,000 x 16 ms of clock time (a stuck list
    // ends the run rather than spinning).
    for (int s = 0; s < kGames / 50 && app.ListIndex < kGames - 1; ++s) app.loop.RunFor(1000);
    app.hooks.KeyUp(40, 0);
    std::sort(work.begin(), work.end());
    const double budget = 1000.0 / 60;
    state.counters["frames"] = static_cast<double>(work.size());
    state.counters["missed"] = static_cast<double>(
        std::count_if(work.begin(), work.end(), [&](double w) { return w > budget; }));
    state.counters["median_ms"] = work[work.size() / 2];
    state.counters["p99_ms"] = work[work.size() * 99 / 100];
    state.counters["max_ms"] = work.back();
    std::sort(showDelays.begin(), showDelays.end());
    if (!showDelays.empty()) {
      state.counters["move_to_frame_median_ms"] = showDelays[showDelays.size() / 2];
      state.counters["move_to_frame_max_ms"] = showDelays.back();
    }
    state.counters["last_index"] = app.ListIndex;
  }
}
BENCHMARK(BM_HoldDown45000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
