// template.txt: the reading of its parts and the report written from them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/report/print_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static tv::CatalogueLists lists = [] {
    tv::CatalogueLists l;
    l.N = 10;
    l.Dimension(0);
    for (int i = 0; i < 3; ++i) {
      tv::GameRecord r;
      r[tv::kRom] = "rom" + std::to_string(i);
      r[tv::kDescription] = "../Game/" + std::to_string(i);
      l.dirs[0].push_back(r);
    }
    return l;
  }();
  tv::ReportTemplate t = tv::ParseReportTemplate(text);
  tv::PlaceholderValues v;
  v.caption = "Caption";
  tv::TemplateReportText(t, lists, 4, v);
  std::string name = tv::TemplateFileName(t, lists, v);
  // Catalogue text never adds folders to the report's name: every separator in it comes from
  // the template's own first line.
  auto seps = [](std::string_view s) {
    size_t n = 0;
    for (char c : s) n += c == '/' || c == '\\';
    return n;
  };
  if (seps(name) > seps(t.fileName)) std::abort();
  return 0;
}
