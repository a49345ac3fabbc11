// Emulator configuration files: the upgrade of old files, the reading, and placeholder expansion.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/core/emu_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string cfg(text);
  if (tv::EmuConfigNeedsUpgrade(cfg)) {
    cfg = tv::UpgradeEmuConfigText(cfg);
    // An upgraded file is never upgraded again.
    if (tv::EmuConfigNeedsUpgrade(cfg)) std::abort();
  }
  tv::EmuConfig c = tv::ParseEmuConfig("fuzz", cfg);
  tv::GameRecord e;
  e[tv::kRom] = "pacman";
  e[tv::kRomFolder] = std::string(text.substr(0, 4));
  tv::PlaceholderValues v;
  v.RomDirs = {"C:\\roms\\"};
  v.selectedRom = "sel";
  tv::ExpandEntry(text, e, v);
  tv::ExpandSelected(c.CommandOverride + c.CommandLineOptions, e, v);
  // Without a "%" the text comes back unchanged.
  if (text.find('%') == std::string_view::npos && tv::ExpandEntry(text, e, v) != text) std::abort();
  return 0;
}
