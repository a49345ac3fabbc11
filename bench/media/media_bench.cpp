// Media figures: a 640 x 480, 30 fps H.264 preview decoded, uploaded and drawn (CPU share of one
// core, lateness of the pictures), the time from the end of VideoDelay to the first picture, and
// the time from PlayPop to the first sample of the sound.
//
// Runs without a sound card or display (SDL dummy audio, offscreen GL) unless the environment
// says otherwise. The clips are made with ffmpeg in a temporary folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "frontend/media/media_control.h"
#include "frontend/media/video_quad.h"
#include "platform/window.h"

#include <epoxy/gl.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& Folder() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tv-media-bench-" + std::to_string(getpid()));
    fs::create_directories(d / "skin");
    auto make = [&](const std::string& args, const fs::path& out) {
      std::string cmd =
          "ffmpeg -nostdin -hide_banner -loglevel error -y " + args + " '" + out.string() + "'";
      if (std::system(cmd.c_str()) != 0) std::abort();
    };
    make(
        "-f lavfi -i testsrc2=size=640x480:rate=30:d=10 -f lavfi -i sine=f=440:d=10 "
        "-c:v libx264 -preset medium -crf 23 -pix_fmt yuv420p -c:a mp2 -b:a 128k -f avi",
        d / "preview.avi");
    make("-f lavfi -i sine=f=880:d=0.3 -c:a libmp3lame -b:a 128k -f mp3", d / "skin" / "pop.mp3");
    return d;
  }();
  return dir;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Gl {
  Gl() {
    tv::WindowOptions o;
    o.hidden = true;
    o.preview = true;
    o.width = 800;
    o.height = 600;
    ok = window.Open(o) && canvas.Init();
  }
  tv::Window window;
  tv::GlCanvas canvas;
  bool ok = false;
};

Gl& SharedGl() {
  static Gl gl;
  return gl;
}

// Plays the whole 10 s preview as the render loop would: wake every 5 ms, upload a due picture,
// draw it into the snapshot rectangle.
void BM_PreviewPlayback(benchmark::State& state) {
  Gl& gl = SharedGl();
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  tv::Settings settings;
  tv::MediaEngine engine(settings);
  tv::VideoQuad quad;
  const std::string file = (Folder() / "preview.avi").string();
  for (auto _ : state) {
    double max_late = 0, frames = 0;
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    engine.LoadMovie(file, tv::VideoOwner::kMain);
    while (!engine.Finished(tv::MediaChannel::kVideo)) {
      if (quad.Update(engine)) {
        frames += 1;
        gl.canvas.Begin(800, 600);
        quad.Draw(gl.canvas, {100, 100, 320, 240});
        glFinish();
        // How long after its time the picture was on screen.
        double pos = 0;
        engine.Position(tv::MediaChannel::kVideo, pos);
        max_late = std::max(max_late, pos - quad.PicturePts());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["frames_shown"] = frames;
    state.counters["max_late_ms"] = max_late * 1000;
    engine.StopMovie();
  }
}

BENCHMARK(BM_PreviewPlayback)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// timCheckForVid has fired (VideoDelay is over): find the file, load it, and wait for the first
// picture to be uploaded and drawn.
void BM_VideoDelayToFirstPicture(benchmark::State& state) {
  Gl& gl = SharedGl();
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  tv::Settings settings;
  tv::MediaEngine engine(settings);
  tv::VideoQuad quad;
  const std::string file = (Folder() / "preview.avi").string();
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.LoadMovie(file, tv::VideoOwner::kMain);
    while (!quad.Update(engine)) std::this_thread::sleep_for(std::chrono::microseconds(500));
    gl.canvas.Begin(800, 600);
    quad.Draw(gl.canvas, {100, 100, 320, 240});
    glFinish();
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    worst = std::max(worst, took);
    state.SetIterationTime(took);
    state.PauseTiming();
    engine.StopMovie();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_VideoDelayToFirstPicture)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// PlayPop from the key-down to the first sample pulled by the audio output. arg 0: a fresh pop
// (loaded from the file); arg 1: the same pop again (rewound).
void BM_PlayPopToSound(benchmark::State& state) {
  tv::Settings settings;
  settings.ThemesDir = Folder().string();
  settings.CurrentSkin = "\\skin\\";
  tv::SteadyClock clock;
  tv::EventLoop loop(clock);
  tv::MediaEngine engine(settings);
  tv::MediaControl control(settings, engine, loop);
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) == 0) {
      engine.LoadMP3(tv::MediaChannel::kSound, "");  // an empty sound channel
      engine.CurrentSound.clear();
    } else {
      if (engine.CurrentSound.empty()) control.PlayPop();
      // let it play a little so the rewind is a real one
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    state.ResumeTiming();
    const auto t0 = Clock::now();
    control.PlayPop();
    double pos = 0;
    while (!engine.Position(tv::MediaChannel::kSound, pos) || pos <= 0)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    worst = std::max(worst, took);
    state.SetIterationTime(took);
  }
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlayPopToSound)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
