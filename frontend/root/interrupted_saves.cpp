/*
 * Removes the stale temporary files of the application folder, then of the lists folder, at
 * start-up.
 */
#include "frontend/root/interrupted_saves.h"

#include <filesystem>

#include "frontend/core/catalogue.h"
#include "shared/paths.h"
#include "shared/safe_file.h"

namespace tv {

void RemoveInterruptedSaves() {
  for (const std::filesystem::path& folder : {std::filesystem::path(AppPath()), ListsFolder()})
    RemoveStaleTemporaryFiles(folder);
}

}  // namespace tv
