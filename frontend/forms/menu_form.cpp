/*
 * Drives a menu window: the constructor builds the frame, seven row labels and two disabled
 * timers. Gaining the focus starts the flash and applies the MenuStyle effect, and losing it stops
 * the flash. Keys and clicks move the selection, reset every item to the text colour and run the
 * chosen item.
 */
#include "frontend/forms/menu_form.h"

namespace tv {

MenuForm::MenuForm(std::string name, EventLoop& loop, MenuLook look, Rect frame,
                   std::vector<MenuItem> items, int transMs)
    : Form(std::move(name), loop), look_(std::move(look)), frame_(frame), items_(std::move(items)) {
  InitMenuFrame(view, look_, frame_);
  // All seven row labels exist before any caption is set, so Row(k) can index any row from 1 to 7.
  for (int k = 1; k <= kRows; ++k) view.labels.push_back(MenuLabel(look_, frame_, k, ""));
  for (const MenuItem& item : items_) Row(item.row).caption = item.caption;
  timhigh_ = &AddTimer("timhigh", kFlashMs, false, [this] { FlashTick(); });
  timtrans_ = &AddTimer("timtrans", transMs, false, [this] {
    // The tick disables its own timer, so the effect is applied once each time the timer is
    // enabled.
    timtrans_->Disable();
    ApplySeeThrough(view, look_);
  });
  DrawItemColours();
}

void MenuForm::DrawItemColours() {
  for (const MenuItem& item : items_) Row(item.row).colour = look_.scheme.FontColor;
  if (look_.playPop) look_.playPop();
}

void MenuForm::FlashTick() {
  if (selected_ < 1 || selected_ > ItemCount()) return;
  Row(items_[static_cast<size_t>(selected_ - 1)].row).colour =
      FlashColour(look_.scheme.HighlightColor, flashStep_, look_.pulse);
  if (look_.pulse) flashStep_ = NextFlashStep(flashStep_);
}

void MenuForm::RunItem(int n) {
  if (n < 1 || n > ItemCount()) return;
  // The item may close this menu: keep what is needed on the stack.
  auto run = items_[static_cast<size_t>(n - 1)].run;
  auto com = look_.playCom;
  if (run) run();
  if (com) com();
}

bool MenuForm::KeyDown(const FormKey& key) {
  const int n = ItemCount();
  if (key.Is(UiExit)) {
    if (OnExit) OnExit();
  } else if (key.Is(UiUp)) {
    // Up from item 1 wraps to the last: with 3 items, 1 goes to 3. Down from the last wraps back
    // to 1.
    selected_ = selected_ <= 1 ? n : selected_ - 1;
    DrawItemColours();
  } else if (key.Is(UiDown)) {
    selected_ = selected_ >= n ? 1 : selected_ + 1;
    DrawItemColours();
  } else if (key.Is(UiSelect)) {
    RunItem(selected_);
  }
  return true;
}

bool MenuForm::Click(const FormClick& click) {
  const int label = view.LabelAt(click.x, click.y);
  for (int i = 0; i < ItemCount(); ++i) {
    // Label indices count from 0 and item rows from 1, so an item on row 3 matches label 2.
    if (items_[static_cast<size_t>(i)].row - 1 != label) continue;
    selected_ = i + 1;
    DrawItemColours();
    RunItem(selected_);
    break;
  }
  return true;
}

void MenuForm::OnFocusGained() {
  timhigh_->Enable();
  if (look_.menuStyle == 3) ApplyMenuOpacity(view, look_);
  if (look_.menuStyle == 2) timtrans_->Enable();
}

void MenuForm::OnFocusLost() {
  timhigh_->Disable();
}

}  // namespace tv
