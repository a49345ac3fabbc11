/*
 * Builds the Generate Gamelist confirmation in the menu frame: a highlighted warning and a wrapped
 * description. A 150 ms timer steps the warning's colour through the flash cycle. Keys and clicks
 * only call the generate or back callbacks.
 */
#include "frontend/menus/generate_dialog.h"

namespace tv {

GenerateDialog::GenerateDialog(EventLoop& loop, MenuLook look, std::function<void()> generate,
                               std::function<void()> back)
    : Form("frmGL", loop),
      look_(std::move(look)),
      generate_(std::move(generate)),
      back_(std::move(back)) {
  const Rect frame = MenuFrameRect(look_);
  InitMenuFrame(view, look_, frame);
  Label warning = MenuLabel(look_, frame, 2, kGenerateWarning);
  warning.colour = look_.scheme.HighlightColor;
  Label description = MenuLabel(look_, frame, 4, kGenerateDescription);
  // Triples the row height so the wrapped text has three rows.
  description.rect.height *= 3;
  description.wordWrap = true;
  view.labels = {warning, description};
  timhigh_ = &AddTimer("timhigh", 150, false, [this] {
    view.labels[0].colour = FlashColour(look_.scheme.HighlightColor, flashStep_, true);
    flashStep_ = NextFlashStep(flashStep_);
  });
}

void GenerateDialog::OnFocusGained() {
  // The flash starts on focus only while the look pulses; MenuStyle 3 gets its opacity again on
  // each focus.
  if (look_.pulse) timhigh_->Enable();
  if (look_.menuStyle == 3) ApplyMenuOpacity(view, look_);
}

bool GenerateDialog::KeyDown(const FormKey& key) {
  if (key.Is(UiSelect)) {
    if (generate_) generate_();
  } else if (key.Is(UiExit)) {
    if (back_) back_();
  }
  return true;
}

bool GenerateDialog::Click(const FormClick& click) {
  // Button 3 is tested before the click count, so a right double click never generates.
  if (click.button == 3) {
    if (back_) back_();
  } else if (click.clicks >= 2) {
    if (generate_) generate_();
  }
  return true;
}

}  // namespace tv
