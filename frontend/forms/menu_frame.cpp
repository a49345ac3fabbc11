/*
 * Computes the geometry, fonts, colours and effects that menus and dialogs share, starting from a
 * MenuLook that MenuLookOf copies out of the screen model. InitMenuFrame and MenuLabel build a
 * frame and its row labels from MenuFrameRect, MenuRow and MenuItemFont. FlashColour and the Apply
 * functions are called from a menu's timers and focus handlers.
 */
#include "frontend/forms/menu_frame.h"

#include <algorithm>
#include <cmath>

#include "shared/paths.h"

namespace tv {

MenuLook MenuLookOf(const ScreenModel& model, int menuStyle) {
  MenuLook look;
  look.windowWidth = model.windowWidth;
  look.windowHeight = model.windowHeight;
  look.scheme = model.scheme;
  look.skinFolder = model.skinFolder;
  look.menuStyle = menuStyle;
  look.pulse = model.highlight.pulsing;
  return look;
}

Rect MenuFrameRect(const MenuLook& look) {
  return Rect{ClampUnits(look.windowWidth * 0.1), ClampUnits(look.windowHeight * 0.1),
              ClampUnits(look.windowWidth * 0.8), ClampUnits(look.windowHeight * 0.8)};
}

Rect MenuRow(const Rect& frame, int k) {
  // With a frame 800 high, u is 50, so row 1 starts 100 below the frame's top and is 100 high. Row
  // 7 ends at 800, the frame's bottom edge.
  const double u = frame.height / 16.0;
  return Rect{frame.left + ClampUnits(frame.width * 0.05), frame.top + ClampUnits(2 * k * u),
              ClampUnits(frame.width * 0.9), ClampUnits(2 * u)};
}

FontSpec MenuItemFont(const MenuLook& look, const Rect& frame) {
  FontSpec f;
  f.name = look.scheme.FontName;
  // The size never goes below 1. A frame 800 high gives 0.06 × 50 = 3.
  f.size = std::max(1.0, 0.06 * frame.height / 16.0);
  return f;
}

std::string MenuPicture(const std::filesystem::path& skinFolder) {
  if (skinFolder.empty()) return {};
  auto found = FindFileNoCase(skinFolder / "menu.jpg");
  return found ? found->string() : std::string();
}

void InitMenuFrame(FormView& view, const MenuLook& look, const Rect& rect) {
  view.rect = rect;
  view.background = look.scheme.BackgroundColor;
  view.framed = true;
  view.frameColour = look.scheme.HighlightColor;
  view.backgroundPicture = MenuPicture(look.skinFolder);
}

Label MenuLabel(const MenuLook& look, const Rect& frame, int k, std::string caption) {
  Label l;
  l.rect = MenuRow(frame, k);
  l.caption = std::move(caption);
  l.font = MenuItemFont(look, frame);
  l.colour = look.scheme.FontColor;
  l.alignment = Align::Centre;
  return l;
}

Colour FlashColour(Colour highlight, int step, bool pulse) {
  if (!pulse) return highlight;
  static constexpr double kFactor[8] = {0.125, 0.25, 0.5, 1, 1, 0.5, 0.25, 0.125};
  // A step outside 0..7 is clamped to the nearest end instead of reading past the table.
  const double f = kFactor[std::clamp(step, 0, 7)];
  // Red is the low byte, green the next and blue the third. For example, red 200 at step 0 gives
  // floor(25) = 25.
  const int r = static_cast<int>(std::floor((highlight & 255) * f));
  const int g = static_cast<int>(std::floor(((highlight >> 8) & 255) * f));
  const int b = static_cast<int>(std::floor(((highlight >> 16) & 255) * f));
  return b * 65536 + g * 256 + r;
}

Colour SeeThroughTint(Colour background) {
  if (background == 0 || background == 16777215) return 250 * 65536 + 250 * 256 + 170;
  return background;
}

void ApplyMenuOpacity(FormView& view, const MenuLook& look) {
  view.effect = FormEffect::kOpacity;
  view.opacity = std::clamp(look.scheme.MenuAlpha, 0, 255);
}

void ApplySeeThrough(FormView& view, const MenuLook& look) {
  view.effect = FormEffect::kTint;
  view.tint = SeeThroughTint(look.scheme.BackgroundColor);
}

}  // namespace tv
