// The keyboard binding screen as a form on the stack ("Keys"): the keys_screen.h model drawn over
// the whole main window.
//
// Layout: the two caption lines at the top, then the rows in two columns (0..11 left, 12..24
// right), each one eighteenth of the window high; function names from the left edge and from the
// middle, values right-aligned in the second and fourth quarter. A line in the highlight colour
// spans the width above the first row, one in the text colour parts the columns. Primary
// functions (even rows, and rows 20 to 24) stand in the highlight colour, the shifted ones in the
// text colour. The cursor row's value stands on a bar (input_screen_look.h).
//
// Leaving (the exit binding while not waiting for a key) puts the rows into the live bindings at
// once, writes them to section "Keys" of the application's frontend.ini, and hands over to
// `leave` (the input menu comes back and this form is closed).
#pragma once

#include <filesystem>
#include <functional>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"
#include "frontend/input/keys_screen.h"

namespace tv {

class KeysForm final : public Form {
 public:
  KeysForm(EventLoop& loop, const MenuLook& look, InputBindings& live, std::filesystem::path appIni,
           std::function<void()> leave);

  bool KeyDown(const FormKey& key) override;

  const KeysScreen& Screen() const { return screen_; }
  const Label& NameLabel(int row) const { return view.labels[static_cast<size_t>(2 + 2 * row)]; }
  const Label& ValueLabel(int row) const { return view.labels[static_cast<size_t>(3 + 2 * row)]; }
  // The bar under the cursor row's value.
  const FormFill& CursorBar() const { return view.fills[kBarFill]; }

 private:
  static constexpr size_t kBarFill = 2;
  void ShowValues();
  void DrawCursor();

  MenuLook look_;
  InputBindings& live_;
  std::filesystem::path appIni_;
  std::function<void()> leave_;
  KeysScreen screen_;
};

}  // namespace tv
