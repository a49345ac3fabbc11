#include "generator/generator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "generator/categories.h"
#include "generator/dat_header.h"
#include "generator/listxml.h"
#include "generator/mame_config.h"
#include "generator/master_list.h"
#include "generator/run_view.h"
#include "generator/spawn.h"
#include "generator/vpinball.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv::gen {
namespace fs = std::filesystem;

namespace {

// The process's peak resident memory in kB (VmHWM), 0 when unknown.
long PeakMemoryKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

// This process's own CPU time so far (MAME's not included), "user 1.23 s system 0.45 s".
std::string OwnCpuText() {
  rusage u{};
  if (::getrusage(RUSAGE_SELF, &u) != 0) return "unknown";
  auto secs = [](const timeval& t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f s", static_cast<double>(t.tv_sec) + t.tv_usec / 1e6);
    return std::string(b);
  };
  return "user " + secs(u.ru_utime) + " system " + secs(u.ru_stime);
}

// The view used when the caller gives none.
RunView g_quiet;

const char* const kMameMissing = "MAME.exe missing, searching for other dats....";

// A file the child's standard error goes to, gone when closed.
struct ErrorCapture {
  std::FILE* f = std::tmpfile();
  ~ErrorCapture() {
    if (f) std::fclose(f);
  }
  int fd() const { return f ? fileno(f) : -1; }
  // The first non-empty lines MAME wrote, joined.
  std::string Text() const {
    if (!f) return {};
    std::string s;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while (s.size() < 16384 && (n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return Trim(s);
  }
};

std::string FirstLine(const std::string& s) {
  return Trim(s.substr(0, s.find('\n')));
}

// MAME started with -listxml, its standard output a pipe read by this process. Dropped before it
// is finished, it is killed.
struct ListXmlChild {
  pid_t pid = -1;
  int out = -1;  // the pipe's reading end
  ErrorCapture errors;
  std::chrono::steady_clock::time_point started;

  ListXmlChild() = default;
  ListXmlChild(const ListXmlChild&) = delete;
  ListXmlChild& operator=(const ListXmlChild&) = delete;
  ~ListXmlChild() {
    if (pid > 0) ::kill(pid, SIGKILL);
    Finish();
  }

  bool Start(const MameConfig& cfg, std::string* error) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      *error = "cannot make a pipe for MAME";
      return false;
    }
    // A large pipe lets MAME write on while the reader parses.
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    pid = Spawn({{cfg.program.string(), "-listxml"}, cfg.folder, fds[1], errors.fd()}, error);
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return false;
    }
    out = fds[0];
    started = std::chrono::steady_clock::now();
    return true;
  }

  // Closes the pipe (which ends a MAME whose output is no longer read) and waits for MAME.
  ExitStatus Finish() {
    if (out >= 0) ::close(out);
    out = -1;
    ExitStatus status;
    if (pid > 0) status = WaitChild(pid);
    pid = -1;
    return status;
  }
};

}  // namespace

struct Generator::State {
  std::vector<GameRecord> records;  // of the file being parsed, until taken into the list
  MasterListBuilder masterList;     // the records, sorted while they arrive
  size_t recordCount = 0;           // records collected from every source
  RunReport report;
  bool mameAvailable = true;
  bool mameStarted = false;
  bool mameUnusable = false;  // started, but what it gave cannot be used
  Layout layout = Layout::kListInfo;
  MameConfig cfg;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::unique_ptr<ListXmlChild> listXml;  // started while MAME was asked for -listinfo
  std::chrono::steady_clock::time_point listXmlStarted;  // MAME started for -listxml
  std::chrono::steady_clock::time_point mameEnded;       // end of MAME's streamed output
};

int RunReport::ExitCode() const {
  if (keptPrevious) return 2;
  return masterListWritten && problems.empty() ? 0 : 1;
}

Generator::Generator(fs::path ownFolder, RunView* view)
    : own_(std::move(ownFolder)), view_(view ? view : &g_quiet), log_(own_ / "tallyforgelog.txt") {}

void Generator::SetView(RunView* view) {
  view_ = view ? view : &g_quiet;
}

void Generator::Startup() {
  std::error_code ec;
  fs::create_directories(own_ / "dats", ec);
  fs::create_directories(own_ / "catvers", ec);
}

std::vector<std::string> Generator::DatFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(own_ / "dats", ec)) {
    std::string name = e.path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    if (name.size() < 4 || !EqualsNoCase(name.substr(name.size() - 4), ".dat")) continue;
    std::error_code fec;
    if (!e.is_regular_file(fec)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = CompareNoCase(a, b);
    return c ? c < 0 : a < b;
  });
  return names;
}

void Generator::SetCaption(const std::string& text) {
  view_->SetCaption(text);
}

void Generator::Problem(State& st, const std::string& text) {
  st.report.problems.push_back(text);
  Log("tallyforge: " + text);
}

void Generator::TakeRecords(State& st) {
  st.masterList.Add(st.records);
  st.recordCount += st.records.size();
  st.records.clear();
}

RunReport Generator::Run() {
  if (running_) return {};
  running_ = true;
  State st;
  Startup();

  GetMameData(st);

  for (const std::string& name : DatFiles()) {
    if (UpperAscii(name) == kVisualPinballDat) {
      GetListInfoVP(st, name);
    } else {
      GetListInfo(st, name, false, {});
    }
  }

  RunReport& rep = st.report;
  rep.records = st.recordCount;
  std::error_code ec;
  if (st.mameUnusable && fs::exists(masterListFile(), ec)) {
    rep.keptPrevious = true;
    Problem(st, "MAME's output could not be used: masterlist.lst was kept as it was");
  } else {
    std::string err;
    rep.masterListWritten = st.masterList.Write(masterListFile(), &err);
    if (!rep.masterListWritten) Problem(st, "Cannot write masterlist.lst: " + err);
  }

  if (rep.problems.empty()) {
    rep.caption = "List Creation Complete";
  } else {
    rep.caption =
        (rep.keptPrevious ? "List Not Replaced: " : "List Creation Complete, with errors: ") +
        rep.problems.front();
    log_.Append(rep.problems);
  }
  SetCaption(rep.caption);
  // Where the time goes: what comes after MAME's output is time MAME does not hide.
  auto ms = [&](std::chrono::steady_clock::time_point t) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(t - st.start).count());
  };
  const auto end = std::chrono::steady_clock::now();
  Log("tallyforge: " + std::to_string(rep.records) + " records (" +
      std::to_string(rep.mameRecords) + " from MAME), peak memory " +
      std::to_string(PeakMemoryKb() / 1024) + " MB, " +
      (st.mameEnded.time_since_epoch().count()
           ? "MAME -listxml started at " + ms(st.listXmlStarted) + " ms, its output ended at " +
                 ms(st.mameEnded) + " ms, "
           : std::string()) +
      "run ended at " + ms(end) + " ms, CPU " + OwnCpuText());
  running_ = false;
  return rep;
}

void Generator::GetMameData(State& st) {
  st.mameAvailable = true;
  log_.Write("Making Bats");
  RunMameBats(st);
  log_.Write("Bats Complete, Initial File Open");
  if (st.mameAvailable && st.layout == Layout::kListInfo && !st.mameStarted &&
      !fs::exists(own_ / "listinfo.dat")) {
    // No configuration and no output of an earlier run: go on as without MAME.
    st.mameAvailable = false;
    SetCaption(kMameMissing);
    Problem(st, st.cfg.problem);
  }
  if (!st.mameAvailable) return;

  const size_t before = st.recordCount;
  if (st.layout == Layout::kListXml) {
    log_.Write("getting listxml");
    StreamListXml(st);
    log_.Write("listxml complete");
  } else {
    auto details = FileLines::Open(own_ / "listdetails.dat");
    auto gamelist = FileLines::Open(own_ / "gamelist.dat");
    std::string skip;
    if (details) {
      details->ReadLine(skip);
      details->ReadLine(skip);
    }
    if (gamelist && !SkipGamelistHeader(*gamelist)) {
      Problem(st, "gamelist.dat has no \"| Game Name\" header: driver status left \"na\"");
    }
    if (!st.mameStarted) {
      Problem(st, st.cfg.problem + ": the MAME outputs of an earlier run were read again");
    }
    log_.Write("getting listinfo");
    GetListInfo(st, "listinfo.dat", true, Lockstep{details.get(), gamelist.get()});
    log_.Write("listinfo complete");
  }
  st.report.mameRecords = st.recordCount - before;
  if (st.mameStarted && st.report.mameRecords == 0 && !st.mameUnusable) {
    st.mameUnusable = true;
    Problem(st, "MAME listed no games");
  }
  // The next run estimates its progress from this count; only a complete listing is a measure.
  if (st.mameStarted && !st.mameUnusable && !WriteLastCount(own_, st.report.mameRecords)) {
    Log("tallyforge: cannot write " + (own_ / kLastCountFile).string());
  }
  log_.Write("Killing Bats");
  log_.Write(
      std::vector<std::string>{"Mame Data Extraction complete", "Going to Parse Other Dats"});
}

bool Generator::RunToFile(State& st, const std::vector<std::string>& argv,
                          const std::string& outName, bool* unknownOption) {
  // MAME writes into a temporary file that replaces the output only when MAME succeeded, so a
  // failed run never leaves half an output for a later run to parse.
  const fs::path target = own_ / outName;
  const fs::path part = own_ / ("." + outName + ".part");
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Problem(st, "Cannot write " + part.string());
    return false;
  }
  ErrorCapture err;
  std::string spawnError;
  pid_t pid = Spawn({argv, st.cfg.folder, fd, err.fd()}, &spawnError);
  if (pid < 0) {
    ::close(fd);
    fs::remove(part);
    view_->Alert("Error Accessing Mame", "Error parsing mame:  Last command run is:\r\n" +
                                             st.cfg.program.string() + "\r\nCommand line:  \r\n" +
                                             CommandText(argv) + "\r\n" + spawnError);
    Problem(st, "Cannot start MAME: " + spawnError);
    return false;
  }
  st.mameStarted = true;
  ExitStatus status = WaitChild(pid);
  ::fsync(fd);
  ::close(fd);
  std::string errText = err.Text();
  if (!status.ok()) {
    fs::remove(part);
    std::error_code ec;
    fs::remove(target, ec);
    if (unknownOption && errText.find("unknown option") != std::string::npos) {
      *unknownOption = true;
      return false;
    }
    Problem(st, "MAME " + argv.back() + " failed (" + status.Describe() + ")" +
                    (errText.empty() ? "" : ": " + FirstLine(errText)));
    return false;
  }
  std::error_code ec;
  fs::rename(part, target, ec);
  if (ec) {
    Problem(st, "Cannot write " + target.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool Generator::RunMameBats(State& st) {
  auto cfgFile = FindFileNoCase(frontEndFolder() / "cfgs" / "mame.cfg");
  if (!cfgFile) {
    // No configuration: the outputs of an earlier run, if any, are read again.
    st.cfg.problem = "no mame.cfg in the cfgs folder";
    return false;
  }
  st.cfg = ReadMameConfig(*cfgFile);
  if (!st.cfg.usable) {
    st.mameAvailable = false;
    SetCaption(kMameMissing);
    Problem(st, st.cfg.problem);
    return false;
  }
  const std::string exe = st.cfg.program.string();

  SetCaption("Parsing MAME for listinfo......");
  // Asking for -listinfo costs a whole MAME start, and today's MAME only answers "unknown
  // option". So -listxml is started beside the question: with today's MAME the listing is under
  // way by the time the answer comes; an older MAME's -listxml is killed unread.
  auto early = std::make_unique<ListXmlChild>();
  std::string earlyError;
  if (!early->Start(st.cfg, &earlyError)) early.reset();
  bool modern = false;
  // The history and mameinfo files named here do not exist: MAME is only pointed at them.
  if (!RunToFile(
          st, {exe, "-history_file", "brakmoorinc.dat", "-mameinfo_file", "brakmoor123.dat", "-li"},
          "listinfo.dat", &modern)) {
    if (modern) {
      st.layout = Layout::kListXml;
      st.listXml = std::move(early);
      return true;
    }
    st.mameAvailable = false;
    st.mameUnusable = true;
    return false;
  }
  early.reset();
  SetCaption("Parsing MAME for Driver information......");
  RunToFile(st, {exe, "-listdetails"}, "listdetails.dat", nullptr);
  SetCaption("Parsing MAME for gamelist......");
  RunToFile(st, {exe, "-gamelist"}, "gamelist.dat", nullptr);
  return true;
}

void Generator::StreamListXml(State& st) {
  view_->ShowField(kCategory, "");
  view_->ShowField(kVerAdded, "");
  view_->ShowField(kEmulator, "MAME");
  SetCaption("Parsing MAME Dat File");
  CategoryFile categories;
  std::string err;
  if (!categories.Prepare(own_ / "catvers", "MAME", &err)) Problem(st, err);

  const size_t expected = ReadLastCount(own_);
  const auto started = std::chrono::steady_clock::now();
  size_t machines = 0;
  ListXmlReader reader([&](GameRecord& r) {
    categories.Lookup(r);
    MarkTooLate(r);
    view_->ShowRecord(r);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    view_->ShowProgress(EstimateProgress(++machines, expected, elapsed.count()));
    view_->Pump();
    // Only the record's line is kept: the reader reuses the record's storage for the next.
    st.masterList.Add(r);
    ++st.recordCount;
  });

  std::unique_ptr<ListXmlChild> mame = std::move(st.listXml);
  if (!mame) {
    mame = std::make_unique<ListXmlChild>();
    std::string spawnError;
    if (!mame->Start(st.cfg, &spawnError)) {
      Problem(st, "Cannot start MAME: " + spawnError);
      st.mameUnusable = true;
      return;
    }
  }
  st.mameStarted = true;
  st.listXmlStarted = mame->started;
  // MAME writes its XML in hundreds of thousands of small pieces. Reading each as it arrives
  // would wake this process (and make MAME wake it) tens of thousands of times, which costs both
  // more CPU than the parsing on a machine MAME already keeps busy. So after a short read the
  // reader waits a moment and lets the pipe fill; the pause is far shorter than MAME needs to
  // fill the pipe, so MAME is not held up.
  const long pipeSize = ::fcntl(mame->out, F_GETPIPE_SZ);
  const size_t bufSize = 1 << 20;
  const size_t shortRead = pipeSize > 0 ? static_cast<size_t>(pipeSize) / 4 : 16384;
  const timespec pause{0, pipeSize >= (1 << 20) ? 5'000'000L : 1'000'000L};
  std::unique_ptr<char[]> buf(new char[bufSize]);
  bool xmlOk = true;
  for (;;) {
    ssize_t n = ::read(mame->out, buf.get(), bufSize);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!reader.Feed(buf.get(), static_cast<size_t>(n))) {
      xmlOk = false;
      break;
    }
    if (static_cast<size_t>(n) < shortRead) ::nanosleep(&pause, nullptr);
  }
  st.mameEnded = std::chrono::steady_clock::now();
  ExitStatus status = mame->Finish();
  if (xmlOk) xmlOk = reader.Finish();
  if (!categories.Finish(&err)) Problem(st, err);

  if (!xmlOk) {
    st.mameUnusable = true;
    Problem(st, "MAME's -listxml output is unusable: " + reader.Error());
  }
  if (xmlOk && status.ok()) view_->ShowProgress(FinishedProgress(machines));
  if (!status.ok() && xmlOk) {
    st.mameUnusable = true;
    std::string errText = mame->errors.Text();
    Problem(st, "MAME -listxml failed (" + status.Describe() + ")" +
                    (errText.empty() ? "" : ": " + FirstLine(errText)));
  }
}

void Generator::GetListInfo(State& st, const std::string& datName, bool mameList,
                            Lockstep lockstep) {
  view_->ShowField(kCategory, "");
  view_->ShowField(kVerAdded, "");
  const fs::path file = mameList ? own_ / datName : own_ / "dats" / datName;
  auto in = FileLines::Open(file);
  if (!in) {
    Problem(st, "Cannot read " + file.string());
    if (mameList) st.mameUnusable = true;
    return;
  }
  std::string emulator = mameList ? std::string("MAME") : ScanDatHeader(*in);
  view_->ShowField(kEmulator, emulator);
  SetCaption("Parsing " + emulator + " Dat File");
  CategoryFile categories;
  std::string err;
  if (!categories.Prepare(own_ / "catvers", emulator, &err)) Problem(st, err);

  ListInfoOptions opt;
  opt.mameList = mameList;
  opt.emulator = emulator;
  opt.categories = &categories;
  opt.lockstep = lockstep;
  opt.view = view_;
  ListInfoCounts counts = ParseListInfoBlocks(*in, opt, st.records);
  TakeRecords(st);
  if (!categories.Finish(&err)) Problem(st, err);
  if (counts.lockstepMissing) {
    Problem(st, std::to_string(counts.lockstepMissing) +
                    " games had no line left in listdetails.dat or gamelist.dat");
  }
}

void Generator::GetListInfoVP(State& st, const std::string& datName) {
  view_->ShowField(kCategory, "");
  view_->ShowField(kVerAdded, "");
  const fs::path file = own_ / "dats" / datName;
  auto in = FileLines::Open(file);
  if (!in) {
    Problem(st, "Cannot read " + file.string());
    return;
  }
  view_->ShowField(kEmulator, "VisualPinball");
  SetCaption("Parsing VisualPinball Dat File");
  ParseVisualPinball(*in, st.records, view_);
  TakeRecords(st);
}

}  // namespace tv::gen
