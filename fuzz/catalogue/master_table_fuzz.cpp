// masterlist.lst: the master table must read every line as the record reader does, whatever the
// bytes (fields as offsets into the text, lines long or short, characters removed), and write it
// back as the record's line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/core/catalogue.h"
#include "frontend/core/list_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tv::MasterTable table;
  table.Load(std::string(text), INT64_MAX);
  size_t r = 0;
  tv::ForEachLine(text, [&](std::string_view line) {
    tv::GameRecord want = tv::ParseRecordLine(line);
    if (want[tv::kRom].empty()) {
      if (r != table.size()) std::abort();  // an empty field 0 ends the table
      return false;
    }
    if (r >= table.size()) std::abort();
    for (int f = 0; f < tv::kFieldCount; ++f) {
      if (table.Field(r, f) != want[f]) std::abort();
    }
    if (!(table.Record(r) == want)) std::abort();
    std::string out;
    table.AppendLine(out, r, 0);
    if (out != tv::FormatRecordLine(want) + "\r\n") std::abort();
    // A changed field 8 appears in the written line; the old value stays with its number.
    table.SetField(r, tv::kRomFolder, "CD");
    out.clear();
    table.AppendLine(out, r, table.RomFolderId(r));
    want[tv::kRomFolder] = "CD";
    if (out != tv::FormatRecordLine(want) + "\r\n") std::abort();
    ++r;
    return true;
  });
  if (r != table.size()) std::abort();
  if (table.LineCount() != tv::CountLines(text)) std::abort();
  return 0;
}
