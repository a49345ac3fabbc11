// What the information screen shows in each of its nine modes, built for one catalogue entry:
// the catalogue details, the MAME info entry, the history entry, five kinds of picture and the
// game FAQ. The texts are the screen's own, byte for byte (CR LF line ends); the data files'
// texts are passed on as the files hold them (the screen turns them into UTF-8 for display).
//
// Data files lie in the application folder's "mamedats" folder and are found without regard to
// case: mode 1 reads E + "info.dat", else "mameinfo.dat"; mode 2 reads E + "history.dat" (E taken
// as "" for MAME), else "history.dat", else "history.xml" (today's form, where a clone without an
// entry of its own shows its parent's); mode 8 reads "gamefaqs/" + parent (or ROM) + ".faq".
// E is the entry's emulator. A name holding a path separator or ".." never names a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/core/settings.h"
#include "frontend/info/data_files.h"
#include "frontend/core/artwork.h"
#include "frontend/presentation/screen_model.h"
#include "shared/record.h"

namespace tv {

enum InfoModeId : int {
  kInfoDetails = 0,
  kInfoMame = 1,
  kInfoHistory = 2,
  kInfoMarquee = 3,
  kInfoFlyer = 4,
  kInfoCabinet = 5,
  kInfoSnap = 6,
  kInfoTitle = 7,
  kInfoFaq = 8,
};
inline constexpr int kInfoModeCount = 9;

// The next mode (from 8 or more to 0) and the previous one (from 0 or less to 8).
int NextInfoMode(int mode);
int PrevInfoMode(int mode);
// Modes 3 to 7 show a picture; the others text.
bool IsPictureMode(int mode);

// Mode 0: the entry's catalogue details.
std::string GetListInfo(const GameRecord& entry);
// Modes 1 and 2: the entry of game in the emulator's info or history file, under its heading.
std::string getinfo(InfoDataFiles& files, const std::filesystem::path& appFolder,
                    const GameRecord& entry);
std::string gethistory(InfoDataFiles& files, const std::filesystem::path& appFolder,
                       const GameRecord& entry);
// Mode 8: the whole FAQ file of the game (its parent's), or where to find one.
std::string GetGameFaq(const std::filesystem::path& appFolder, const GameRecord& entry);

// Modes 3 to 7: the picture of the entry of a kind, fitted. In primary mode it is fitted into
// window (the whole window area), otherwise into inner (xpreview). Returns the file ("" none).
struct InfoPicture {
  std::string file;  // native path; "" when there is no picture
  Rect rect;         // where it is drawn, window units
};
InfoPicture shotRefresh(const Settings& settings, ArtworkIndex& artwork, const GameRecord& entry,
                        int mode, const Rect& window, const Rect& inner);
// The text shown in the pop-up when a picture mode has no picture.
std::string MissingPictureText(int mode);

}  // namespace tv
