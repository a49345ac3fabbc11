// The Visual Pinball launcher dat (VPLAUNCHER.DAT in the dats folder): one table a line, fields
// separated by "\": 0 table name, 1 an addition to the name, 4 year, 5 manufacturer, 6 kind
// ("Historic" for the simulation of a real machine). Empty lines are skipped.
#pragma once

#include <string_view>
#include <vector>

#include "generator/line_reader.h"
#include "shared/record.h"

namespace tv::gen {

class RunView;

inline constexpr std::string_view kVisualPinballDat = "VPLAUNCHER.DAT";

// One record per non-empty line, emulator "VisualPinball". A line with fewer than seven fields
// is read with the missing fields empty. Returns the number of records added.
size_t ParseVisualPinball(LineSource& in, std::vector<GameRecord>& out, RunView* view = nullptr);

}  // namespace tv::gen
