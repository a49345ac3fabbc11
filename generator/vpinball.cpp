/*
 * Turns each non-empty line of the launcher dat into a GameRecord and adds it to out, showing each
 * one on the view when given.
 */
#include "generator/vpinball.h"

#include "generator/run_view.h"
#include "shared/text.h"

namespace tv::gen {

size_t ParseVisualPinball(LineSource& in, std::vector<GameRecord>& out, RunView* view) {
  size_t added = 0;
  std::string line;
  while (in.ReadLine(line)) {
    if (line.empty()) continue;
    std::vector<std::string_view> p = SplitView(line, '\\');
    // Padding to seven fields makes p[6] valid. Example: "Tbl\Ex" gives rom "Tbl Ex", clone of
    // "Tbl", and empty year and manufacturer.
    p.resize(std::max<size_t>(p.size(), 7));
    GameRecord r;
    r[kRom] = std::string(p[0]);
    if (!p[1].empty()) r[kRom] += " " + std::string(p[1]);
    r[kCloneOf] = std::string(p[0]);
    r[kDescription] = r[kRom];
    r[kYear] = std::string(p[4]);
    r[kManufacturer] = std::string(p[5]);
    // Any kind other than exactly "Historic", including empty, counts as original.
    r[kCategory] = p[6] == "Historic" ? "Pinball \\ Simulation" : "Pinball \\ Original";
    r[kVerAdded] = "????";
    r[kDriverStatus] = r[kVideo] = r[kInput] = r[kDriverSource] = "na";
    r[kEmulator] = "VisualPinball";
    if (view) {
      view->ShowRecord(r);
      view->Pump();
    }
    out.push_back(std::move(r));
    ++added;
  }
  return added;
}

}  // namespace tv::gen
