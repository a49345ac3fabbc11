// frmSearch: the search dialog. The operator spells a piece of a title with the list keys: up and
// down roll the character under the cursor through the alphabet (find_next.h), page down moves
// the cursor right (adding a character at the end, a copy of the last), page up moves it left,
// select jumps to the next title of the current list containing the text, exit closes the dialog
// (the next one starts empty).
//
// A match found only after wrapping to the top hides the dialog; it stays loaded with its text
// and the search key shows it again. While it is hidden the keys drive the main list as usual.
//
// Layout (window units): the character row sits at half the dialog's height, centred; the
// instruction above it and the found title below it, each 80 % of the dialog wide. The dialog is
// 80 % of the main window, wider when the row needs it, centred on the main window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

inline constexpr const char* kSearchInstruction =
    "Use The Arrow Keys to Enter a Bit of Text to Search For.  Select Jumps to Next Match.";

// What the dialog uses of the main window's list.
struct SearchList {
  std::function<std::vector<std::string>()> titles;  // field 1 of the current list's entries
  std::function<int()> selected;                     // the selected entry, -1 for none
  std::function<void(int)> select;                   // selects an entry and redraws the list
  std::function<void()> hide;                        // hide the dialog, the main window focused
  std::function<void()> close;                       // close the dialog, the main window focused
};

class SearchDialog final : public Form {
 public:
  SearchDialog(EventLoop& loop, MenuLook look, TextMeasure measure, SearchList list);

  bool KeyDown(const FormKey& key) override;

  // The characters of the row ("_" for a blank) and the cursor.
  std::string Row() const { return row_; }
  int Cursor() const { return cursor_; }
  const Label& FoundTitle() const { return view.labels[1]; }

 private:
  void Layout();
  void Highlight();
  void Search();

  MenuLook look_;
  TextMeasure measure_;
  SearchList list_;
  FontSpec font_;
  std::string row_ = "_";
  int cursor_ = 0;
};

}  // namespace tv
