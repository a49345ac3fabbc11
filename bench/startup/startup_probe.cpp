// The start-up benchmark's helper (bench/startup/run drives it).
//
//   startup_probe catalogue FILE
//       writes a MAME-shaped masterlist.lst of 39,446 records (for machines without MAME)
//   startup_probe measure RUNS HEAP_PROBE_SO APPDIR PROGRAM [ARGS...]
//       starts PROGRAM RUNS times on the X display of $DISPLAY (restoring APPDIR/frontend.ini from
//       APPDIR/frontend.ini.bench before each run) and reports for each run: the time from the
//       start to the first window mapped on the screen, the time to the first screen grab that
//       is not all black (grabs every 20 ms with MIT-SHM; the X server must start with a black
//       root window, Xvfb -br), and 1.5 s after that picture: the peak resident memory (VmHWM),
//       the resident memory then, the bytes malloc holds then and at their peak (HEAP_PROBE_SO
//       preloaded). Then the median, min and max of each over the runs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---- the generated catalogue ----------------------------------------------------------------

int WriteCatalogue(const char* file) {
  static const char* makers[] = {"Capcom", "Konami", "Namco",   "Sega",   "Taito",  "Nintendo",
                                 "SNK",    "Atari",  "bootleg", "Midway", "Jaleco", "IGS"};
  static const char* words[] = {"Street", "Fighter", "Pac",   "Galaxy", "Dragon", "Star",
                                "Super",  "Power",   "Ninja", "Quest",  "Turbo",  "Legend"};
  static const char* controls[] = {"players 2 control joy8way buttons 2 coins 2",
                                   "players 1 control only_buttons buttons 7 coins 4 service yes",
                                   "players 0 buttons 0",
                                   "players 1 control mahjong control hanafuda buttons 30 coins 6",
                                   "players 2 control trackball buttons 2 coins 2",
                                   "players 2 control dial buttons 1 coins 2",
                                   "players 1 control lightgun buttons 2 coins 2",
                                   "players 1 control paddle control pedal buttons 1 coins 1"};
  static const char* status[] = {"Working Yes Correct Colors Yes Sound Yes Flip Screen Yes",
                                 "Working No Correct Colors Yes Sound Yes Flip Screen No",
                                 "Working Yes Correct Colors Yes Sound Imperfect Flip Screen Yes"};
  std::ofstream out(file, std::ios::binary);
  int parent = 0;
  unsigned seed = 1234;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  std::vector<std::string> lines;
  for (int i = 0; i < 39446; ++i) {
    if (i == 0 || next() % 3 == 0) parent = i;
    const std::string rom = "g" + std::to_string(i);
    std::string title = std::string(words[parent % 12]) + " " + words[(parent / 12) % 12] + " " +
                        std::to_string(parent);
    if (i != parent) title += " (set " + std::to_string(i - parent + 1) + ")";
    const int year = 1972 + parent % 45;
    std::ostringstream line;
    line << rom << "|" << title << "|" << year << "|" << makers[parent % 12] << "|"
         << "g" << parent << "|MAME|????/????|TLTC||" << status[i % 3]
         << "|screen raster orientation horizontal x 320 y 224 freq 60.000000|"
         << controls[parent % 8] << "|drivers/d" << parent % 900 << ".cpp|\r\n";
    lines.push_back(line.str());
  }
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(a.find('|')) < b.substr(b.find('|'));
  });
  for (const auto& l : lines) out << l;
  return out ? 0 : 1;
}

// ---- measuring ------------------------------------------------------------------------------

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// A "Key: value kB" line of a /proc file, in MB.
double ProcKb(const std::string& file, const char* key) {
  std::ifstream in(file);
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
      return std::atof(line.c_str() + n + 1) / 1024.0;
  }
  return -1;
}

struct Run {
  double window = -1, picture = -1;
  double peakRss = -1, rss = -1, anon = -1, heap = -1, peakHeap = -1;
};

class Grabber {
 public:
  bool Open() {
    d_ = XOpenDisplay(nullptr);
    if (!d_ || !XShmQueryExtension(d_)) return false;
    const int screen = DefaultScreen(d_);
    root_ = RootWindow(d_, screen);
    w_ = DisplayWidth(d_, screen);
    h_ = DisplayHeight(d_, screen);
    img_ = XShmCreateImage(d_, DefaultVisual(d_, screen), DefaultDepth(d_, screen), ZPixmap,
                           nullptr, &shm_, w_, h_);
    if (!img_) return false;
    shm_.shmid = shmget(IPC_PRIVATE, img_->bytes_per_line * img_->height, IPC_CREAT | 0600);
    shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    if (!XShmAttach(d_, &shm_)) return false;
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed when both sides detach
    XSelectInput(d_, root_, SubstructureNotifyMask);
    XSync(d_, False);
    return true;
  }
  // True when a window was mapped since the last call.
  bool Mapped() {
    bool mapped = false;
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == MapNotify) mapped = true;
    }
    return mapped;
  }
  // True when the screen holds any pixel that is not black.
  bool Drawn() {
    if (!XShmGetImage(d_, root_, img_, 0, 0, AllPlanes)) return false;
    const uint32_t mask =
        static_cast<uint32_t>(img_->red_mask | img_->green_mask | img_->blue_mask);
    for (int y = 0; y < h_; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(img_->data + y * img_->bytes_per_line);
      for (int x = 0; x < w_; ++x)
        if (row[x] & mask) return true;
    }
    return false;
  }
  int Width() const { return w_; }
  int Height() const { return h_; }

 private:
  Display* d_ = nullptr;
  Window root_ = 0;
  int w_ = 0, h_ = 0;
  XImage* img_ = nullptr;
  XShmSegmentInfo shm_{};
};

bool MeasureOnce(Grabber& g, const std::string& heapSo, const fs::path& app, char** program,
                 Run& run) {
  std::error_code ec;
  fs::copy_file(app / "frontend.ini.bench", app / "frontend.ini",
                fs::copy_options::overwrite_existing, ec);
  const std::string heapFile =
      (fs::temp_directory_path() / ("tv-heap-" + std::to_string(getpid()))).string();
  fs::remove(heapFile, ec);
  g.Mapped();  // events of earlier runs
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("LD_PRELOAD", heapSo.c_str(), 1);
    setenv("TV_HEAP_PROBE", heapFile.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(program[0], program);
    _exit(127);
  }
  if (pid < 0) return false;
  const std::string proc = "/proc/" + std::to_string(pid) + "/";
  auto tick = start;
  Clock::time_point pictureAt{};
  bool ok = true;
  for (;;) {
    tick += std::chrono::milliseconds(20);
    std::this_thread::sleep_until(tick);
    const auto now = Clock::now();
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "the program ended before its first picture (status %d)\n", status);
      return false;
    }
    if (run.window < 0 && g.Mapped()) run.window = Ms(start, now);
    if (run.window >= 0 && run.picture < 0 && g.Drawn()) {
      run.picture = Ms(start, Clock::now());
      pictureAt = Clock::now();
    }
    if (run.picture >= 0 && Ms(pictureAt, now) >= 1500) break;
    if (Ms(start, now) > 30000) {
      std::fprintf(stderr, "no picture within 30 s\n");
      ok = false;
      break;
    }
  }
  run.peakRss = ProcKb(proc + "status", "VmHWM");
  run.rss = ProcKb(proc + "status", "VmRSS");
  run.anon = ProcKb(proc + "smaps_rollup", "Anonymous");
  {
    std::ifstream in(heapFile);
    double now = -1, peak = -1;
    if (in >> now >> peak) {
      run.heap = now / 1048576.0;
      run.peakHeap = peak / 1048576.0;
    }
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 250; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (i == 249) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  fs::remove(heapFile, ec);
  return ok;
}

struct Stat {
  double median, min, max;
};
Stat Summary(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {-1, -1, -1};
  const size_t n = v.size();
  return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

int Measure(int runs, const std::string& heapSo, const fs::path& app, char** program) {
  Grabber g;
  if (!g.Open()) {
    std::fprintf(stderr, "no X display with MIT-SHM\n");
    return 1;
  }
  std::printf(
      "screen %dx%d; per run: window, first picture (ms from the start); peak RSS, RSS, "
      "of it anonymous, heap in use, peak heap (MB), 1.5 s after the picture\n",
      g.Width(), g.Height());
  std::vector<Run> all;
  for (int r = 0; r < runs; ++r) {
    Run run;
    if (!MeasureOnce(g, heapSo, app, program, run)) return 1;
    std::printf(
        "run %2d: window %6.0f  picture %6.0f   peak RSS %6.1f  RSS %6.1f  anon %6.1f  "
        "heap %6.1f  peak heap %6.1f\n",
        r + 1, run.window, run.picture, run.peakRss, run.rss, run.anon, run.heap, run.peakHeap);
    std::fflush(stdout);
    all.push_back(run);
  }
  auto figure = [&](const char* name, double Run::*field, const char* unit) {
    std::vector<double> v;
    for (const Run& r : all) v.push_back(r.*field);
    const Stat s = Summary(v);
    std::printf("%-36s median %7.1f %s  (min %.1f, max %.1f)\n", name, s.median, unit, s.min,
                s.max);
  };
  std::printf("--- median of %d runs\n", runs);
  figure("start -> window on the screen", &Run::window, "ms");
  figure("start -> first picture on the screen", &Run::picture, "ms");
  figure("peak resident memory (VmHWM)", &Run::peakRss, "MB");
  figure("resident memory after start", &Run::rss, "MB");
  figure("  of it anonymous", &Run::anon, "MB");
  figure("heap in use after start (malloc)", &Run::heap, "MB");
  figure("heap in use at its peak", &Run::peakHeap, "MB");
  std::vector<double> rest;
  for (const Run& r : all) rest.push_back(r.rss - r.heap);
  const Stat s = Summary(rest);
  std::printf("%-36s median %7.1f MB  (min %.1f, max %.1f)\n", "resident after start but the heap",
              s.median, s.min, s.max);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "catalogue" && argc == 3) return WriteCatalogue(argv[2]);
  if (mode == "measure" && argc >= 6)
    return Measure(std::atoi(argv[2]), argv[3], argv[4], argv + 5);
  std::fprintf(stderr,
               "usage: startup_probe catalogue FILE\n"
               "       startup_probe measure RUNS HEAP_PROBE_SO APPDIR PROGRAM [ARGS...]\n");
  return 2;
}
