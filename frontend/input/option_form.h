// The joystick and mouse option screens as forms on the stack ("frmJoystick", "frmMouse"): the
// option_screen.h model drawn over the whole main window.
//
// Layout: frmJoystick has rows one nineteenth of the window high, rows 0..16 in the left column
// (captions from 5 % of the width) and 17..32 right of the middle line, each caption 90 % of a
// quarter of the width with its value after it; frmMouse has its rows in one column, captions
// left of a middle line and values right of it (row 0 is a switch nobody sees). Captions stand in
// the highlight colour, values in the text colour, the status line across the bottom in the
// highlight colour; a line in the text colour parts the columns. The selected value stands on a
// bar (input_screen_look.h).
//
// frmMouse also shows the mouse button pressed over it: "Mouse Button 1" (left), " 2" (right),
// " 4" (middle) in the status line while it is down.
//
// Leaving (the exit binding while not editing) puts the rows into the live bindings, writes the
// screen's section ("Joystick" or "Mouse") of the application's frontend.ini, keeping the keys the
// screen does not show, and hands over to `leave` (the input menu comes back, this form closes).
#pragma once

#include <filesystem>
#include <functional>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"
#include "frontend/input/option_screen.h"

namespace tv {

enum class OptionDevice { kJoystick, kMouse };

class OptionForm final : public Form {
 public:
  OptionForm(EventLoop& loop, const MenuLook& look, OptionDevice device, InputBindings& live,
             std::filesystem::path appIni, std::function<void()> leave);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;
  bool MouseUp(const FormClick& click) override;

  const OptionScreen& Screen() const { return screen_; }
  const Label& CaptionLabel(int row) const { return view.labels[static_cast<size_t>(2 * row)]; }
  const Label& ValueLabel(int row) const { return view.labels[static_cast<size_t>(2 * row + 1)]; }
  const Label& StatusLabel() const { return view.labels.back(); }
  // The bar under the selected row's value.
  const FormFill& CursorBar() const { return view.fills.back(); }

 private:
  void Layout();
  void ShowValues(const InputBindings& b);
  void DrawCursor();

  MenuLook look_;
  OptionDevice device_;
  InputBindings& live_;
  std::filesystem::path appIni_;
  std::function<void()> leave_;
  OptionScreen screen_;
};

}  // namespace tv
