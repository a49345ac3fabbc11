/*
 * Decides, by running the emulator's -verifyroms on the set named by the ROM argument and reading
 * the first line of its report, whether that set can be launched, and finds working clones in the
 * catalogue file. VerifyRom derives the set name, spawns the emulator into a report file, polls it
 * while calling the UI's wait callback, then hands the line to ReadVerifyLine. Its verdict picks
 * "1", a rewritten argument naming the other set, or "0". CheckifExists and FindNextClone only
 * look for ".zip" files in the given ROM folders.
 */
#include "frontend/launcher/verify.h"

#include <fstream>

#include "frontend/core/process_helpers.h"
#include "platform/process.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// Runs of spaces give empty pieces, which are dropped, so words[1] is always the second real word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  for (std::string_view w : SplitView(line, ' '))
    if (!w.empty()) out.emplace_back(w);
  return out;
}

// "roms\pacman.zip" cuts at the last separator to "pacman.zip" and drops four characters, giving
// "pacman". An argument with no separator is returned whole; a last part shorter than four
// characters gives an empty set.
std::string SetName(std::string_view rom_arg) {
  size_t cut = rom_arg.find_last_of("\\/");
  if (cut == std::string_view::npos) return std::string(rom_arg);
  std::string_view last = rom_arg.substr(cut + 1);
  return std::string(last.substr(0, last.size() >= 4 ? last.size() - 4 : 0));
}

}  // namespace

VerifyVerdict ReadVerifyLine(std::string_view first_line, std::string_view set) {
  VerifyVerdict v;
  std::string_view line = TrimView(first_line);
  // Any "OK" anywhere in the line counts as good, before the set name is checked.
  if (line.find("OK") != std::string_view::npos) {
    v.kind = VerifyVerdict::Kind::kGood;
    return v;
  }
  std::vector<std::string> words = Words(line);
  const bool best = line.find("is best available") != std::string_view::npos;
  const bool good = line.size() >= 8 && line.substr(line.size() - 8) == " is good";
  // For "romset pacman [puckman] is good", words[1] is "pacman" and must equal the set. A " is
  // good" line for a different set falls through and stays kIncomplete.
  if ((best || good) && words.size() >= 2 && words[0] == "romset" && words[1] == set) {
    v.kind = VerifyVerdict::Kind::kGood;
    return v;
  }
  if (best && words.size() >= 2 && words[1] != set) {
    v.kind = VerifyVerdict::Kind::kOtherSet;
    v.otherSet = words[1];
  }
  return v;
}

std::string VerifyRom(std::string_view folder, std::string_view program, std::string_view rom_arg,
                      const VerifyUi& ui) {
  auto status = [&](std::string_view t) {
    if (ui.status) ui.status(t);
    if (ui.draw) ui.draw();
  };
  const std::string set = SetName(rom_arg);
  fs::path dir = FolderPath(folder);
  // With no folder the emulator runs in the process's current folder.
  if (dir.empty()) dir = fs::current_path();
  if (auto found = FindFileNoCase(dir)) dir = *found;
  // The report goes to the application folder: the emulator's folder is often not writable.
  const fs::path report =
      (AppPath().empty() ? fs::temp_directory_path() : fs::path(AppPath())) / "verify.txt";
  // The error_code form keeps a missing report from throwing; deleting it first stops a stale
  // report from being read when this run writes none.
  std::error_code ec;
  fs::remove(report, ec);

  std::string line;
  auto exe = FindProgram(program, dir);
  if (exe) {
    SpawnOptions options;
    options.cwd = dir;
    options.stdout_file = report;
    std::string error;
    pid_t pid = SpawnProcess({exe->string(), set, "-verifyroms"}, options, &error);
    if (pid < 0) {
      Log("Verification could not start " + exe->string() + ": " + error);
    } else {
      // Polled in 50 ms steps so the UI callback can keep running; WaitProcess afterwards collects
      // the ended process.
      while (ProcessRunning(pid)) {
        if (ui.while_waiting) ui.while_waiting();
        WaitProcessFor(pid, std::chrono::milliseconds(50));
      }
      WaitProcess(pid);
      std::ifstream in(report);
      // Only the first line is read; when the spawn failed or the program was not found the line
      // stays empty, which reads as incomplete.
      std::getline(in, line);
    }
  } else {
    Log("Verification: program not found: " + std::string(program));
  }

  std::string result;
  VerifyVerdict v = ReadVerifyLine(line, set);
  if (v.kind == VerifyVerdict::Kind::kGood) {
    result = "1";
    status("Checks Ok");
  } else {
    std::string replaced;
    // For "roms\pong.zip" with otherSet "pongf" the result is "roms\pongf.zip"; a relative result
    // is looked for under the emulator folder, and only an existing file is used.
    if (v.kind == VerifyVerdict::Kind::kOtherSet && !set.empty()) {
      replaced = ReplaceAll(rom_arg, set, v.otherSet);
      fs::path p = NativePath(replaced);
      if (p.is_relative()) p = dir / p;
      if (FileExistsNoCase(p.string())) {
        result = replaced;
        status("Parent Rom Invalid, Using Clone");
      }
    }
    if (result.empty()) {
      result = "0";
      status("Incomplete Rom");
    }
  }
  if (ui.focus) ui.focus();
  return result;
}

bool CheckifExists(std::string_view rom, const std::vector<std::string>& rom_dirs) {
  for (const std::string& dir : rom_dirs) {
    if (dir.empty()) continue;
    std::string text = dir;
    // A backslash is appended unless the folder already ends in a separator; empty folders are
    // skipped.
    if (text.back() != '\\' && text.back() != '/') text.push_back('\\');
    if (FileExistsNoCase(text + std::string(rom) + ".zip")) return true;
  }
  return false;
}

std::string FindNextClone(std::string_view rom, const std::vector<std::string>& rom_dirs) {
  std::ifstream in(fs::path(AppPath()) / "masterlist.lst", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string_view> f = SplitView(line, '|');
    // Lines with fewer than ten '|' fields are skipped; the first matching clone in file order
    // whose zip exists wins.
    if (f.size() < 10) continue;
    if (f[9].substr(0, 11) != "Working Yes") continue;
    if (f[4] != rom || f[0] == rom) continue;
    if (CheckifExists(f[0], rom_dirs)) return std::string(f[0]);
  }
  return {};
}

}  // namespace tv
