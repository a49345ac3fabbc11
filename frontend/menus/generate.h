// Generate Gamelist: runs the catalogue generator "tallyforge -s" in the "list generator" folder
// of the application folder and waits for it (its own window is what the operator sees meanwhile),
// then "injector -s" there when UseInjector is on. The caller rebuilds the lists when the
// generator succeeded; a generator that fails, is cancelled or cannot start leaves the catalogue
// and the lists as they were.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tv {

// The screen around the wait, as for a game (the launcher's host provides them).
struct GenerateScreen {
  std::function<void()> release;       // hide the front end's window, free its textures
  std::function<void()> takeBack;      // show it again with the focus
  std::function<void()> flushInput;    // drop what was pressed meanwhile
  std::function<void()> whileWaiting;  // about every 50 ms of the wait
};

enum class GenerateOutcome { kDone, kGeneratorMissing, kGeneratorFailed };

struct GenerateResult {
  GenerateOutcome outcome = GenerateOutcome::kDone;
  int exitCode = 0;
  std::string error;
};

// Status texts.
inline constexpr const char* kGeneratorMissingText =
    "Tallyforge Not Found... The Gamelist Was Not Generated";
inline constexpr const char* kGeneratorFailedText =
    "Gamelist Generation Did Not Finish... Lists Unchanged";

// appFolder: the application folder (native); programFolder: where this program lives (the
// generator is looked for in "list generator" first, then there).
GenerateResult RunGenerator(const std::filesystem::path& appFolder,
                            const std::filesystem::path& programFolder, bool useInjector,
                            const GenerateScreen& screen);

}  // namespace tv
