// catalogue_bench make DIR            writes a MAME-sized application folder into DIR
// catalogue_bench rebuild PROGRAM DIR RUNS
//                                      runs "PROGRAM --appdir DIR --rebuild" RUNS times: median
//                                      wall time and the largest peak RSS of the child
// catalogue_bench inprocess DIR RUNS   the rebuild alone (no program start), in this process
// catalogue_bench load DIR RUNS        the start-up loading of every cached list, in this process
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frontend/core/catalogue.h"
#include "frontend/core/rebuild.h"
#include "frontend/core/settings.h"
#include "shared/paths.h"
#include "shared/record.h"
#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace {

// kRecords is the number of records in the master list. kFilesPerFolder is the number of files in
// each ROM folder. Folder 0 uses games k*4 for k below 10,000, so the highest index is 39,996,
// which stays inside the 45,000 records.
constexpr int kRecords = 45000;
constexpr int kFilesPerFolder = 10000;

// There are 20 makers, picked with parent % 20, so every clone shares its parent's maker.
const char* kMakers[] = {"Namco",      "Capcom",   "Sega",    "Konami", "Taito",
                         "Nintendo",   "Midway",   "Atari",   "SNK",    "Irem",
                         "Data East",  "Williams", "bootleg", "IGS",    "Jaleco",
                         "Nichibutsu", "Sammy",    "Toaplan", "Cave",   "Technos"};
// There are 14 categories, picked with parent % 14.
const char* kCategories[] = {"Maze",
                             "Shooter / Flying Vertical",
                             "Shooter / Gallery",
                             "Fighter / Versus",
                             "Sports / Soccer",
                             "Puzzle / Drop",
                             "Casino / Cards",
                             "Mahjong",
                             "Platform",
                             "Driving / Race",
                             "Climbing",
                             "Quiz",
                             "Slot Machine",
                             "Ball & Paddle"};
// Three of the five entries are "Working Yes", so i % 5 marks three records in five as working.
// The pick goes by record, not by parent, so clones can differ from their parent.
const char* kStatus[] = {"Working Yes", "Working Yes", "Working Yes", "Working No", "Imperfect"};
// There are 21 words, indexed modulo 21 both in the title formula and for the driver source name.
const char* kWords[] = {"Street", "Fighter", "Pac",   "Galaxy",  "Dragon", "Star",   "Super",
                        "Power",  "Thunder", "Ninja", "Mahjong", "Soccer", "Puzzle", "Race",
                        "Force",  "Blaster", "Quest", "Legend",  "Turbo",  "Zero",   "Knights"};

// The stem comes from i % 9 and the full index is appended, so every name is unique. For example,
// 9 gives "sf9", 10 gives "pac10" and 12 gives "drg12", which are the names the "Picks" search
// lists.
std::string RomName(int i) {
  static const char* stems[] = {"sf", "pac", "gal", "drg", "star", "sup", "pow", "thn", "nin"};
  return std::string(stems[i % 9]) + std::to_string(i);
}

// The fixed seed makes every run build the same folder. Only a failed master list write returns 1;
// the other file writes are not checked.
int Make(const fs::path& dir) {
  std::mt19937 rng(1234);
  fs::create_directories(dir / "cfgs");
  fs::create_directories(dir / "roms0");
  fs::create_directories(dir / "roms1");
  std::vector<tv::GameRecord> records;
  records.reserve(kRecords);
  // parent holds the index of the newest parent record. Forcing i == 0 makes the first record its
  // own parent.
  int parent = 0;
  for (int i = 0; i < kRecords; ++i) {
    tv::GameRecord r;
    // About a third parents; clones follow their parent, as MAME's list does.
    if (i == 0 || rng() % 3 == 0) parent = i;
    std::string title;
    // Each record gets two to four words, drawn per record, so clones may be shorter or longer
    // than their parent.
    int words = 2 + static_cast<int>(rng() % 3);
    for (int w = 0; w < words; ++w) {
      if (w) title += ' ';
      // The word depends only on parent and w, so clones share their parent's words. Adding parent
      // / 21 to the first word keeps titles varied beyond 21 parents. For parent 0 this gives
      // "Street" (index 0) followed by "Race" (index 13).
      title += kWords[(parent * 7 + w * 13 + (w ? 0 : parent / 21)) % 21];
    }
    // The parent has no suffix, and its first clone is "(set 2)". A record at parent + 2 gets
    // "(set 3)".
    if (i != parent) title += " (set " + std::to_string(i - parent + 1) + ")";
    r[tv::kRom] = RomName(i);
    r[tv::kDescription] = title;
    // Years run from 1975 to 2019 and follow the parent.
    r[tv::kYear] = std::to_string(1975 + parent % 45);
    r[tv::kManufacturer] = kMakers[parent % 20];
    // Parents are also given a clone-of value: their own name.
    r[tv::kCloneOf] = RomName(parent);
    // Records 0, 150, 300 and so on use the "Custom" emulator, which makes 300 of the 45,000.
    r[tv::kEmulator] = i % 150 == 0 ? "Custom" : "MAME";
    r[tv::kCategory] = kCategories[parent % 14];
    // For example, parent 5 gives ".35". Values run from ".30" to ".249".
    r[tv::kVerAdded] = "." + std::to_string(30 + parent % 220);
    r[tv::kDriverStatus] = kStatus[i % 5];
    r[tv::kVideo] = parent % 9 == 0 ? "vector" : "raster";
    r[tv::kInput] = "joy8way";
    r[tv::kDriverSource] = std::string(kWords[parent % 21]) + ".cpp";
    records.push_back(std::move(r));
  }
  if (!tv::WriteMasterList(dir / "masterlist.lst", records)) return 1;

  // Two ROM folders of 10,000 files each, 3,000 of them in both; some names in upper case.
  for (int k = 0; k < kFilesPerFolder; ++k) {
    // Folder 0 holds RomName(0), RomName(4), and so on up to RomName(39996).
    int a = k * 4;        // folder 0: every fourth game
    int b = k * 4 + 1;    // folder 1: the games after them ...
    // For k below 3,000, folder 1 repeats folder 0's game, which gives 3,000 files present in both
    // folders.
    if (k < 3000) b = a;  // ... and 3,000 of folder 0's own
    std::string na = RomName(a) + ".zip", nb = RomName(b) + ".zip";
    // Only folder 0 names are upper-cased, one in ten, for example "SF0.ZIP". For k below 3,000
    // the same game can therefore appear in the two folders with different letter case.
    if (k % 10 == 0) {
      for (char& c : na) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Opening with "w" creates an empty file. A failed open is skipped silently.
    FILE* f = std::fopen((dir / "roms0" / na).c_str(), "w");
    if (f) std::fclose(f);
    f = std::fopen((dir / "roms1" / nb).c_str(), "w");
    if (f) std::fclose(f);
  }
  // The config files are written with CRLF line endings, like the rest of the generated text.
  tv::ReplaceFileContents(dir / "cfgs" / "mame.cfg",
                          "[Config]\r\nextension=.zip\r\nexe=mame\r\npath=/usr/games\r\n");
  tv::ReplaceFileContents(dir / "cfgs" / "Custom.cfg", "[Config]\r\n");

  // Each entry becomes one [path] block in dirs.ini. The order is significant: Load sets
  // FavoriteDir to 4, which is the position of "Favorites" counting from 0.
  struct Vdir {
    const char* caption;
    int clones;
    const char* search;
    const char* filters;
  } vdirs[] = {
      {"MAME Parents", 0, "5=MAME", "9=*Working No*"},
      {"MAME All", 1, "5=MAME", ""},
      {"Everything", 1, "1=*.*", ""},
      {"No Gambling", 0, "1=*.*", "6=*Mahjong*;6=*Casino*;6=Slot*"},
      {"Favorites", 1, "FAVORITES", ""},
      {"Maze", 0, "6=Maze*", ""},
      {"Shooters", 1, "6=*Shooter*", "9=*Working No*"},
      {"Namco", 1, "3=Namco", ""},
      {"Capcom and Sega", 0, "3=Capcom;3=Sega", ""},
      {"Eighties", 0, "2=198*", ""},
      {"Nineties", 1, "2=199*", "9=*Working No*"},
      {"Street Fighters", 1, "1=Street Fighter*", ""},
      {"Pac", 1, "1=*Pac*", ""},
      {"Picks", 0, "0=sf9;0=pac10;0=gal11;0=drg12;1=Power Thunder Ninja", ""},
      {"Folder 0", 0, "8=0", ""},
      {"Folder 1", 1, "8=1", ""},
      {"Old Versions", 0, "7=.3*", ""},
      {"Vector", 1, "10=vector", ""},
      {"Sports and Puzzles", 0, "6=*Sports*;6=*Puzzle*", "3=*bootleg*"},
      {"Custom", 1, "5=Custom", ""},
  };
  // The roms setting lists the two folders as backslash-wrapped paths relative to the application
  // folder, separated by ';'.
  std::string ini = "[Dirs]\r\nroms=\\roms0\\;\\roms1\\\r\n[startvd]\r\n";
  for (const auto& v : vdirs) {
    // The search and filters lines use ':' after the key, unlike the caption and clones lines,
    // which use '='.
    ini += std::string("[path]\r\nlogo=\r\ncaption=") + v.caption +
           "\r\nclones=" + std::to_string(v.clones) + "\r\nsearch:" + v.search +
           "\r\nfilters:" + v.filters + "\r\n";
  }
  ini += "[/startvd]\r\n";
  tv::ReplaceFileContents(dir / "dirs.ini", ini);
  fs::create_directories(dir / "lists");
  std::string favs;
  // The favourites are records 0, 97, 194, and so on up to 4,753: 50 lines, each in the master
  // list's line format.
  for (int i = 0; i < 50; ++i)
    favs += tv::FormatRecordLine(records[static_cast<size_t>(i * 97)]) + "\r\n";
  tv::ReplaceFileContents(dir / "lists" / "favorites.lst", favs);
  std::printf("made %s: %d records, 20 virtual directories, 2 x %d ROM files\n", dir.c_str(),
              kRecords, kFilesPerFolder);
  return 0;
}

// The vector is taken by value so it can be sorted without touching the caller's copy. For an even
// count this picks the upper middle value (size 4 gives index 2). An empty vector gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Holds per-run samples in milliseconds. maxRssKb keeps the largest ru_maxrss of all children
// seen, in kilobytes as Linux reports it.
struct Runs {
  std::vector<double> wall, cpu;
  long maxRssKb = 0;
};

// Runs the program with args (stdout discarded) and adds its wall time, CPU time and peak RSS.
bool RunOnce(const char* program, std::vector<const char*> args, Runs& runs) {
  // execv needs the program name as argv[0] and a null pointer at the end.
  args.insert(args.begin(), program);
  args.push_back(nullptr);
  // The clock starts before fork, so the wall time includes fork, exec and the wait.
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  // In the child, only stdout goes to /dev/null, so stderr stays visible. If exec fails, exit code
  // 127 makes the parent report the run as failed.
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execv(program, const_cast<char* const*>(args.data()));
    ::_exit(127);
  }
  int status = 0;
  // wait4 fills ru with the child's own resource use, not this process's.
  struct rusage ru {};
  ::wait4(pid, &status, 0, &ru);
  auto end = std::chrono::steady_clock::now();
  // The printed status is the raw wait status, not the exit code.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", program, status);
    return false;
  }
  runs.wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  // CPU time is user plus system time, converted to milliseconds.
  runs.cpu.push_back((ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                     (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3);
  runs.maxRssKb = std::max(runs.maxRssKb, ru.ru_maxrss);
  return true;
}

// Returns 0 for an empty vector.
double Min(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Each round runs the rebuild and then a bare --help start, so both samples see the same machine
// state. The first failure stops the whole benchmark with 1.
int Rebuild(const char* program, const char* dir, int runs) {
  Runs rebuild, start;
  for (int i = 0; i < runs; ++i) {
    if (!RunOnce(program, {"--appdir", dir, "--rebuild"}, rebuild)) return 1;
    // The program's own start and end (shared libraries loaded, nothing done) for comparison.
    if (!RunOnce(program, {"--help"}, start)) return 1;
  }
  std::printf(
      "rebuild: median %.1f ms wall over %d runs (min %.1f, max %.1f), CPU median %.1f ms "
      "(min %.1f); peak RSS %.1f MB\n",
      Median(rebuild.wall), runs, Min(rebuild.wall),
      *std::max_element(rebuild.wall.begin(), rebuild.wall.end()), Median(rebuild.cpu),
      Min(rebuild.cpu), rebuild.maxRssKb / 1024.0);
  std::printf(
      "  of which program start alone (--help): median %.1f ms wall, CPU median %.1f ms (min "
      "%.1f); peak RSS %.1f MB\n",
      Median(start.wall), Median(start.cpu), Min(start.cpu), start.maxRssKb / 1024.0);
  return 0;
}

// The rebuild alone, in this process, as the command line runs it (no entries kept).
int InProcess(const char* dir, int runs) {
  // Settings are loaded once. Each round starts from empty CatalogueLists, so no round reuses the
  // previous result.
  tv::SetAppPath(dir);
  tv::Settings s;
  tv::LoadSettings(s);
  std::vector<double> ms, cpu;
  auto cpuNow = [] {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  for (int i = 0; i < runs; ++i) {
    double cpuStart = cpuNow();
    auto start = std::chrono::steady_clock::now();
    tv::CatalogueLists lists;
    // Only the rebuild call sits inside the timed span; the lists are created just before it.
    tv::RebuildResult r = tv::refreshIt(lists, s.RomDirs, {}, false);
    auto end = std::chrono::steady_clock::now();
    // Any non-OK status or any reported error aborts the benchmark with 1.
    if (r.status != tv::RebuildStatus::kOk || !r.errors.empty()) {
      std::fprintf(stderr, "rebuild failed\n");
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    cpu.push_back(cpuNow() - cpuStart);
  }
  std::printf(
      "rebuild in this process: median %.1f ms wall, CPU median %.1f ms (min %.1f) over %d runs\n",
      Median(ms), Median(cpu), Min(cpu), runs);
  return 0;
}

// Times the start-up sequence on each round, reading the cached lists the rebuild wrote into DIR.
int Load(const char* dir, int runs) {
  tv::SetAppPath(dir);
  std::vector<double> ms, cpu;
  int64_t entries = 0;
  auto cpuNow = [] {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  for (int i = 0; i < runs; ++i) {
    double cpuStart = cpuNow();
    auto start = std::chrono::steady_clock::now();
    tv::CatalogueLists lists;
    // Index 4 matches the "Favorites" entry that Make writes fifth into dirs.ini.
    lists.FavoriteDir = 4;
    // The three calls run in the start-up order: sizes first, then the cached lists, then
    // placeholders.
    tv::FindArraySizes(lists);
    tv::LoadCachedLists(lists);
    tv::AddPlaceholderEntries(lists);
    auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    cpu.push_back(cpuNow() - cpuStart);
    // The entry count is recounted each round and reported from the last one. It sums Count(d)
    // over every index from 0 to LastDir, inclusive.
    entries = 0;
    for (int d = 0; d <= lists.LastDir; ++d) entries += lists.Count(d);
  }
  std::printf(
      "load cached lists: median %.1f ms wall, %.1f ms CPU over %d runs (%lld entries in all "
      "lists)\n",
      Median(ms), Median(cpu), runs, static_cast<long long>(entries));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A mode needs its exact argument count. atoi turns a non-numeric RUNS into 0. Anything else
  // prints the usage and exits with 2.
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 3) return Make(argv[2]);
  if (mode == "rebuild" && argc == 5) return Rebuild(argv[2], argv[3], std::atoi(argv[4]));
  if (mode == "load" && argc == 4) return Load(argv[2], std::atoi(argv[3]));
  if (mode == "inprocess" && argc == 4) return InProcess(argv[2], std::atoi(argv[3]));
  std::fprintf(
      stderr,
      "usage: catalogue_bench make DIR | rebuild PROGRAM DIR RUNS | inprocess DIR RUNS | load DIR "
      "RUNS\n");
  return 2;
}
