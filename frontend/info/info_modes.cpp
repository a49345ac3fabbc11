/*
 * Builds the text or picture that each information mode shows for one catalogue entry. Data-file
 * modes locate their file under mamedats through DataFile, which first rejects names that are not
 * plain file names. They then ask InfoDataFiles for the entry by ROM name and put the result under
 * a heading, while the fixed replies come from the CR LF helpers.
 */
#include "frontend/info/info_modes.h"

#include <fstream>
#include <sstream>

#include "frontend/presentation/image_fit.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr const char* kKindFolders[] = {"marquees\\", "flyers\\", "cabinets\\", "snap\\",
                                        "titles\\"};
constexpr const char* kMissingPicture[] = {"No marquee found :(", "No flyer found :(",
                                           "No  cabinet found :(", "No snapshot found :(",
                                           "No title snapshot found :("};

// A name taken from the catalogue may only name a file in its own folder.
bool PlainFileName(std::string_view name) {
  // Any separator of either kind, and the dot names, are refused, so a ROM or emulator name cannot
  // lead outside the folder.
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
         name != "..";
}

// The data file name in the mamedats folder, found without regard to case.
std::optional<fs::path> DataFile(const fs::path& appFolder, const std::string& name) {
  if (!PlainFileName(name)) return std::nullopt;
  auto found = FindFileNoCase(appFolder / "mamedats" / name);
  // A folder that bears the name is not taken as a data file.
  if (found && fs::is_regular_file(*found)) return found;
  return std::nullopt;
}

std::string NeedFile(std::string_view name) {
  return std::string(kCrLf) + std::string(kCrLf) + "You need to install a " + std::string(name) +
         "!";
}

std::string NoEntry() {
  return std::string(kCrLf) + std::string(kCrLf) + "No entry available :(";
}

std::string Headed(std::string_view heading, std::string_view text) {
  return std::string(heading) + std::string(kCrLf) + std::string(kCrLf) + std::string(text);
}

}  // namespace

int NextInfoMode(int mode) {
  // Out-of-range values wrap as well: 8 and 12 both give 0, and PrevInfoMode turns both 0 and -3
  // into 8.
  return mode >= kInfoModeCount - 1 ? 0 : mode + 1;
}
int PrevInfoMode(int mode) {
  return mode <= 0 ? kInfoModeCount - 1 : mode - 1;
}
bool IsPictureMode(int mode) {
  return mode >= kInfoMarquee && mode <= kInfoTitle;
}

std::string GetListInfo(const GameRecord& e) {
  // The empty first element makes the text open with a line end. Empty fields still print their
  // caption, so a record with no parent gives "Parent Rom Name:  ".
  const std::string lines[] = {
      "",
      e[kDescription],
      "Made by:  " + e[kManufacturer] + " in " + e[kYear],
      "",
      "Rom Name:  " + e[kRom],
      "Parent Rom Name:  " + e[kCloneOf],
      "Emulated by  " + e[kEmulator] + " since version " + e[kVerAdded],
      "Game Style:  " + e[kCategory],
  };
  std::string text;
  for (const std::string& l : lines) {
    // Comparing addresses puts a CR LF before every line except the first, and none after the
    // last.
    if (&l != &lines[0]) text += kCrLf;
    text += l;
  }
  return text;
}

std::string getinfo(InfoDataFiles& files, const fs::path& appFolder, const GameRecord& entry) {
  const std::string first = entry[kEmulator] + "info.dat";
  auto file = DataFile(appFolder, first);
  if (!file) file = DataFile(appFolder, "mameinfo.dat");
  // The not-installed text names the emulator's own file, not the mameinfo.dat fallback.
  if (!file) return NeedFile(first);
  auto text = files.DatEntry(*file, entry[kRom]);
  return text ? Headed("MAME Info", *text) : NoEntry();
}

std::string gethistory(InfoDataFiles& files, const fs::path& appFolder, const GameRecord& entry) {
  // The name is compared upper-cased, so an emulator named "mame" or "Mame" also reads plain
  // history.dat on the first try.
  const std::string emulator = UpperAscii(entry[kEmulator]) == "MAME" ? "" : entry[kEmulator];
  const std::string first = emulator + "history.dat";
  auto file = DataFile(appFolder, first);
  if (!file) file = DataFile(appFolder, "history.dat");
  if (file) {
    auto text = files.DatEntry(*file, entry[kRom]);
    return text ? Headed("History", *text) : NoEntry();
  }
  // Today's history data comes as XML; a clone without an entry of its own shows its parent's.
  auto xml = DataFile(appFolder, "history.xml");
  // Reached only when no .dat history exists; the message still names the first .dat file looked
  // for.
  if (!xml) return NeedFile(first);
  auto text = files.XmlHistoryEntry(*xml, entry[kRom]);
  // The parent is tried only when it differs from the entry itself, so an empty or self-naming
  // parent costs no second look-up.
  if (!text && !entry[kCloneOf].empty() && entry[kCloneOf] != entry[kRom])
    text = files.XmlHistoryEntry(*xml, entry[kCloneOf]);
  return text ? Headed("History", *text) : NoEntry();
}

std::string GetGameFaq(const fs::path& appFolder, const GameRecord& entry) {
  // A clone reads its parent's FAQ; the ROM name is used only when there is no parent.
  const std::string& name = entry[kCloneOf].empty() ? entry[kRom] : entry[kCloneOf];
  if (PlainFileName(name)) {
    auto found = FindFileNoCase(appFolder / "mamedats" / "gamefaqs" / (name + ".faq"));
    if (found && fs::is_regular_file(*found)) {
      // The file is read in binary and returned as is, with no line-end or encoding change here.
      std::ifstream in(*found, std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      return all.str();
    }
  }
  return std::string(kCrLf) + std::string(kCrLf) +
         "A gamefaq for this game wasn't found.  Go to www.gamefaqs.com, look up the game in "
         "question and make your own!";
}

InfoPicture shotRefresh(const Settings& settings, ArtworkIndex& artwork, const GameRecord& entry,
                        int mode, const Rect& window, const Rect& inner) {
  InfoPicture out;
  if (!IsPictureMode(mode)) return out;
  const bool primary = PrimaryArtworkMode(settings, entry);
  artwork.BeginPass();
  // The mode picks the kind's folder: marquee (3) maps to index 0 and title (7) to index 4.
  auto file = FindArtwork(artwork, ArtworkSearchFolders(settings, entry),
                          kKindFolders[mode - kInfoMarquee], entry[kRom], entry[kCloneOf]);
  if (!file) return out;
  out.rect = primary ? window : inner;
  out.file = FitPicture(*file, out.rect, primary ? window : inner);
  return out;
}

std::string MissingPictureText(int mode) {
  if (!IsPictureMode(mode)) return "";
  // Unlike the other replies, this one opens with a single line end.
  return std::string(kCrLf) + kMissingPicture[mode - kInfoMarquee];
}

}  // namespace tv
