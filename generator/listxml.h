// MAME's -listxml output read as a stream (today's MAME has no -listinfo). The text is fed in
// chunks as it arrives and each <machine> becomes the record the listinfo layout would have
// given; no document is built, only the machine being read is held.
//
// Mapping of one <machine>:
//  - runnable="no" (devices) is skipped; isbios="yes" is a BIOS set, the old "resource (" block:
//    its driver status and driver source stay empty;
//  - rom = name, description, manufacturer ("" when missing), year ("????" when missing or empty),
//    cloneOf = cloneof or the machine's own name, driverSource = sourcefile, emulator "MAME";
//  - driverStatus = "Working " W " Correct Colors " C " Sound " S " Flip Screen " F from <driver>
//    and <feature>: W "No(1)" when status="preliminary" (not working, or unemulated protection,
//    graphics, palette or sound), else "Yes"; C "No" / "Close" when the palette feature is
//    unemulated / imperfect, else "Yes"; S "None" with nosoundhardware="yes", "No" / "Partial"
//    when the sound feature is unemulated / imperfect, else "Yes"; F "No" with
//    cocktail="preliminary", else "Yes". "na" without a <driver> element;
//  - video from the first <display>: "screen " type " orientation " vertical|horizontal
//    [" x " W " y " H] " freq " refresh, with W and H as seen on the screen (swapped for a display
//    rotated by 90 or 270); "na" without a display;
//  - input: "players " P, then " control " C for each distinct control (joy with ways N is
//    "joyNway", ways "vertical2" is "vjoy2way", doublejoy and triplejoy likewise; other types by
//    their name), " buttons " B (most buttons of one control, 0 when none), " coins " N when
//    given, " service yes" / " tilt yes" when set; "na" without an <input> element.
// Category and version are left empty for the caller's category look-up.
//
// MAME writes one element a line, and four fifths of its 269 MB are elements a catalogue never
// uses (ROMs, DIP switches, ports, device references, slots, ...). A line that holds exactly one
// such tag and nothing else is dropped before the XML parser sees it, which cuts the parser's
// work by about 80%; anything else, including a cut-off last line, goes to the parser as is, so
// malformed or truncated output is still reported.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shared/record.h"

namespace tv::gen {

class ListXmlReader {
 public:
  using MachineFn = std::function<void(GameRecord&)>;
  explicit ListXmlReader(MachineFn onMachine);
  ~ListXmlReader();
  ListXmlReader(const ListXmlReader&) = delete;
  ListXmlReader& operator=(const ListXmlReader&) = delete;

  // Parses the next piece of the text. False once the text is malformed (further calls are
  // ignored); Error() then says where and why.
  bool Feed(const char* data, size_t size);
  bool Feed(std::string_view s) { return Feed(s.data(), s.size()); }
  // The end of the text: false when it is cut off or malformed.
  bool Finish();

  const std::string& Error() const { return error_; }
  size_t machines() const { return machines_; }  // records given to onMachine
  size_t skipped() const { return skipped_; }    // machines with runnable="no"

  struct State;

 private:
  bool Fail();
  bool Parse(const char* data, size_t size, bool final);
  void FilterLine(const char* line, size_t size);
  std::string carry_;     // an incomplete last line, waiting for the rest
  std::string filtered_;  // the lines of one Feed that reach the parser
  std::unique_ptr<State> state_;
  std::string error_;
  size_t machines_ = 0;
  size_t skipped_ = 0;
  bool failed_ = false;
};

}  // namespace tv::gen
