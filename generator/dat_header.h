// The emulator a dat file belongs to. A ClrMamePro dat opens with a header block
//
//   clrmamepro (
//       name "Nebula"
//   )
//
// whose name becomes the emulator of every game in the file (and so the cfgs/<name>.cfg that
// launches them and the <name>catver.ini that categorises them). A file without such a header
// among its first ten lines is a MAME-layout file.
#pragma once

#include <string>

#include "generator/line_reader.h"

namespace tv::gen {

// Reads up to ten lines looking for a line that, cleaned and upper-cased, begins with
// "CLRMAMEPRO ("; from there reads on to the first line beginning with "NAME " and returns the
// text after "name", trimmed. "MAME" when the first ten lines hold no header, or when the header
// closes (a line ")") or the file ends before a name line. The lines read are consumed: the game
// parser goes on after them.
std::string ScanDatHeader(LineSource& in);

}  // namespace tv::gen
