/*
 * Builds the game-list report text either from a parsed template or as a plain list. PrintList
 * picks the template when template.txt is found and is a regular file, otherwise gamelist.txt. It
 * then writes the text with ReplaceFileContents. ParseReportTemplate takes the first line as the
 * output name and then reads three marker-delimited parts, each searched for only after the
 * previous part ends.
 */
#include "frontend/report/print_list.h"

#include <system_error>

#include "frontend/core/list_files.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// Values put into the report's file name cannot add folders to it.
std::string FileNameValue(std::string_view v) {
  std::string out(v);
  // An empty value starts and stays not dots-only, so it comes back empty; "../x" becomes ".._x"
  // and ".." becomes "__".
  bool dotsOnly = !out.empty();
  for (char& c : out) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (c != '.') dotsOnly = false;
  }
  if (dotsOnly) out.assign(out.size(), '_');
  return out;
}

// A block: a line break before each line, and one final line break.
void AppendBlock(std::string& out, const std::vector<std::string>& lines, const RecordView& entry,
                 const PlaceholderValues& values) {
  // With lines {"A","B"} the output gains "\r\nA\r\nB\r\n", and an empty part still adds one
  // "\r\n".
  for (const auto& line : lines) {
    out += "\r\n";
    out += ExpandEntry(line, entry, values, true);
  }
  out += "\r\n";
}

}  // namespace

ReportTemplate ParseReportTemplate(std::string_view text) {
  ReportTemplate t;
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) {
    lines.push_back(line);
    return true;
  });
  size_t i = 0;
  // The first line is taken as the name even if it is a marker line.
  if (i < lines.size()) t.fileName = std::string(lines[i++]);
  struct Part {
    std::string_view open, close;
    std::vector<std::string>* into;
  };
  const Part parts[] = {{"[start]", "[/start]", &t.header},
                        {"[entry]", "[/entry]", &t.entry},
                        {"[end]", "[/end]", &t.footer}};
  // Once the lines run out, the later parts are not searched and both of their markers are listed
  // as missing.
  bool ended = false;
  for (const Part& p : parts) {
    if (ended) {
      t.missingMarkers.emplace_back(p.open);
      t.missingMarkers.emplace_back(p.close);
      continue;
    }
    while (i < lines.size() && lines[i] != p.open) ++i;
    if (i >= lines.size()) {
      ended = true;
      t.missingMarkers.emplace_back(p.open);
      t.missingMarkers.emplace_back(p.close);
      continue;
    }
    ++i;
    while (i < lines.size() && lines[i] != p.close) p.into->emplace_back(lines[i++]);
    if (i >= lines.size()) {
      ended = true;
      t.missingMarkers.emplace_back(p.close);
      continue;
    }
    ++i;
  }
  return t;
}

std::string PlainReportText(const CatalogueLists& lists, int count) {
  int d = lists.CurrentDir;
  std::string out = "Game List Generated from Vdir:  " + std::to_string(d) + "\r\n\r\n\r\n";
  for (int i = 0; i < count; ++i) {
    out += lists.Entry(d, i)[kDescription];
    out += "\r\n";
  }
  out += "\r\n\r\nFor a total of " + std::to_string(count) + "games.\r\n";
  return out;
}

std::string TemplateFileName(const ReportTemplate& t, const CatalogueLists& lists,
                             const PlaceholderValues& values) {
  // The name is expanded against entry 0 of the current directory, and each inserted value is
  // passed through FileNameValue.
  return ExpandEntry(t.fileName, lists.Entry(lists.CurrentDir, 0), values, true, FileNameValue);
}

std::string TemplateReportText(const ReportTemplate& t, const CatalogueLists& lists, int count,
                               const PlaceholderValues& values) {
  int d = lists.CurrentDir;
  auto missing = [&](std::string_view marker) {
    for (const auto& m : t.missingMarkers) {
      if (m == marker) return true;
    }
    return false;
  };
  std::string out;
  // A part whose opening marker is missing is not written; one whose closing marker is missing
  // ends at the end of the template.
  if (!missing("[start]")) AppendBlock(out, t.header, lists.Entry(d, 0), values);
  if (!missing("[entry]")) {
    // Each of the count entries is expanded by index, while the header and footer use entry 0.
    for (int i = 0; i < count; ++i) AppendBlock(out, t.entry, lists.Entry(d, i), values);
  }
  if (!missing("[end]")) AppendBlock(out, t.footer, lists.Entry(d, 0), values);
  return out;
}

PrintResult PrintList(const CatalogueLists& lists, int count, const PlaceholderValues& values) {
  PrintResult r;
  const fs::path app(AppPath());
  std::error_code ec;
  auto templ = FindFileNoCase(app / "template.txt");
  std::string text;
  if (!templ || !fs::is_regular_file(*templ, ec)) {
    r.file = app / "gamelist.txt";
    text = PlainReportText(lists, count);
  } else {
    std::string source;
    // An unreadable template writes no report and leaves ok false.
    if (!ReadWholeFile(*templ, source)) {
      r.message = "Unable to read template.txt";
      Log(r.message);
      return r;
    }
    ReportTemplate t = ParseReportTemplate(source);
    std::string name = TemplateFileName(t, lists, values);
    // A name that is blank after trimming writes nothing.
    if (TrimView(name).empty()) {
      r.message = "template.txt names no report file on its first line";
      Log(r.message);
      return r;
    }
    r.file = NativePath(AppPath() + "\\" + name);
    text = TemplateReportText(t, lists, count, values);
    // The report is still written, and the message names only the first missing marker.
    if (!t.missingMarkers.empty()) {
      r.message = "template.txt lacks the line " + t.missingMarkers.front();
      Log(r.message);
    }
  }
  std::string error;
  // On failure r.file is kept; the operator sees the file name and the log gets the error text.
  if (!ReplaceFileContents(r.file, text, &error)) {
    r.message = "Unable to write " + r.file.filename().string();
    Log("cannot write report: " + error);
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace tv
