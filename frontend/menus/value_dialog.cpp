/*
 * Implements the numeric value dialogs: a caption right-aligned in the left 65 % of a row, the
 * value beside it and a note on the row below. The working value lives in value_, copied from the
 * setup, and reaches setup.accept only through Accept. OnFocusGained starts the flashing and, for
 * menu style 2, the one-shot see-through timer.
 */
#include "frontend/menus/value_dialog.h"

namespace tv {

std::string NumberCaption(int value) {
  // A non-negative number gets a leading space, so 5 gives " 5" while -1 gives "-1", the same
  // length as a negative with the same digits.
  return (value >= 0 ? " " : "") + std::to_string(value);
}

ValueDialog::ValueDialog(EventLoop& loop, MenuLook look, ValueDialogSetup setup)
    : Form(setup.name, loop),
      look_(std::move(look)),
      setup_(std::move(setup)),
      value_(setup_.value) {
  const Rect frame = MenuFrameRect(look_);
  InitMenuFrame(view, look_, frame);
  Label caption = MenuLabel(look_, frame, 3, setup_.caption);
  Label value = caption;
  // The caption ends at 65 % of the row, the number follows it.
  caption.rect.width = caption.rect.width * 65 / 100;
  caption.alignment = Align::Right;
  // Example: a row 6000 units wide gives a caption 3900 wide, and the value starts at its right
  // edge and keeps the other 2100.
  value.rect.left = caption.rect.right();
  value.rect.width -= caption.rect.width;
  value.alignment = Align::Left;
  value.caption = NumberCaption(value_);
  value.colour = look_.scheme.HighlightColor;
  Label note = MenuLabel(look_, frame, 4, setup_.note);
  view.labels = {caption, value, note};
  timhigh_ = &AddTimer("timhigh", 150, false, [this] {
    view.labels[1].colour = FlashColour(look_.scheme.HighlightColor, flashStep_, look_.pulse);
    if (look_.pulse) flashStep_ = NextFlashStep(flashStep_);
  });
  // timtrans disables itself on its first tick, so the tint is applied once each time focus is
  // gained.
  timtrans_ = &AddTimer("timtrans", setup_.transMs, false, [this] {
    timtrans_->Disable();
    ApplySeeThrough(view, look_);
  });
}

void ValueDialog::OnFocusGained() {
  timhigh_->Enable();
  if (look_.menuStyle == 3) ApplyMenuOpacity(view, look_);
  if (look_.menuStyle == 2) timtrans_->Enable();
}

void ValueDialog::Step(int delta) {
  // Only a decrease is bounded, and up steps have no maximum; a value at or below the minimum
  // cannot go lower.
  if (delta < 0 && value_ <= setup_.minimum) return;
  value_ += delta;
  view.labels[1].caption = NumberCaption(value_);
  if (look_.playPop) look_.playPop();
}

void ValueDialog::Accept() {
  if (look_.playCom) look_.playCom();
  if (setup_.accept) setup_.accept(value_);
}

bool ValueDialog::KeyDown(const FormKey& key) {
  if (key.Is(UiUp)) {
    Step(+1);
  } else if (key.Is(UiDown)) {
    Step(-1);
  } else if (key.Is(UiSelect)) {
    Accept();
  } else if (key.Is(UiExit)) {
    if (setup_.back) setup_.back();
  }
  return true;
}

bool ValueDialog::Click(const FormClick& click) {
  const bool onValue = view.LabelAt(click.x, click.y) == 1;
  if (click.clicks >= 2) {
    Accept();
  } else if (onValue) {
    Step(click.button == 1 ? +1 : -1);
  } else if (click.button == 3) {
    if (setup_.back) setup_.back();
  }
  return true;
}

}  // namespace tv
