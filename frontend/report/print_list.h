// The game list report ("Print List Stats"): the current list written to a text file, shaped by
// template.txt in the application folder, or as a plain list in gamelist.txt without one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/catalogue.h"
#include "frontend/core/emu_config.h"

namespace tv {

// A template.txt read into its parts. Markers are whole lines compared exactly.
struct ReportTemplate {
  std::string fileName;  // first line (placeholders allowed)
  std::vector<std::string> header, entry, footer;
  // Markers not found (the reading stopped at the end of the file); what was found is used.
  std::vector<std::string> missingMarkers;
};
ReportTemplate ParseReportTemplate(std::string_view text);

struct PrintResult {
  bool ok = false;
  std::filesystem::path file;  // the report written (or attempted)
  std::string message;         // for the operator when something went wrong, else empty
};

// PrintList: the report of directory CurrentDir over `count` entries (the items of the visible
// list: a list showing "No Games Available" counts 1). values carries the placeholders' other
// values (caption, dirnum, selectedRom, ...). The file is replaced safely.
PrintResult PrintList(const CatalogueLists& lists, int count, const PlaceholderValues& values);

// The texts without touching files (for tests and the fuzzer).
std::string PlainReportText(const CatalogueLists& lists, int count);
std::string TemplateReportText(const ReportTemplate& t, const CatalogueLists& lists, int count,
                               const PlaceholderValues& values);
// The output name of a template (first line expanded for entry 0; inserted values cannot add
// folders).
std::string TemplateFileName(const ReportTemplate& t, const CatalogueLists& lists,
                             const PlaceholderValues& values);

}  // namespace tv
