/*
 * Builds a full-window, frameless form of labels laid out in rows of one 24th of the window
 * height, with two link labels, one of them active. Up or Down switches the active link, Select
 * opens it through open_ and Exit calls close_; a click on a link makes it active and opens it.
 */
#include "frontend/menus/about_box.h"

namespace tv {

AboutBox::AboutBox(EventLoop& loop, const MenuLook& look, std::array<std::string, 2> links,
                   std::function<void(const std::string&)> open, std::function<void()> close)
    : Form("frmAbout", loop),
      links_(std::move(links)),
      open_(std::move(open)),
      close_(std::move(close)) {
  const int32_t w = look.windowWidth, h = look.windowHeight;
  view.rect = Rect{0, 0, w, h};
  view.background = kAboutBackground;
  view.framed = false;
  // E.g. a 720-pixel-high window gives rows of 30 pixels and a font size of max(1, 1.2) = 1.2.
  const double u = h / 24.0;  // rows of the box
  FontSpec font;
  font.name = look.scheme.FontName;
  font.size = std::max(1.0, 0.04 * u);
  auto line = [&](double row, double rows, std::string text, bool wrap = true) {
    Label l;
    // Every label spans from 8% to 92% of the window width, at row * u with a height of rows * u.
    l.rect =
        Rect{ClampUnits(w * 0.08), ClampUnits(row * u), ClampUnits(w * 0.84), ClampUnits(rows * u)};
    l.caption = std::move(text);
    l.font = font;
    l.colour = kAboutText;
    l.wordWrap = wrap;
    return l;
  };
  Label title = line(1, 2, kAboutTitle, false);
  title.font.size *= 1.6;
  title.font.bold = true;
  // The rule under the title: a thin label of dashes would depend on the font; a filled picture
  // frame does not.
  Label rule = line(3.2, 0.1, "");
  // The rule label has no caption; the filled picture given the same rectangle draws the line.
  view.pictures.push_back(FormPicture{rule.rect, "", true, true, kAboutText});
  view.labels = {title,
                 rule,
                 line(4, 8, kAboutDescription),
                 line(13, 2, kAboutInvitation1),
                 line(15, 1.5, links_[0], false),
                 line(17.5, 2, kAboutInvitation2),
                 line(19.5, 1.5, links_[1], false)};
  ColourLinks();
}

void AboutBox::ColourLinks() {
  for (int i = 0; i < 2; ++i)
    view.labels[kLink[i]].colour = i == active_ ? kAboutActiveLink : kAboutText;
}

void AboutBox::Open() {
  if (open_) open_(links_[static_cast<size_t>(active_)]);
}

bool AboutBox::KeyDown(const FormKey& key) {
  if (key.Is(UiUp) || key.Is(UiDown)) {
    // With two links, 1 - active_ flips between 0 and 1, so Up and Down do the same thing.
    active_ = 1 - active_;
    ColourLinks();
  } else if (key.Is(UiSelect)) {
    Open();
  } else if (key.Is(UiExit)) {
    if (close_) close_();
  }
  // Every key is reported as handled, including keys the box ignores.
  return true;
}

bool AboutBox::Click(const FormClick& click) {
  const int label = view.LabelAt(click.x, click.y);
  // A click anywhere else changes nothing but is still reported as handled.
  for (int i = 0; i < 2; ++i)
    if (label == static_cast<int>(kLink[i])) {
      active_ = i;
      ColourLinks();
      Open();
    }
  return true;
}

}  // namespace tv
