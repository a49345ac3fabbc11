/*
 * Tests MAME programs by running them with -help, searches for one when the program named by
 * mame.cfg does not answer, and rewrites mame.cfg to name the one found. FindMame reads the config
 * as the generator does and returns at once when its program answers; otherwise it walks
 * searchPath, then gamesFolders, for a file called mame.
 */
#include "wizard/mame_finder.h"

#include "generator/mame_config.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::wiz {
namespace fs = std::filesystem;

bool MameAnswers(ProgramRunner& runner, const fs::path& program) {
  RunRequest request;
  request.argv = {program.string(), "-help"};
  request.cwd = program.parent_path();
  request.quiet = true;
  request.patience = kMameAnswerTime;
  // A MAME still running after kMameAnswerTime is killed and counts as not answering.
  request.killLate = true;
  const RunResult r = runner.Run(request);
  Log(program.string() + " -help: " +
      (!r.started ? "did not start"
       : !r.ended ? "no answer"
                  : "status " + std::to_string(r.code)));
  return r.started && r.ended && r.code == 0;
}

MameSearch FindMame(const SetupEnvironment& env, ProgramRunner& runner, const fs::path& cfgFile) {
  MameSearch search;
  const gen::MameConfig config = gen::ReadMameConfig(cfgFile);
  std::optional<fs::path> configured;
  if (config.usable) {
    configured = config.program;
    search.configuredRuns = MameAnswers(runner, config.program);
    if (search.configuredRuns) return search;
    search.problem = "mame.cfg names " + config.program.string() + ", which does not run";
  } else {
    search.problem = config.problem;
  }
  // searchPath comes before the games folders, so the first answering mame on PATH wins; empty
  // entries are skipped here, unlike in FindOnPath.
  const std::string folders = env.searchPath + ":" + env.gamesFolders;
  for (std::string_view dir : SplitView(folders, ':')) {
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / "mame";
    if (!IsExecutable(candidate)) continue;
    std::error_code ec;
    // The configured program has already failed, so the same file reached through another folder
    // or link is not run again; when equivalent fails, the candidate is tried.
    if (configured && fs::equivalent(candidate, *configured, ec)) continue;
    if (MameAnswers(runner, candidate)) {
      search.found = candidate;
      break;
    }
  }
  return search;
}

std::string MameCfgWithProgram(std::string_view text, const fs::path& program) {
  std::string folder = program.parent_path().string();
  // Example: /usr/games/mame gives path /usr/games/ and exe mame; a bare mame with no folder gives
  // path /.
  if (folder.empty() || folder.back() != '/') folder += '/';
  const std::string withPath = IniSetValue(text, "Config", "path", folder);
  std::string kept;
  bool pathSeen = false;
  // Each line keeps its own newline (the last line may have none), so the text is unchanged apart
  // from the dropped lines.
  for (std::string_view rest = withPath; !rest.empty();) {
    const size_t nl = rest.find('\n');
    const std::string_view line =
        rest.substr(0, nl == std::string_view::npos ? rest.size() : nl + 1);
    rest.remove_prefix(line.size());
    if (StartsWithNoCase(line, "PATH")) pathSeen = true;
    if (!pathSeen && StartsWithNoCase(line, "EXE") && line.find('=') != std::string_view::npos)
      continue;
    kept += line;
  }
  return IniSetValue(kept, "Config", "exe", program.filename().string());
}

bool UseMame(const fs::path& cfgFile, const fs::path& program, std::string* error) {
  std::string text;
  ReadWholeFile(cfgFile, text);
  std::error_code ec;
  fs::create_directories(cfgFile.parent_path(), ec);
  return ReplaceFileContents(cfgFile, MameCfgWithProgram(text, program), error);
}

}  // namespace tv::wiz
