/*
 * Builds the wizard's message texts that carry a run-time detail, each by splicing the given
 * string into fixed English wording and returning a new string.
 */
#include "wizard/texts.h"

namespace tv::wiz {

std::string FoundMame(std::string_view program) {
  return "Found MAME at " + std::string(program) + ". Use it?";
}

// The reason lands mid-sentence, directly before ", and there is no mame program", so it should
// read as a clause without a closing full stop.
std::string NoMame(std::string_view why) {
  return "No MAME was found: " + std::string(why) +
         ", and there is no mame program on this computer.\r\n\r\n"
         "Install MAME first (on Debian: sudo apt install mame), then start the front end "
         "again and this setup will run once more.";
}

// Ends with kSaveZip, so after downloading by hand the operator still gets the saving
// instructions.
std::string NoBrowser(std::string_view address) {
  return "No web browser could be opened. Download the file from\r\n" + std::string(address) +
         "\r\n\r\n" + std::string(kSaveZip);
}

std::string NoEditor(std::string_view file) {
  return "No text editor could be started (set VISUAL or EDITOR to choose one). Open\r\n" +
         std::string(file) + "\r\nin an editor, save and close it, then press OK.";
}

std::string NoGenerator(std::string_view where) {
  return "The list generator (tallyforge) was not found in " + std::string(where) +
         ". The list cannot be generated.";
}

}  // namespace tv::wiz
