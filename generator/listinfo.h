// The block layout of MAME's old -listinfo output and of ClrMamePro dat files:
//
//   game (
//       name pacman
//       description "Pac-Man (Midway)"
//       video ( screen raster orientation vertical x 224 y 288 )
//   )
//
// A block opens with a line holding "game (" (or "resource (" for a BIOS set) and closes with a
// line ")". The parser keeps the old generator's reading exactly, quirks included, because dat
// files written for it rely on them: the scan for an opening line runs only before the first
// block, later blocks are delimited by closing lines alone, and the line after a ")" is read and
// never kept (so a "resource (" line is seen only when one line separates the blocks).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/line_reader.h"
#include "shared/record.h"

namespace tv::gen {

class CategoryFile;
class RunView;

// Removes every LF, CR, tab and double quote, then blanks at both ends.
std::string CleanListInfoLine(std::string_view raw);
// Whether a cleaned line enters the block text: not empty, not ")", and not beginning with
// "history", "rom", "dipswitch" or "chip" (exact case).
bool KeptInBlock(std::string_view cleaned);

// The value of keyword in the block text: from the first occurrence of the keyword (exact case,
// anywhere) to the end of its line, starting with the keyword's last character, trimmed. Nothing
// when the keyword is absent. "name " on "name pacman" gives "pacman"; "video (" on
// "video ( screen raster )" gives "( screen raster )".
std::optional<std::string> GetSlot(std::string_view blockText, std::string_view keyword);

// One line of MAME's -gamelist table as a status text:
// "Working " + col 37-43 + " Correct Colors " + 45-51 + " Sound " + 53-59 + " Flip Screen " +
// 61-67.
std::string GameStatusFromLine(std::string_view line);
// The driver source of one -listdetails line: characters 10 to 19, trimmed.
std::string DriverSourceFromLine(std::string_view line);

// The two other MAME outputs read one line per game, in step with the game blocks.
struct Lockstep {
  LineSource* details = nullptr;   // listdetails.dat, past its two header lines
  LineSource* gamelist = nullptr;  // gamelist.dat, past its header and rule
};

struct ListInfoOptions {
  bool mameList = false;  // MAME's own output: lockstep reads, "TLTC", no "driver (" slot
  std::string emulator;   // field 5 of every record
  CategoryFile* categories = nullptr;  // nothing: category and version stay empty
  Lockstep lockstep;
  RunView* view = nullptr;
};

struct ListInfoCounts {
  size_t records = 0;  // records collected, those with an empty name included
  size_t resources = 0;
  size_t lockstepMissing = 0;  // games for which a lockstep file had no line left
};

// Parses blocks from the current position of in (after any header lines already read) until the
// end, appending one record per block to out.
ListInfoCounts ParseListInfoBlocks(LineSource& in, const ListInfoOptions& options,
                                   std::vector<GameRecord>& out);

// Steps a gamelist.dat source past its header: lines up to one beginning "| Game Name", then one
// more (the rule). False when no such line exists (the source is then exhausted).
bool SkipGamelistHeader(LineSource& gamelist);

}  // namespace tv::gen
