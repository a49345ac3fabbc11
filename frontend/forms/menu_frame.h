// The common frame of the menus and dialogs: where they sit (80 % of the main window, 10 % in from
// its left and top), the row grid of their items, the skin's "menu.jpg", the scheme's colours and
// font, the flashing of the selected item, and the see-through effects of MenuStyle.
//
// Units: window units and points, as in the screen model. Nothing here keeps state.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/presentation/form_view.h"

namespace tv {

// What a menu or dialog takes from the running front end when it opens.
struct MenuLook {
  int32_t windowWidth = kDesignWidth;  // the main window, window units
  int32_t windowHeight = kDesignHeight;
  Scheme scheme;                     // font, colours, MenuAlpha
  std::filesystem::path skinFolder;  // where menu.jpg is looked for
  int menuStyle = 1;                 // MenuStyle: 2 see-through tint, 3 opacity MenuAlpha
  bool pulse = false;                // PulseHighlight: the flash pulses
  std::function<void()> playPop;     // PlayPop: a move
  std::function<void()> playCom;     // PlayCom: a choice
};
MenuLook MenuLookOf(const ScreenModel& model, int menuStyle);

// 80 % of the main window's width and height, 10 % in from its left and top.
Rect MenuFrameRect(const MenuLook& look);
// Row k (1 = top) of the grid of a frame: u = frame height / 16; top 2k u, height 2 u, 5 % in from
// the frame's left, 90 % of its width.
Rect MenuRow(const Rect& frame, int k);
// The item font: the scheme's font at 0.06 u points.
FontSpec MenuItemFont(const MenuLook& look, const Rect& frame);

// A frame at rect: the scheme's background colour, a border in the highlight colour, menu.jpg of
// the skin folder stretched over it when there is one. Labels and effect are left alone.
void InitMenuFrame(FormView& view, const MenuLook& look, const Rect& rect);
// A centred item label on row k in the text colour.
Label MenuLabel(const MenuLook& look, const Rect& frame, int k, std::string caption);
// "menu.jpg" of the skin folder (any case), or empty.
std::string MenuPicture(const std::filesystem::path& skinFolder);

// The flash colour of the selected item at a step 0..7: the highlight colour, or with pulsing
// each of red, green and blue times 0.125, 0.25, 0.5, 1, 1, 0.5, 0.25, 0.125 (cut to integers).
Colour FlashColour(Colour highlight, int step, bool pulse);
inline int NextFlashStep(int step) {
  return (step + 1) % 8;
}

// The see-through tint of a background colour: itself, unless it is black or white; then red 170,
// green 250, blue 250.
Colour SeeThroughTint(Colour background);
// MenuStyle 3: the view is drawn with opacity MenuAlpha (at activation).
void ApplyMenuOpacity(FormView& view, const MenuLook& look);
// MenuStyle 2: the view becomes tinted glass over the frame behind (the form's timtrans tick).
void ApplySeeThrough(FormView& view, const MenuLook& look);

}  // namespace tv
