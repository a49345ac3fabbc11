// tallyforge: writes the game catalogue masterlist.lst by running MAME.
//
//   tallyforge [-s] [--dir DIR] [--appdir DIR]
//
// -s (or -S) runs at once and ends by itself; without it the operator starts the run. The
// generator's folder is DIR, else the "list generator" folder of the application folder (the
// program's own folder when it is installed there); masterlist.lst goes to its parent folder.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "generator/generator.h"
#include "generator/terminal_view.h"
#include "generator/window_view.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace {

// The old switch rule: the text after the first "-", upper-cased, is "S".
bool IsSilentSwitch(std::string_view arg) {
  size_t dash = arg.find('-');
  if (dash == std::string_view::npos) return false;
  std::string_view rest = arg.substr(dash + 1);
  rest = rest.substr(0, rest.find('-'));
  return tv::UpperAscii(rest) == "S";
}

int RunTerminal(tv::gen::Generator& gen, bool silent) {
  tv::gen::TerminalView view;
  gen.SetView(&view);
  if (silent) return gen.Run().ExitCode();
  std::cout << "List Generator Version 5.0\n\n"
               "IMPORTANT NOTE:  This generator reads the mame.cfg file you have setup for the "
               "front end in the \"cfgs\" folder and makes it's own dat file by calling mame.  A "
               "mame dat file is not needed and shouldn't be included in this list.\n";
  int code = 0;
  for (;;) {
    std::cout << "\nDat files in " << (gen.ownFolder() / "dats").string() << ":\n";
    for (const auto& n : gen.DatFiles()) std::cout << "  " << n << "\n";
    std::cout << "\nPress Enter to generate the list (q and Enter to quit): " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer) || tv::StartsWithNoCase(tv::Trim(answer), "q")) break;
    code = gen.Run().ExitCode();
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  bool silent = false;
  std::string dir;
  bool appdirGiven = std::getenv("TORVALLE_HOME") && *std::getenv("TORVALLE_HOME");
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help") {
      std::cout << "usage: tallyforge [-s] [--dir DIR] [--appdir DIR]\n";
      return 0;
    }
    if ((a == "--dir" || a == "--appdir") && i + 1 < argc) {
      if (a == "--dir")
        dir = argv[i + 1];
      else
        appdirGiven = true;
      ++i;
      continue;
    }
    if (a.rfind("--dir=", 0) == 0) {
      dir = std::string(a.substr(6));
      continue;
    }
    if (a.rfind("--appdir=", 0) == 0) {
      appdirGiven = true;
      continue;
    }
    if (IsSilentSwitch(a)) silent = true;
  }

  fs::path app = tv::InitAppFolder(argc, argv);
  fs::path own;
  if (!dir.empty()) {
    own = fs::absolute(fs::path(dir)).lexically_normal();
    if (!own.has_filename()) own = own.parent_path();
  } else if (!appdirGiven && tv::EqualsNoCase(app.filename().string(), "list generator")) {
    own = app;
  } else {
    own = app / "list generator";
  }
  // The front end folder is always the parent of the generator's folder.
  tv::SetAppPath(own.parent_path().string());
  std::error_code ec;
  fs::create_directories(own, ec);
  tv::OpenLog(own / "tallyforge.log");
  // Saves of a run killed before its renames: the catalogue, the category files, the counts.
  for (const fs::path& folder : {own.parent_path(), own, own / "catvers"})
    tv::RemoveStaleTemporaryFiles(folder);

  tv::gen::Generator gen(own, nullptr);
  if (tv::gen::DisplayAvailable()) {
    int code = 0;
    if (tv::gen::RunInWindow(gen, silent, &code)) return code;
  }
  return RunTerminal(gen, silent);
}
