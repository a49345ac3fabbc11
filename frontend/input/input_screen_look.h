// What the keyboard, joystick and mouse screens share in their looks: they cover the whole main
// window in the scheme's background colour with the skin's own picture (keyboard.jpg,
// joystick.jpg, mouse.jpg) stretched over it, their labels use the scheme's font at half the
// height of their row, and the selected value stands on a solid bar.
//
// Units: window units and points as in the screen model; colours are Windows colour numbers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/presentation/form_view.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

inline constexpr std::string_view kKeyboardPicture = "keyboard.jpg";
inline constexpr std::string_view kJoystickPicture = "joystick.jpg";
inline constexpr std::string_view kMousePicture = "mouse.jpg";

// The view covers the main window: no border, the background colour, the picture of the skin
// folder (any case) when there is one.
void InitInputScreen(FormView& view, const MenuLook& look, std::string_view picture);

// A label in the scheme's font at half the height of rect.
Label ScreenLabel(const MenuLook& look, const Rect& rect, std::string caption, Colour colour,
                  Align alignment = Align::Left);

// A line of a screen: a bar two pixels thick along or across rect's left and top.
FormFill HorizontalLine(int32_t left, int32_t top, int32_t width, Colour colour);
FormFill VerticalLine(int32_t left, int32_t top, int32_t height, Colour colour);

// The bar under the selected value: the highlight colour while a key or value is awaited,
// otherwise the value's own text colour halved (the colour number divided by 2, rounded half to
// even), a darker shade of it.
Colour CursorBarColour(Colour textColour, Colour highlight, bool waiting);

}  // namespace tv
