// The generator's reading of the front end's cfgs/mame.cfg: it looks only for the PATH line and
// the first EXE line after it (so an EXE line before PATH is skipped). A value is the text
// between the first "=" of its line and the next "=" or the line end, trimmed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "generator/line_reader.h"

namespace tv::gen {

struct MameConfig {
  bool fileFound = false;  // cfgs/mame.cfg exists
  bool usable = false;     // PATH and EXE name an existing folder and program
  std::string mamePath;    // as configured, ending in "\" ("\" alone when PATH was empty)
  std::string mameExe;
  std::filesystem::path folder;   // MAME's folder on this machine
  std::filesystem::path program;  // MAME's program on this machine
  std::string problem;            // why it is not usable
};

// PATH and EXE as the old generator read them; the problem names a missing line.
MameConfig ParseMameConfigLines(LineSource& lines);
// Reads the file, then checks the folder and program (a folder beginning with "\" lies below the
// application folder; names are found without regard to case).
MameConfig ReadMameConfig(const std::filesystem::path& cfgFile);

}  // namespace tv::gen
