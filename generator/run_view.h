// What a run shows while it works: the window's caption (mirrored in its status label), the
// labels of the record being built, and a chance for the window to handle its events. The run
// calls these; a window, a terminal progress line or nothing at all (tests) implement them.
#pragma once

#include <string_view>

#include "generator/progress.h"
#include "shared/record.h"

namespace tv::gen {

class RunView {
 public:
  virtual ~RunView() = default;
  // The window caption; the status label always shows the same text.
  virtual void SetCaption(std::string_view text) {}
  // One field label (kRom .. kDriverSource) of the record being built.
  virtual void ShowField(int field, std::string_view value) {}
  // Every field label at once, when a record is complete.
  virtual void ShowRecord(const GameRecord& r) {}
  // How far MAME's listing is; called once per machine read, drawn when the view next draws.
  virtual void ShowProgress(const Progress& p) {}
  // Lets the window process pending events; called once per record. Cheap when nothing is due.
  virtual void Pump() {}
  // A message the old program showed in a box (interactive mode with a window); elsewhere it goes
  // to the terminal and the log. Never waits for a person in silent mode.
  virtual void Alert(std::string_view title, std::string_view text) {}
};

}  // namespace tv::gen
