/*
 * Looks for tallyforge in the application's "list generator" folder and then the program folder,
 * and runs it there with the front end's window released. The injector runs after it when asked.
 * Each child is started as an argument vector and waited on. The result reports a missing
 * generator, a non-zero exit or success, and once a generator is found the screen is taken back
 * before returning.
 */
#include "frontend/menus/generate.h"

#include "platform/process.h"
#include "shared/log.h"
#include "shared/paths.h"

namespace tv {

namespace {

// Starts program with "-s" (and extra arguments) in folder and waits; the exit code, or -1 when it
// could not start.
int StartAndWait(const std::filesystem::path& program, const std::filesystem::path& folder,
                 std::vector<std::string> extra, const GenerateScreen& screen, std::string* error) {
  // "-s" comes before the extras, so the generator gets "-s --appdir FOLDER".
  std::vector<std::string> argv{program.string(), "-s"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  SpawnOptions o;
  o.cwd = folder;
  const pid_t pid = SpawnProcess(argv, o, error);
  // A spawn that fails gives -1, which RunGenerator handles like any other non-zero exit.
  if (pid <= 0) return -1;
  return WaitProcess(pid, screen.whileWaiting);
}

}  // namespace

GenerateResult RunGenerator(const std::filesystem::path& appFolder,
                            const std::filesystem::path& programFolder, bool useInjector,
                            const GenerateScreen& screen) {
  GenerateResult r;
  std::filesystem::path folder = appFolder / "list generator";
  // A folder on disk whose name differs only in case replaces the constructed path.
  if (auto found = FindFileNoCase(folder)) folder = *found;
  std::error_code ec;
  // Errors go into ec and are ignored; a folder that cannot be made just holds no generator.
  std::filesystem::create_directories(folder, ec);
  auto generator = FindProgram("tallyforge", folder, false);
  if (!generator) generator = FindProgram("tallyforge", programFolder, false);
  if (!generator) {
    Log("generate: no tallyforge in " + folder.string() + " or " + programFolder.string());
    r.outcome = GenerateOutcome::kGeneratorMissing;
    return r;
  }
  // The window is released only after a generator is found, so the missing case returns without
  // touching the screen.
  if (screen.release) screen.release();
  r.exitCode = StartAndWait(*generator, folder, {"--appdir", appFolder.string()}, screen, &r.error);
  if (r.exitCode != 0) {
    Log("generate: tallyforge ended with " + std::to_string(r.exitCode) +
        (r.error.empty() ? "" : " (" + r.error + ")") + "; the lists stay as they were");
    r.outcome = GenerateOutcome::kGeneratorFailed;
  } else if (useInjector) {
    if (auto injector = FindProgram("injector", folder, false)) {
      std::string error;
      const int code = StartAndWait(*injector, folder, {}, screen, &error);
      if (code != 0) Log("generate: injector ended with " + std::to_string(code) + " " + error);
    } else {
      Log("generate: UseInjector is on but there is no injector in " + folder.string());
    }
  }
  if (screen.takeBack) screen.takeBack();
  if (screen.flushInput) screen.flushInput();
  return r;
}

}  // namespace tv
