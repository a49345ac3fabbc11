// The first-run setup: one pass of questions that points mame.cfg at MAME, fetches the category
// file, checks dirs.ini and runs the list generator, then tells the front end (NeedsRestarted = 1
// in [BookKeeping] of frontend.ini) to rebuild its lists at its next start.
//
// 1. "Would you like to create one now?" No: the "must make a master list" box, then step 7.
// 2. Starter mame.cfg and dirs.ini where they are missing (wizard/starter_files.h); offer to edit
//    cfgs/mame.cfg. Then, when mame.cfg names no MAME that runs, offer a MAME found
//    on this machine; when there is none at all, say so and how to install it, and go to step 7
//    (a generator without MAME cannot make the list; the setup runs again at the next start).
// 3. Offer the category file's download page, then the box about saving and extracting it.
// 4. Offer to edit dirs.ini.
// 5. "Ok now let's generate that list."
// 6. `tallyforge -s` in "list generator" below the application folder, waited for.
// 7. NeedsRestarted = 1.
// Nothing is remembered between runs; the results of the editor, browser and generator are not
// examined.
#pragma once

#include "wizard/environment.h"
#include "wizard/prompt.h"
#include "wizard/runner.h"

namespace tv::wiz {

struct SetupOutcome {
  bool generatorRan = false;
  bool flagWritten = false;  // NeedsRestarted = 1 reached frontend.ini
};

SetupOutcome RunSetup(const SetupEnvironment& env, Prompt& prompt, ProgramRunner& runner);

// The generator program: "tallyforge" in the "list generator" folder, else beside the wizard,
// else on the search path.
std::optional<std::filesystem::path> FindGenerator(const SetupEnvironment& env);

}  // namespace tv::wiz
