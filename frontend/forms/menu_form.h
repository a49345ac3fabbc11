// A menu window: items on the rows of the menu grid (menu_frame.h), one selected item that
// flashes, up and down that wrap around, select that runs the item, exit, and clicks on the items.
// Seven row labels exist (rows 1 to 7, all blank but the items'), so a menu may write other texts
// into its rows.
//
// Timers: "timhigh" (150 ms) flashes the selected item while the menu has the focus; "timtrans"
// (one shot) applies the see-through effect of MenuStyle 2. MenuStyle 3 applies the opacity when
// the menu gains the focus. A menu closes when it loses the focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

struct MenuItem {
  int row = 1;  // grid row 1..7
  std::string caption;
  std::function<void()> run;  // what select (or a click) does
};

class MenuForm : public Form {
 public:
  static constexpr int kRows = 7;
  static constexpr int kFlashMs = 150;

  // transMs: interval of timtrans (0: the see-through effect is never applied).
  MenuForm(std::string name, EventLoop& loop, MenuLook look, Rect frame,
           std::vector<MenuItem> items, int transMs = 5);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  bool ClosesOnFocusLoss() const override { return true; }

  int Selected() const { return selected_; }  // 1-based
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // The label of a grid row 1..7.
  Label& Row(int k) { return view.labels[static_cast<size_t>(k - 1)]; }
  const MenuLook& Look() const { return look_; }

  // Every item in the text colour, then PlayPop.
  void DrawItemColours();
  // Runs item n (1-based) as select does, then PlayCom.
  void RunItem(int n);

  // What UiExit does.
  std::function<void()> OnExit;

 protected:
  // One tick of timhigh: the selected item's label takes the flash colour.
  void FlashTick();

  MenuLook look_;
  Rect frame_;
  std::vector<MenuItem> items_;
  int selected_ = 1;
  int flashStep_ = 0;
  Timer* timhigh_ = nullptr;
  Timer* timtrans_ = nullptr;
};

}  // namespace tv
