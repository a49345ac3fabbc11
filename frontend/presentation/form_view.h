// What a form shows: plain data that a form (frontend/forms/) writes and the renderer draws after the main
// frame, one form after another in stack order. Nothing here draws or loads anything.
//
// Units and colours as in the main screen model (frontend/presentation/screen_model.h): window
// units (15 to a pixel), font sizes in points, Windows colour numbers. Rectangles are absolute in
// the main window, not relative to the form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/presentation/screen_model.h"

namespace tv {

// How the form lets the frame behind it show through.
enum class FormEffect : int {
  kNone = 0,     // opaque
  kOpacity = 1,  // everything of the form drawn with `opacity` (0..255) over the frame behind
  kTint = 2,  // no background: the frame behind, ANDed per channel with `tint`, is the background
};

// A picture of a form (a skin preview), stretched over its rectangle, with an optional frame.
struct FormPicture {
  Rect rect;
  std::string file;  // native path; empty draws nothing
  bool visible = true;
  bool framed = false;
  Colour frameColour = 0;
};

// A solid rectangle of a form (a line, a cursor bar), drawn over its pictures and under its labels.
struct FormFill {
  Rect rect;
  Colour colour = 0;
  bool visible = true;
};

struct FormView {
  bool visible = true;
  Rect rect;                      // the form's area
  Colour background = 0;          // filled over rect (not with kTint)
  std::string backgroundPicture;  // drawn stretched over rect (menu.jpg); empty: none
  bool framed = true;             // a border inside rect (Shape1)
  Colour frameColour = 16777215;
  int32_t frameWidth = 30;  // window units
  std::vector<FormPicture> pictures;
  std::vector<FormFill> fills;
  std::vector<Label> labels;  // drawn last, in order; an empty or hidden label draws nothing
  FormEffect effect = FormEffect::kNone;
  int32_t opacity = 255;
  Colour tint = 0;

  // The index of the first visible label whose rectangle holds the point, or -1.
  int LabelAt(int32_t x, int32_t y) const;
};

}  // namespace tv
