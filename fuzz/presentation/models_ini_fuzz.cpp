// 3dModels.ini: the rules and default line choosing a game's 3D cabinet. Whatever the file says,
// the model chosen is "" or a file below the models folder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "frontend/core/artwork.h"
#include "fuzz/fuzz_folder.h"
#include "shared/paths.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::fuzz::ScratchFolder folder;
  static const bool made = [] {
    for (const char* file : {"models/cab/cab.x", "models/sub/def.x", "outside.x"})
      folder.Put(file, "xof 0303txt 0032\n");
    return true;
  }();
  (void)made;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  folder.Put("3dModels.ini", text);
  tv::GameRecord g;
  g[tv::kRom] = "pacman";
  g[tv::kCloneOf] = "puckman";
  g[5] = "NEO";
  g[tv::kDescription] = std::string(text.substr(0, 16));
  const std::string model = tv::ChooseModel(folder.path(), g);
  if (model.empty()) return 0;
  const fs::path models = fs::weakly_canonical(folder.path() / "models");
  const fs::path chosen = fs::weakly_canonical(models / tv::NativePath(model).relative_path());
  const auto [end, _] = std::mismatch(models.begin(), models.end(), chosen.begin(), chosen.end());
  if (end != models.end()) std::abort();
  return 0;
}
