// Joystick benchmarks, with an SDL virtual joystick standing in for the stick.
//
// bench_input latency [PRESSES]: a second thread presses and releases the stick's button 0 at
// random moments (5..15 ms apart) while the event loop waits as the front end's does; each
// press is timed from the button's change to the return of the main window's key-down handler
// for its binding (List Down). Prints the median, 90th percentile and worst.
//
// bench_input idle APPDIR SECONDS [joystick]: runs the whole front end on APPDIR (needs a display:
// run it under xvfb-run), with a virtual stick attached and JoystickId 1 when "joystick" is
// given, and prints the CPU time of the process over SECONDS after a 4 s settling time, then
// closes the window.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/input/devices.h"
#include "frontend/root/app_root.h"
#include "frontend/root/wiring.h"
#include "platform/sdl_events.h"
#include "shared/paths.h"

using namespace tv;
using Steady = std::chrono::steady_clock;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int Latency(int presses) {
  const auto dir = std::filesystem::temp_directory_path() / "tv_input_bench";
  std::filesystem::create_directories(dir);
  SetAppPath(dir.string());
  if (!Joystick::InitSubsystem()) return 1;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 12, 1);
  App app;
  auto input = InstallInput(app);
  app.bindings.JoystickId = 1;
  app.bindings.JoyButton[0] = 40;
  app.life.StartupDone = true;
  std::atomic<int64_t> stamp{0};
  std::vector<double> micros;
  KeySink keys{[&](int code) {
                 app.hooks.KeyDown(code, 0);
                 if (code != 40 || stamp.load() == 0) return;
                 const int64_t now = Steady::now().time_since_epoch().count();
                 micros.push_back((now - stamp.exchange(0)) / 1000.0);
               },
               [&](int code) { app.hooks.KeyUp(code, 0); }};
  InputDevices devices(app, keys, [](std::string_view) {});
  SdlEventSource source([&](const SDL_Event& e) { devices.HandleEvent(e); });
  app.loop.SetEventSource(&source);
  devices.Load();
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  std::atomic<bool> done{false};
  std::thread presser([&] {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(5000, 15000);
    for (int i = 0; i < presses * 2; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
      if (i % 2 == 0) stamp = Steady::now().time_since_epoch().count();
      SDL_JoystickSetVirtualButton(stick, 0, i % 2 == 0 ? 1 : 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done = true;
  });
  while (!done) app.loop.Step(20);
  presser.join();
  app.loop.SetEventSource(nullptr);
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return 1;
  std::printf(
      "joystick button -> key-down handled: %zu presses, median %.3f ms, p90 %.3f ms, "
      "worst %.3f ms\n",
      micros.size(), micros[micros.size() / 2] / 1000, micros[micros.size() * 9 / 10] / 1000,
      micros.back() / 1000);
  return 0;
}

int Idle(const char* appdir, int seconds, bool joystick) {
  const char* args[] = {"bench_input", "--appdir", appdir};
  InitAppFolder(3, const_cast<char**>(args));
  if (joystick) {
    Joystick::InitSubsystem();
    SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 12, 1);
  }
  std::thread meter([seconds, joystick] {
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const double c0 = CpuSeconds();
    const auto t0 = Steady::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = CpuSeconds() - c0;
    const double wall = std::chrono::duration<double>(Steady::now() - t0).count();
    std::printf("idle CPU %s: %.2f %% of one core over %.0f s\n",
                joystick ? "with a joystick attached" : "without a joystick", cpu / wall * 100,
                wall);
    std::fflush(stdout);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  App app;
  const int status = RunFrontEnd(app);
  meter.join();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "latency") == 0)
    return Latency(argc >= 3 ? std::atoi(argv[2]) : 200);
  if (argc >= 4 && std::strcmp(argv[1], "idle") == 0)
    return Idle(argv[2], std::atoi(argv[3]), argc >= 5 && std::strcmp(argv[4], "joystick") == 0);
  std::fprintf(stderr, "usage: bench_input latency [PRESSES] | idle APPDIR SECONDS [joystick]\n");
  return 2;
}
