/*
 * Builds a menu form that cycles through the installed skin folders and shows each one's preview
 * picture. The constructor lays out the frame, the title, the name label and one preview picture,
 * then shows the entry at index_. Step moves index_ with wrap-around and redraws through
 * ShowEntry, and Choose passes the framed name to the choose callback. ShowEntry depends on
 * labels[1] and pictures[0], which the constructor creates before its first call.
 */
#include "frontend/menus/skin_picker.h"

#include "frontend/presentation/skin_list.h"
#include "shared/paths.h"

namespace tv {

SkinPicker::SkinPicker(EventLoop& loop, MenuLook look, std::filesystem::path themesFolder,
                       std::vector<std::string> skins, const std::string& current,
                       std::function<void(const std::string&)> choose, std::function<void()> back)
    : Form("frmSkin", loop),
      look_(std::move(look)),
      themes_(std::move(themesFolder)),
      skins_(std::move(skins)),
      choose_(std::move(choose)),
      back_(std::move(back)) {
  // When no entry matches current, index_ stays 0; when several match, the last match wins.
  for (size_t i = 0; i < skins_.size(); ++i)
    if (SameSkin(current, skins_[i])) index_ = static_cast<int>(i);
  const Rect frame = MenuFrameRect(look_);
  InitMenuFrame(view, look_, frame);
  Label name = MenuLabel(look_, frame, 2, "");
  name.colour = look_.scheme.HighlightColor;
  view.labels = {MenuLabel(look_, frame, 1, "Select Skin"), name};
  FormPicture preview;
  // The preview is 45 % of each window dimension. For example, a window 7680 units wide gives a
  // width of 3456, centred at left (7680 - 3456) / 2 = 2112.
  const int32_t w = ClampUnits(look_.windowWidth * 0.45), h = ClampUnits(look_.windowHeight * 0.45);
  preview.rect = Rect{(look_.windowWidth - w) / 2, MenuRow(frame, 3).top, w, h};
  preview.framed = true;
  preview.frameColour = look_.scheme.HighlightColor;
  view.pictures = {preview};
  ShowEntry();
}

void SkinPicker::ShowEntry() {
  // With no skins the name is empty, which skips the file lookup and hides the picture; index_ is
  // only read when skins_ has entries.
  const std::string name = skins_.empty() ? "" : skins_[static_cast<size_t>(index_)];
  view.labels[1].caption = name;
  FormPicture& p = view.pictures[0];
  auto file = name.empty() ? std::nullopt : FindFileNoCase(themes_ / name / "preview.jpg");
  p.file = file ? file->string() : "";
  p.visible = file.has_value();
}

void SkinPicker::Step(int delta) {
  const int n = static_cast<int>(skins_.size());
  // The double modulo keeps the result in 0..n-1 for negative steps: index 0, delta -1 and n = 4
  // give ((-1 % 4) + 4) % 4 = 3.
  if (n > 0) index_ = ((index_ + delta) % n + n) % n;
  ShowEntry();
  if (look_.playPop) look_.playPop();
}

void SkinPicker::Choose() {
  if (skins_.empty()) return;
  if (look_.playCom) look_.playCom();
  // The folder name goes through FramedSkin, so the callback receives the framed form and not the
  // raw folder name.
  if (choose_) choose_(FramedSkin(skins_[static_cast<size_t>(index_)]));
}

void SkinPicker::OnFocusGained() {
  if (look_.menuStyle == 3) ApplyMenuOpacity(view, look_);
}

bool SkinPicker::KeyDown(const FormKey& key) {
  if (key.Is(UiUp)) {
    Step(-1);
  } else if (key.Is(UiDown)) {
    Step(+1);
  } else if (key.Is(UiSelect)) {
    Choose();
  } else if (key.Is(UiExit)) {
    if (back_) back_();
  }
  // Every key is reported as handled, including keys that do nothing.
  return true;
}

bool SkinPicker::Click(const FormClick& click) {
  // Label 1 is the skin-name label created in the constructor.
  const bool onName = view.LabelAt(click.x, click.y) == 1;
  if (click.clicks >= 2)
    Choose();
  else if (onName)
    Step(click.button == 1 ? -1 : +1);
  else if (click.button == 3 && back_)
    back_();
  return true;
}

}  // namespace tv
