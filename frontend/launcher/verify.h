// Asking MAME whether a game's ROM set is complete before it is launched, and finding a working
// clone of a game the catalogue marks as not working.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// How MAME's -verifyroms report judges the set.
struct VerifyVerdict {
  enum class Kind {
    kGood,        // "OK", or "romset N ... is good" / "romset N is best available" for set N
    kOtherSet,    // "is best available" naming another set (its name in otherSet)
    kIncomplete,  // anything else, and an empty or missing report
  } kind = Kind::kIncomplete;
  std::string otherSet;
};

// Reads the first line of the report for set N. Besides the "OK" of older MAME builds, today's
// "romset pacman [puckman] is good" and "romset pong is best available" (same set) count as good.
VerifyVerdict ReadVerifyLine(std::string_view first_line, std::string_view set);

// Callbacks of the verification: the status label and a frame.
struct VerifyUi {
  std::function<void(std::string_view)> status;
  std::function<void()> draw;
  std::function<void()> focus;
  std::function<void()> while_waiting;
};

// Verifies the set of the ROM argument (a bare name, or a path whose last part less its four-
// character extension is the set) by running program X in folder F as "X N -verifyroms" with its
// standard output written to verify.txt in the application folder (the old report is deleted
// first; the emulator's folder is often not writable). Returns "1" (good,
// "Checks Ok"), the argument with the set's name replaced by the better set's when that file
// exists ("Parent Rom Invalid, Using Clone"), or "0" ("Incomplete Rom").
std::string VerifyRom(std::string_view folder, std::string_view program, std::string_view rom_arg,
                      const VerifyUi& ui = {});

// True when name + ".zip" exists in one of the ROM folders (tried in order).
bool CheckifExists(std::string_view rom, const std::vector<std::string>& rom_dirs);

// The first working clone of rom in the catalogue file masterlist.lst of the application folder
// (field 9 begins "Working Yes", field 4 is rom, field 0 is not rom) whose ROM file exists; empty
// when there is none.
std::string FindNextClone(std::string_view rom, const std::vector<std::string>& rom_dirs);

}  // namespace tv
