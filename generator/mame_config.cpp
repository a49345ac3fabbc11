/*
 * Reads the front end's mame.cfg in two stages. ParseMameConfigLines takes only the first line
 * starting with PATH (in any case), then the first line starting with EXE after it. ReadMameConfig
 * opens the file, runs that parse, and then checks that the folder and program exist on disk. Each
 * stage returns at its first problem with problem set, and usable becomes true only after every
 * check has passed.
 */
#include "generator/mame_config.h"

#include "shared/paths.h"
#include "shared/text.h"

namespace tv::gen {
namespace fs = std::filesystem;
namespace {

// The text between the first "=" and the next one (or the line end), trimmed; a value in double
// quotes loses them. Nothing when the line has no "=".
bool ValueOf(std::string_view line, std::string& value) {
  size_t eq = line.find('=');
  // A PATH or EXE line without "=" makes the caller report that line as missing.
  if (eq == std::string_view::npos) return false;
  std::string_view v = line.substr(eq + 1);
  // Example: "PATH = \"C:\\mame\" = x" keeps "\"C:\\mame\" ", which is then trimmed and unquoted.
  v = v.substr(0, v.find('='));
  v = TrimView(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = TrimView(v.substr(1, v.size() - 2));
  value = std::string(v);
  return true;
}

}  // namespace

MameConfig ParseMameConfigLines(LineSource& lines) {
  MameConfig c;
  // Set here because this is reached only once the file has opened; the failure branch in
  // ReadMameConfig leaves it false.
  c.fileFound = true;
  std::string line;
  bool havePath = false, haveExe = false;
  while (lines.ReadLine(line)) {
    if (StartsWithNoCase(line, "PATH")) {
      havePath = ValueOf(line, c.mamePath);
      break;
    }
  }
  if (!havePath) {
    c.problem = "mame.cfg has no PATH line";
    return c;
  }
  while (lines.ReadLine(line)) {
    if (StartsWithNoCase(line, "EXE")) {
      haveExe = ValueOf(line, c.mameExe);
      break;
    }
  }
  // Runs before the EXE check, so the folder always ends in a separator: "C:\mame" becomes
  // "C:\mame\", and an empty PATH becomes "\".
  if (c.mamePath.empty() || (c.mamePath.back() != '\\' && c.mamePath.back() != '/')) {
    c.mamePath += '\\';
  }
  if (!haveExe) {
    c.problem = "mame.cfg has no EXE line after its PATH line";
    return c;
  }
  // Only an empty PATH can leave "\" alone here.
  if (c.mamePath == "\\")
    c.problem = "mame.cfg has an empty PATH";
  else if (c.mameExe.empty())
    c.problem = "mame.cfg has an empty EXE";
  return c;
}

MameConfig ReadMameConfig(const fs::path& cfgFile) {
  auto lines = FileLines::Open(cfgFile);
  if (!lines) {
    MameConfig c;
    c.problem = "no mame.cfg in the cfgs folder";
    return c;
  }
  MameConfig c = ParseMameConfigLines(*lines);
  if (!c.problem.empty()) return c;
  // front() is safe because the path is never empty after the separator was added.
  std::string folderText = c.mamePath.front() == '\\' ? ResolveAppPath(c.mamePath) : c.mamePath;
  auto folder = FindFileNoCase(folderText);
  std::error_code ec;
  // Passing ec makes is_directory return false on an error instead of throwing.
  if (!folder || !fs::is_directory(*folder, ec)) {
    c.problem = "MAME folder " + folderText + " does not exist";
    return c;
  }
  auto program = FindFileNoCase(folderText + c.mameExe);
  // The program must exist and must not be a directory.
  if (!program || fs::is_directory(*program, ec)) {
    c.problem = "MAME program " + folderText + c.mameExe + " does not exist";
    return c;
  }
  c.folder = *folder;
  c.program = *program;
  c.usable = true;
  return c;
}

}  // namespace tv::gen
