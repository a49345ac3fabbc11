/*
 * Implements frmSearch. row_ holds the characters being spelled and cursor_ the one being edited.
 * Label 0 is the instruction, label 1 the found title, and one label per character follows from
 * index 2. Any change that can alter a character's width calls Layout, which measures the row
 * again, resizes the dialog and recolours it; cursor moves call only Highlight. Select runs
 * FindNext on the titles and selection supplied by the list callbacks.
 */
#include "frontend/menus/search_dialog.h"

#include <algorithm>

#include "frontend/menus/find_next.h"

namespace tv {

namespace {
constexpr size_t kTitle = 0, kFound = 1, kFirstChar = 2;  // label indices
}

SearchDialog::SearchDialog(EventLoop& loop, MenuLook look, TextMeasure measure, SearchList list)
    : Form("frmSearch", loop),
      look_(std::move(look)),
      measure_(std::move(measure)),
      list_(std::move(list)) {
  font_.name = look_.scheme.FontName;
  // The dialog's text is drawn at one and a half times the scheme's font size.
  font_.size = look_.scheme.FontSize * 1.5;
  Label title;
  title.caption = kSearchInstruction;
  title.font = font_;
  title.colour = look_.scheme.FontColor;
  title.alignment = Align::Centre;
  title.wordWrap = true;
  Label found = title;
  found.caption.clear();
  found.colour = look_.scheme.HighlightColor;
  view.labels = {title, found};
  Layout();
}

void SearchDialog::Layout() {
  const Rect frame = MenuFrameRect(look_);
  std::vector<TextSize> sizes;
  int32_t total = 0;
  for (char c : row_) {
    sizes.push_back(MeasureText(measure_, font_, std::string(1, c)));
    total += sizes.back().width;
  }
  const int32_t n = static_cast<int32_t>(row_.size());
  // row_ starts as "_" and only grows, so sizes[0] always exists. The dialog is at least the menu
  // frame's width and at least n + 2 first-character widths: 10 characters 20 units wide need 240.
  const int32_t width = std::max(frame.width, sizes[0].width * (n + 2));
  Rect r{(look_.windowWidth - width) / 2, frame.top, width, frame.height};
  r.top = (look_.windowHeight - r.height) / 2;
  InitMenuFrame(view, look_, r);

  const int32_t charH = sizes[0].height;
  const int32_t rowTop = r.top + r.height / 2;
  const int32_t textW = ClampUnits(r.width * 0.8);
  const int32_t textL = r.left + (r.width - textW) / 2;
  // Clamped to 0 when two character heights exceed half the dialog.
  const int32_t textH = std::max(0, r.height / 2 - 2 * charH);
  view.labels[kTitle].rect = Rect{textL, r.top + charH, textW, textH};
  view.labels[kFound].rect = Rect{textL, rowTop + charH, textW, textH};

  // Resizing keeps the title and found labels and adds or drops character labels to match the row.
  view.labels.resize(kFirstChar + row_.size());
  // The row is centred using the summed widths of its characters, not a fixed cell width.
  int32_t left = r.left + (r.width - total) / 2;
  for (size_t i = 0; i < row_.size(); ++i) {
    Label& l = view.labels[kFirstChar + i];
    l.caption = std::string(1, row_[i]);
    l.font = font_;
    l.rect = Rect{left, rowTop, sizes[i].width, charH};
    l.alignment = Align::Centre;
    left += sizes[i].width;
  }
  Highlight();
}

void SearchDialog::Highlight() {
  for (size_t i = 0; i < row_.size(); ++i)
    view.labels[kFirstChar + i].colour =
        static_cast<int>(i) == cursor_ ? look_.scheme.HighlightColor : look_.scheme.FontColor;
}

void SearchDialog::Search() {
  const std::vector<std::string> titles =
      list_.titles ? list_.titles() : std::vector<std::string>{};
  const int selected = list_.selected ? list_.selected() : -1;
  const FindResult r = FindNext(titles, selected, SearchTextOf(row_));
  // A wrapped match hides the dialog before selecting; hiding keeps row_, so the search key brings
  // the text back.
  if (r.wrapped && list_.hide) list_.hide();
  if (r.match >= 0 && list_.select) list_.select(r.match);
  // The range check also covers an empty title list, where shown is -1 and the caption is cleared.
  view.labels[kFound].caption = r.shown >= 0 && r.shown < static_cast<int>(titles.size())
                                    ? titles[static_cast<size_t>(r.shown)]
                                    : "";
}

bool SearchDialog::KeyDown(const FormKey& key) {
  const int last = static_cast<int>(row_.size()) - 1;
  auto roll = [this](int step) {
    char& c = row_[static_cast<size_t>(cursor_)];
    // Every character of row_ comes from the alphabet, so find never misses.
    c = kSearchAlphabet[static_cast<size_t>(
        RollSearchChar(static_cast<int>(kSearchAlphabet.find(c)), step))];
    // Each character keeps its own width, so the row is laid out again.
    Layout();
  };
  if (key.Is(UiPrev50)) {
    if (cursor_ > 0) --cursor_;
    Highlight();
  } else if (key.Is(UiNext50)) {
    // On the last character the row grows by a copy of it and the cursor moves onto the copy: "AB"
    // with the cursor at 1 becomes "ABB" with the cursor at 2.
    if (cursor_ == last) {
      row_.push_back(row_.back());
      ++cursor_;
      Layout();
    } else {
      ++cursor_;
      Highlight();
    }
  } else if (key.Is(UiUp)) {
    roll(+1);
  } else if (key.Is(UiDown)) {
    roll(-1);
  } else if (key.Is(UiExit)) {
    if (list_.close) list_.close();
  } else if (key.Is(UiSelect)) {
    Search();
  }
  // Every key is reported as handled, so none reaches the main list while the dialog has the
  // focus.
  return true;
}

}  // namespace tv
