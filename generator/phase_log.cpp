/*
 * Keeps the last lines written, so Append can rewrite the whole file with them plus more.
 */
#include "generator/phase_log.h"

#include "shared/safe_file.h"

namespace tv::gen {

void PhaseLog::Write(const std::vector<std::string>& lines) {
  last_ = lines;
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  ReplaceFileContents(file_, text);
}

void PhaseLog::Append(const std::vector<std::string>& more) {
  std::vector<std::string> lines = last_;
  lines.insert(lines.end(), more.begin(), more.end());
  Write(lines);
}

}  // namespace tv::gen
