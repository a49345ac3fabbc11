#include "wizard/setup.h"

#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "wizard/browser.h"
#include "wizard/editor.h"
#include "wizard/mame_finder.h"
#include "wizard/starter_files.h"
#include "wizard/texts.h"

namespace tv::wiz {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGeneratorName = "tallyforge";

// A file below the application folder as it is on disk (names without regard to case), or where
// it would be made.
fs::path AppFile(const SetupEnvironment& env, const fs::path& relative) {
  const fs::path wanted = env.appFolder / relative;
  if (auto found = FindFileNoCase(wanted)) return *found;
  return wanted;
}

fs::path GeneratorFolder(const SetupEnvironment& env) {
  return AppFile(env, "list generator");
}

void Edit(const SetupEnvironment& env, ProgramRunner& runner, Prompt& prompt,
          const fs::path& file) {
  // The editor must be able to save a file that is not there yet.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  EditFile(env, runner, prompt, file);
}

// After the mame.cfg step. False when there is no MAME at all (the operator has been told).
bool CheckMame(const SetupEnvironment& env, Prompt& prompt, ProgramRunner& runner) {
  const fs::path cfg = AppFile(env, "cfgs/mame.cfg");
  const MameSearch search = FindMame(env, runner, cfg);
  if (search.configuredRuns) return true;
  Log("MAME: " + search.problem);
  if (!search.found) {
    prompt.Tell(kTitle, NoMame(search.problem));
    return false;
  }
  if (prompt.Ask(kTitle, FoundMame(search.found->string()))) {
    std::string error;
    if (UseMame(cfg, *search.found, &error))
      Log("mame.cfg now names " + search.found->string());
    else
      Log("error: mame.cfg could not be written: " + error);
  }
  return true;
}

void FetchCategories(const SetupEnvironment& env, Prompt& prompt, ProgramRunner& runner) {
  // The operator is asked to save the download there.
  std::error_code ec;
  fs::create_directories(GeneratorFolder(env) / "catvers", ec);
  if (OpenAddress(env, runner, env.catverAddress))
    prompt.Tell(kProgramTitle, kSaveZip);
  else
    prompt.Tell(kProgramTitle, NoBrowser(env.catverAddress));
}

bool RunGenerator(const SetupEnvironment& env, Prompt& prompt, ProgramRunner& runner) {
  const fs::path folder = GeneratorFolder(env);
  std::error_code ec;
  fs::create_directories(folder, ec);
  auto program = FindGenerator(env);
  if (!program) {
    prompt.Tell(kTitle, NoGenerator(folder.string() + " or " + env.programFolder.string()));
    return false;
  }
  RunRequest request;
  // --appdir: the generator finds mame.cfg and writes masterlist.lst for this folder wherever
  // it is installed.
  request.argv = {program->string(), "-s", "--appdir", env.appFolder.string()};
  request.cwd = folder;
  const RunResult r = runner.Run(request);
  if (!r.started) {
    prompt.Tell(kTitle, NoGenerator(program->string() + " (" + r.error + ")"));
    return false;
  }
  Log("tallyforge ended with status " + std::to_string(r.code));
  return true;
}

}  // namespace

std::optional<fs::path> FindGenerator(const SetupEnvironment& env) {
  for (const fs::path& folder : {GeneratorFolder(env), env.programFolder}) {
    if (IsExecutable(folder / kGeneratorName)) return folder / kGeneratorName;
  }
  return FindOnPath(kGeneratorName, env.searchPath);
}

SetupOutcome RunSetup(const SetupEnvironment& env, Prompt& prompt, ProgramRunner& runner) {
  SetupOutcome outcome;
  Log("setup of " + env.appFolder.string());
  if (!prompt.Ask(kTitle, kAskCreate)) {
    prompt.Tell(kProgramTitle, kMustMakeList);
  } else {
    EnsureStarterFiles(env.appFolder, env.programFolder);
    if (prompt.Ask(kTitle, kAskMameCfg)) Edit(env, runner, prompt, AppFile(env, "cfgs/mame.cfg"));
    if (CheckMame(env, prompt, runner)) {
      if (prompt.Ask(kTitle, kAskCatver)) FetchCategories(env, prompt, runner);
      if (prompt.Ask(kTitle, kAskDirs)) Edit(env, runner, prompt, AppFile(env, "dirs.ini"));
      prompt.Tell(kTitle, kGenerate);
      outcome.generatorRan = RunGenerator(env, prompt, runner);
    }
  }
  outcome.flagWritten =
      IniWrite(env.appFolder / "frontend.ini", "BookKeeping", "NeedsRestarted", "1");
  if (!outcome.flagWritten) Log("error: NeedsRestarted could not be written to frontend.ini");
  return outcome;
}

}  // namespace tv::wiz
