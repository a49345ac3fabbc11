// Virtual directories: the blocks of dirs.ini between "[startvd]" and "[/startvd]", each a
// "[path]" line followed by five lines (logo=, caption=, clones=, search:, filters:), and the
// filling of the visible list from the current directory.
//
// The full reader (rebuild) matches the tags by their first characters without regard to case;
// the quick reader (start-up) and the directory counter match them exactly, in lower case.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/catalogue.h"

namespace tv {

struct SearchContext;

// Outcome of a reader.
enum class VdirsStatus {
  kOk,
  kDirsIniMissing,  // the caller shows kDirsIniMissingText and ends the program
};
inline constexpr std::string_view kDirsIniMissingText =
    "Dirs.ini Not Found Please Replace and try again";

// One block as the readers see it.
struct VdirBlock {
  std::string logo;     // element 1 of line 1 split on "="
  std::string caption;  // line 2, likewise
  int16_t clones = 0;   // line 3, likewise, as a whole number
  std::string search;   // element 1 of line 4 split on ":"
  std::string filters;  // element 1 of line 5 split on ":" (empty without ":")
};

// Element 1 of text split on sep (the text between the first and the second sep); empty when
// the text has no sep.
std::string SplitElement1(std::string_view text, char sep);

// The blocks of a dirs.ini text. full: the full reader's tag matching and all five lines; else the
// quick reader's (lines 4 and 5 skipped, search and filters left empty). A block cut short by the
// end of the text is not returned.
std::vector<VdirBlock> ParseVdirBlocks(std::string_view text, bool full);

// Lines of a dirs.ini text whose trimmed text is exactly "[path]".
int CountPathLines(std::string_view text);

// Quick reader: DirLogo, DirCaption, DirClones of every block from CurrentDir on (the caller sets
// CurrentDir to 0 first); LastDir = last block. CurrentDir is left as it was.
VdirsStatus OpenVdirsInitial(CatalogueLists& lists);

// Full reader, run by the rebuild: all four headers, and for every block from CurrentDir on the
// list built and cached (SetupLists, WriteLists) or, for a search string "FAVORITES" in any case,
// the favorites loaded (FavoriteDir set). status receives the texts for the status label.
// Write failures are reported through status and collected in errors.
VdirsStatus OpenVdirs(CatalogueLists& lists, SearchContext& search,
                      const std::function<void(const std::string&)>& status,
                      std::vector<std::string>* errors = nullptr);

// The visible list of the current directory and its logo.
struct VisibleList {
  std::vector<std::string> items;  // descriptions (field 1), or the single "No Games Available"
  bool noGames = false;            // the list shows "No Games Available"
  int selected = 0;                // item 0 is selected
  std::string pathCaption;         // DirCaption of the directory (set when the skin shows the path)
  bool setPathCaption = false;
  // Logo: LogoImage is a file to show ("" = none). prepareLogo: a ".png" to pass through the
  // image loader first; otherwise the path is handed on as it is. hideLogo: hide the element.
  std::string LogoImage;
  bool prepareLogo = false;
  bool hideLogo = false;
};

struct PopulateOptions {
  bool showPath = true;  // the skin shows the path element
  bool showLogo = true;  // the skin shows the logo element
  bool LogoGeneration = true;
};

inline constexpr std::string_view kNoGamesAvailable = "No Games Available";

// populateList as data: the items of directory CurrentDir (entries before the first empty field 0
// and below N) and the logo choice.
VisibleList populateList(const CatalogueLists& lists, const PopulateOptions& options);

}  // namespace tv
