// The value dialogs frmSS (screen-saver delay) and frmFont (font size): a caption and a value on
// row 3 of the menu grid, a note on row 4. Up adds one, down takes one off while above the
// minimum (each with PlayPop); select (or a double click) accepts with PlayCom; exit (or a right
// click beside the value) goes back unchanged. A left click on the value adds one, another button
// takes one off. The value flashes like a menu item (timhigh, 150 ms); MenuStyle 3 applies the
// opacity at activation, MenuStyle 2 the see-through tint at the first timtrans tick.
#pragma once

#include <functional>
#include <string>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

struct ValueDialogSetup {
  std::string name;     // "frmSS", "frmFont"
  std::string caption;  // "Screen Saver Delay =   "
  std::string note;     // "(Set to -1 for Off)"
  int value = 0;
  int minimum = 0;
  int transMs = 5;  // timtrans interval
  std::function<void(int)> accept;
  std::function<void()> back;
};

// A whole number as the dialogs show it: a leading blank before a number that is not negative.
std::string NumberCaption(int value);

class ValueDialog final : public Form {
 public:
  ValueDialog(EventLoop& loop, MenuLook look, ValueDialogSetup setup);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;
  void OnFocusGained() override;
  bool ClosesOnFocusLoss() const override { return true; }

  int Value() const { return value_; }
  const Label& ValueLabel() const { return view.labels[1]; }

 private:
  void Step(int delta);
  void Accept();

  MenuLook look_;
  ValueDialogSetup setup_;
  int value_;
  int flashStep_ = 0;
  Timer* timhigh_ = nullptr;
  Timer* timtrans_ = nullptr;
};

}  // namespace tv
