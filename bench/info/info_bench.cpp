// The information screen's data files at today's sizes: a 40 MB history.dat and a 40 MB
// history.xml (made once under $TMPDIR/tv_info_bench), 45,000 entries listing 90,000 games.
// Prints, for each: the first look-up (index built from the file, warm page cache) over several
// fresh runs, later look-ups of random games, and the memory the index keeps.
//
// "bench_info dual" measures the second display's refresh instead: a key release's refresh of the
// information window (history mode, index built) until its frame is presented, offscreen GL.
//
// Usage: bench_info [ROUNDS] | bench_info dual
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/info/data_files.h"
#include "frontend/info/dual_window.h"
#include "frontend/info/info_form.h"
#include "frontend/info/info_modes.h"
#include "platform/window.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// kTarget is 40 MiB (41,943,040 bytes). Spread over 45,000 entries that gives 932 bytes of text
// per entry.
constexpr int kEntries = 45000;
constexpr size_t kTarget = 40u << 20;

// Every entry names both Game(i) and Clone(i), which makes 90,000 game names in all.
std::string Game(int i) {
  return "g" + std::to_string(i);
}
std::string Clone(int i) {
  return "g" + std::to_string(i) + "c";
}

// Adds words until at least the requested size is reached, so the text can run over by one word
// and its separator. About one separator in 12 is a CRLF.
std::string Paragraph(std::mt19937& rng, size_t bytes) {
  static const char* words[] = {"the",   "arcade", "game",  "was",   "released", "by",
                                "Namco", "in",     "Japan", "board", "sound",    "player",
                                "score", "stage",  "enemy", "bonus", "points",   "ship"};
  std::string out;
  while (out.size() < bytes) {
    out += words[rng() % std::size(words)];
    out += (rng() % 12 == 0) ? "\r\n" : " ";
  }
  return out;
}

// An existing file of at least kTarget bytes is reused. The entry headers push a fresh file past
// the target, so the next run skips rewriting it.
fs::path MakeDat(const fs::path& dir) {
  fs::path file = dir / "history.dat";
  if (fs::exists(file) && fs::file_size(file) >= kTarget) return file;
  std::mt19937 rng(7);
  std::ofstream out(file, std::ios::binary);
  const size_t per = kTarget / kEntries;
  for (int i = 0; i < kEntries; ++i) {
    out << "$info=" << Game(i) << "," << Clone(i) << ",\r\n$bio\r\n\r\n"
        << Paragraph(rng, per) << "\r\n\r\n$end\r\n\r\n";
  }
  return file;
}

// The XML is built the same way with the same seed. Each text ends with an escaped ampersand.
fs::path MakeXml(const fs::path& dir) {
  fs::path file = dir / "history.xml";
  if (fs::exists(file) && fs::file_size(file) >= kTarget) return file;
  std::mt19937 rng(7);
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<history version=\"2.60\">\n";
  const size_t per = kTarget / kEntries;
  for (int i = 0; i < kEntries; ++i) {
    out << "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"" << Game(i)
        << "\" />\n\t\t\t<system name=\"" << Clone(i) << "\" />\n\t\t</systems>\n\t\t<text>"
        << Paragraph(rng, per) << " &amp; more</text>\n\t</entry>\n";
  }
  out << "</history>\n";
  return file;
}

// Returns the user plus system CPU time of this process, in milliseconds.
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// ru_maxrss is the peak for the whole process and never goes down, so a later reading can only be
// equal or higher.
long MaxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Each round uses a fresh InfoDataFiles, so the first look-up of g22500 has to build the index.
// The reported memory comes from the last round. The later look-ups share one instance, primed
// with g0. Odd-numbered look-ups ask for the clone name, even-numbered ones for the game name.
template <class Lookup>
void Measure(const char* what, const fs::path& file, int rounds, Lookup lookup) {
  std::vector<double> first, firstCpu;
  size_t memory = 0;
  for (int r = 0; r < rounds; ++r) {
    tv::InfoDataFiles files;
    const auto t0 = Clock::now();
    const double c0 = CpuMs();
    auto text = lookup(files, file, Game(kEntries / 2));
    first.push_back(Ms(Clock::now() - t0));
    firstCpu.push_back(CpuMs() - c0);
    if (!text) std::printf("  (entry not found!)\n");
    memory = files.MemoryBytes();
  }
  tv::InfoDataFiles files;
  lookup(files, file, Game(0));
  std::mt19937 rng(1);
  std::vector<double> later;
  for (int i = 0; i < 2000; ++i) {
    const int g = static_cast<int>(rng() % kEntries);
    const auto t0 = Clock::now();
    auto text = lookup(files, file, (i % 2) ? Clone(g) : Game(g));
    later.push_back(Ms(Clock::now() - t0));
    if (!text) std::printf("  (entry %d not found!)\n", g);
  }
  std::sort(first.begin(), first.end());
  std::sort(firstCpu.begin(), firstCpu.end());
  std::sort(later.begin(), later.end());
  // The percentiles are read by index from the sorted samples. With 2,000 samples, the median is
  // index 1000 and p99 is index 1980. With 7 rounds, the first-look-up median is index 3.
  std::printf(
      "%s (%.1f MB): first look-up median %.1f ms wall, %.1f ms CPU (min %.1f, max %.1f, %d runs); "
      "later look-ups median %.3f ms, p99 %.3f ms, worst %.3f ms; index %.2f MB\n",
      what, static_cast<double>(fs::file_size(file)) / (1 << 20), first[first.size() / 2],
      firstCpu[firstCpu.size() / 2], first.front(), first.back(), rounds, later[later.size() / 2],
      later[later.size() * 99 / 100], later.back(), static_cast<double>(memory) / (1 << 20));
}

// The second display's window on a hidden main window: refresh (history entry from the 40 MB
// file, wrap, view) and draw, for a different game each time.
int Dual(const fs::path& dir) {
  // Passing 0 as the last argument keeps any SDL_VIDEODRIVER the caller already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  tv::App app;
  tv::Window main;
  tv::WindowOptions o;
  o.preview = true;
  o.width = 800;
  o.height = 600;
  o.hidden = true;
  if (!main.Open(o)) {
    std::printf("no window: %s\n", main.Error().c_str());
    return 1;
  }
  app.settings.DualWidth = 800;
  app.settings.DualHeight = 600;
  // The factor 15 appears again in window.Open and in the form's rectangle and sizes, so all of
  // them have to change together.
  app.model.windowWidth = 800 * 15;
  app.model.windowHeight = 600 * 15;
  fs::create_directories(dir / "app" / "mamedats");
  const fs::path link = dir / "app" / "mamedats" / "history.dat";
  // The symlink puts the shared 40 MB dat under app/mamedats. It is created only once and reused
  // on later runs.
  if (!fs::exists(link)) fs::create_symlink(dir / "history.dat", link);
  tv::DualWindow window(app);
  if (!window.Open(app.settings, main, 15)) return 1;
  tv::InfoDataFiles files;
  tv::InfoSources src{&app.settings, &files, nullptr, dir / "app", tv::RealFontMeasure()};
  int game = 0, mode = tv::kInfoHistory;
  tv::InfoForm* self = nullptr;
  tv::InfoFormContext ctx;
  // Returns a record for whatever game holds at the moment of the call. The loop below changes
  // game before each Refresh.
  ctx.selected = [&game] {
    tv::GameRecord r;
    r[tv::kRom] = Game(game);
    r[tv::kEmulator] = "MAME";
    return r;
  };
  ctx.InfoMode = &mode;
  // self is still null while the form is being constructed, so nothing is drawn until the
  // assignment after it.
  ctx.changed = [&] {
    if (self) window.Draw(self->view);
  };
  // Times the constructor, which the printed label counts as the first refresh.
  const auto t0 = Clock::now();
  tv::InfoForm form(app.loop, true, src, ctx, tv::Rect{0, 0, 800 * 15, 600 * 15}, 800 * 15,
                    600 * 15, app.model.scheme, {});
  std::printf("first refresh with the index built: %.1f ms\n", Ms(Clock::now() - t0));
  self = &form;
  std::vector<double> times;
  std::mt19937 rng(3);
  // Each of the 200 timed refreshes picks a random game. The time includes any drawing the changed
  // callback performs.
  for (int i = 0; i < 200; ++i) {
    game = static_cast<int>(rng() % kEntries);
    const auto t = Clock::now();
    form.Refresh();
    times.push_back(Ms(Clock::now() - t));
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "key release -> refreshed and presented (history mode, 800 x 600, %ld frames): "
      "median %.2f ms, p90 %.2f ms, worst %.2f ms\n",
      window.FramesDrawn(), times[times.size() / 2], times[times.size() * 9 / 10], times.back());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  // Uses TMPDIR when it is set, otherwise /tmp.
  const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "tv_info_bench";
  fs::create_directories(dir);
  // The dat file is made before the mode check because the dual mode also reads it. The XML file
  // is only made for the look-up mode.
  const fs::path dat = MakeDat(dir);
  if (argc > 1 && std::string(argv[1]) == "dual") return Dual(dir);
  // A non-numeric argument gives atoi 0, which is raised to 1 round. Without an argument, 7 rounds
  // are run.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path xml = MakeXml(dir);
  std::FILE* load = std::fopen("/proc/loadavg", "r");
  char avg[64] = "?";
  if (load) {
    // fgets keeps the trailing newline, so the printf below adds none. A failed read leaves an
    // empty string.
    if (!std::fgets(avg, sizeof avg, load)) avg[0] = 0;
    std::fclose(load);
  }
  std::printf("load average: %s", avg);
  // Taken before either Measure call, so the final line shows how much the look-ups raised the
  // peak.
  const long rssBefore = MaxRssKb();
  Measure("history.dat", dat, rounds,
          [](tv::InfoDataFiles& f, const fs::path& p, const std::string& g) {
            return f.DatEntry(p, g);
          });
  Measure("history.xml", xml, rounds,
          [](tv::InfoDataFiles& f, const fs::path& p, const std::string& g) {
            return f.XmlHistoryEntry(p, g);
          });
  std::printf("peak RSS %.1f MB (%.1f MB before the look-ups)\n", MaxRssKb() / 1024.0,
              rssBefore / 1024.0);
  return 0;
}
