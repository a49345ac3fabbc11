#include "generator/dat_header.h"

#include "generator/listinfo.h"
#include "shared/text.h"

namespace tv::gen {

std::string ScanDatHeader(LineSource& in) {
  std::string raw, line;
  bool header = false;
  for (int i = 0; i < 10 && in.ReadLine(raw); ++i) {
    line = UpperAscii(CleanListInfoLine(raw));
    if (line.rfind("CLRMAMEPRO (", 0) == 0) {
      header = true;
      break;
    }
  }
  if (!header) return "MAME";
  // The header line itself may carry the name ("clrmamepro ( name X )" is not the layout, but
  // the name line is searched from the header line on).
  for (;;) {
    line = CleanListInfoLine(raw);
    if (UpperAscii(line).rfind("NAME ", 0) == 0) {
      std::string name = Trim(line.substr(4));
      return name.empty() ? std::string("MAME") : name;
    }
    if (line == ")") return "MAME";
    if (!in.ReadLine(raw)) return "MAME";
  }
}

}  // namespace tv::gen
