// Finding MAME for the operator after the mame.cfg step: when cfgs/mame.cfg (read as the list
// generator reads it) does not name a program that runs, a `mame` on the program search path or
// in the games folders is looked for, and its place can be written into mame.cfg.
// "Runs" means that `PROGRAM -help` ends with status 0 within kMameAnswerTime.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "wizard/environment.h"
#include "wizard/runner.h"

namespace tv::wiz {

inline constexpr std::chrono::milliseconds kMameAnswerTime{20000};

struct MameSearch {
  bool configuredRuns = false;                 // mame.cfg names a MAME that answers
  std::string problem;                         // otherwise: why not, in words for the operator
  std::optional<std::filesystem::path> found;  // a MAME that answers, found elsewhere
};

bool MameAnswers(ProgramRunner& runner, const std::filesystem::path& program);

// Checks mame.cfg and, when it names no MAME that runs, looks for one.
MameSearch FindMame(const SetupEnvironment& env, ProgramRunner& runner,
                    const std::filesystem::path& cfgFile);

// The text of mame.cfg after pointing it at program: [Config] path (its folder, ending in "/")
// and exe (its file name) set, every other line kept. EXE lines before the PATH line are dropped,
// since the generator takes the first EXE after PATH and would keep an old program otherwise.
std::string MameCfgWithProgram(std::string_view text, const std::filesystem::path& program);

// Writes that text over mame.cfg (safe replacement; a missing file or cfgs folder is created).
bool UseMame(const std::filesystem::path& cfgFile, const std::filesystem::path& program,
             std::string* error = nullptr);

}  // namespace tv::wiz
