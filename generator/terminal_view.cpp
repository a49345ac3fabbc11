/*
 * Shows the run on a stdio stream. Captions print as plain lines. On a terminal, a single progress
 * line is overwritten with carriage return and erase-line, at most every 100 ms. ClearProgress
 * erases that line before anything else prints, so no output lands after a half-drawn line.
 */
#include "generator/terminal_view.h"

#include <unistd.h>

#include "shared/text.h"

namespace tv::gen {

// Whether the stream is a terminal is decided once; otherwise no progress line is ever drawn.
TerminalView::TerminalView(std::FILE* out) : out_(out), tty_(::isatty(fileno(out)) != 0) {}

TerminalView::~TerminalView() {
  ClearProgress();
}

void TerminalView::ClearProgress() {
  if (!progressShown_) return;
  // Returns to column 0 and erases to the end of the line.
  std::fputs("\r\033[K", out_);
  progressShown_ = false;
}

void TerminalView::SetCaption(std::string_view text) {
  // A repeated caption prints nothing and keeps the progress line.
  if (text == caption_) return;
  caption_ = std::string(text);
  // A new phase shows the record count until its next ShowProgress.
  haveProgress_ = false;
  ClearProgress();
  std::fprintf(out_, "%s\n", ToDisplayUtf8(caption_).c_str());
  std::fflush(out_);
}

void TerminalView::ShowRecord(const GameRecord& r) {
  // Counted even when not on a terminal.
  ++records_;
  if (!tty_) return;
  game_ = r[kRom] + "  " + r[kDescription];
  DrawProgress();
}

void TerminalView::ShowProgress(const Progress& p) {
  progress_ = p;
  haveProgress_ = true;
  if (tty_) DrawProgress();
}

void TerminalView::DrawProgress() {
  auto now = std::chrono::steady_clock::now();
  // Calls within 100 ms of the last draw are skipped; game_ and progress_ are still updated and
  // appear on the next draw.
  if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  constexpr size_t kLineWidth = 79;
  constexpr int kBarWidth = 20;
  std::string line;
  if (!haveProgress_) {
    line = std::to_string(records_) + " records";
  } else if (progress_.share < 0) {
    line = ProgressText(progress_);
  } else {
    // Example: a share of 0.5 fills 10 of the 20 cells.
    const int filled = static_cast<int>(progress_.share * kBarWidth);
    line = "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(kBarWidth - filled), '-') + "] " +
           ProgressText(progress_);
  }
  line += "  " + game_;
  // Cut to 79 bytes before conversion for display.
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  std::fprintf(out_, "\r\033[K%s", ToDisplayUtf8(line).c_str());
  std::fflush(out_);
  progressShown_ = true;
}

void TerminalView::Alert(std::string_view title, std::string_view text) {
  ClearProgress();
  // Goes to stderr, not out_, after the progress line is cleared.
  std::fprintf(stderr, "%s: %s\n", std::string(title).c_str(),
               ReplaceAll(text, "\r\n", "\n").c_str());
}

}  // namespace tv::gen
