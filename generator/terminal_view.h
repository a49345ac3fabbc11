// The run shown on a terminal when there is no display: each caption on its own line and, on a
// terminal, one progress line redrawn a few times a second: while MAME lists its machines a bar,
// the count, the share done and the time left (see progress.h), else the record count; then the
// game being parsed.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "generator/run_view.h"

namespace tv::gen {

class TerminalView : public RunView {
 public:
  explicit TerminalView(std::FILE* out = stdout);
  ~TerminalView() override;
  void SetCaption(std::string_view text) override;
  void ShowRecord(const GameRecord& r) override;
  void ShowProgress(const Progress& p) override;
  void Alert(std::string_view title, std::string_view text) override;

 private:
  void ClearProgress();
  void DrawProgress();
  std::FILE* out_;
  bool tty_;
  bool progressShown_ = false;
  std::string caption_;
  size_t records_ = 0;
  std::string game_;  // rom and description of the last record
  Progress progress_;
  bool haveProgress_ = false;  // since the last caption
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tv::gen
