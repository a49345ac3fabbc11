/*
 * Draws an OptionScreen model as caption and value label pairs with a cursor bar, passes key-downs
 * to the model and redraws. On frmMouse it also shows the pressed mouse button in the status line.
 * Labels run caption 2r and value 2r + 1 for each row, then the status label last. The fills are
 * the divider line, then the bar last. Leaving applies the device's rows to the live bindings,
 * saves them, logs a failed save and calls leave.
 */
#include "frontend/input/option_form.h"

#include "frontend/input/input_screen_look.h"
#include "shared/log.h"

namespace tv {
namespace {
constexpr int kRowsHigh = 19;  // the window is 19 rows high; the status line is the last
constexpr int kMouseFirstRow = 2;
constexpr const char* kMouseButtonStatus = "Mouse Button ";

// The button number of a mouse-down as the status line gives it: 1 left, 2 right, 4 middle.
int StatusButton(int sdlButton) {
  switch (sdlButton) {
    case 1:
      return 1;
    case 3:
      return 2;
    case 2:
      return 4;
    default:
      return 0;
  }
}
}  // namespace

OptionForm::OptionForm(EventLoop& loop, const MenuLook& look, OptionDevice device,
                       InputBindings& live, std::filesystem::path appIni,
                       std::function<void()> leave)
    : Form(device == OptionDevice::kJoystick ? "frmJoystick" : "frmMouse", loop),
      look_(look),
      device_(device),
      live_(live),
      appIni_(std::move(appIni)),
      leave_(std::move(leave)),
      screen_(device == OptionDevice::kJoystick ? JoystickScreen(live) : MouseScreen(live)) {
  InitInputScreen(view, look_,
                  device == OptionDevice::kJoystick ? kJoystickPicture : kMousePicture);
  // Layout must come first: ShowValues and DrawCursor index the labels and fills it creates.
  Layout();
  ShowValues(live_);
  DrawCursor();
}

void OptionForm::Layout() {
  const Scheme& s = look_.scheme;
  const int32_t w = look_.windowWidth, h = look_.windowHeight, rowH = h / kRowsHigh;
  const int rows = static_cast<int>(screen_.Rows().size());
  for (int row = 0; row < rows; ++row) {
    Rect caption, value;
    if (device_ == OptionDevice::kJoystick) {
      const bool right = row >= kJoystickLeftRows;
      const int32_t top = (right ? row - kJoystickLeftRows : row) * rowH;
      // For w = 1920: each caption is 432 wide, starting at 96 on the left or 1008 on the right,
      // and its value starts 432 further on.
      const int32_t width = w / 4 * 9 / 10;
      const int32_t left = right ? w / 2 + w / 40 : w / 20;
      caption = Rect{left, top, width, rowH};
      value = Rect{left + width, top, width, rowH};
    } else {
      const int32_t top = (kMouseFirstRow + row) * rowH;
      // For w = 1920 the right-aligned caption spans 96..922 and the value starts at 998, leaving
      // room for the line at 960.
      caption = Rect{w / 20, top, w / 2 - w / 20 - w / 50, rowH};
      value = Rect{w / 2 + w / 50, top, w * 2 / 5, rowH};
    }
    const std::string& text = screen_.Rows()[static_cast<size_t>(row)].caption;
    Label c = ScreenLabel(look_, caption, text, s.HighlightColor,
                          device_ == OptionDevice::kMouse ? Align::Right : Align::Left);
    Label v = ScreenLabel(look_, value, "", s.FontColor);
    // The hidden switch shows neither caption nor value.
    c.visible = v.visible = screen_.Rows()[static_cast<size_t>(row)].kind != RowKind::kHidden;
    view.labels.push_back(std::move(c));
    view.labels.push_back(std::move(v));
  }
  // Pushed after every row pair, so labels.back() is always the status line.
  view.labels.push_back(ScreenLabel(look_, Rect{0, (kRowsHigh - 1) * rowH, w, rowH}, "",
                                    s.HighlightColor, Align::Centre));
  // The line runs along the shown rows (frmMouse's row 0 is never shown).
  const bool joystick = device_ == OptionDevice::kJoystick;
  // On frmMouse the line starts at row 1 (top 3 * rowH) and covers rows - 1 rows; on frmJoystick
  // it spans the 17 left rows from the top.
  const int32_t lineTop = joystick ? 0 : (kMouseFirstRow + 1) * rowH;
  const int32_t lineHeight = joystick ? kJoystickLeftRows * rowH : (rows - 1) * rowH;
  // The empty fill stays last, to be replaced by DrawCursor.
  view.fills = {VerticalLine(w / 2, lineTop, lineHeight, s.FontColor), FormFill{}};
}

void OptionForm::ShowValues(const InputBindings& b) {
  const int rows = static_cast<int>(screen_.Rows().size());
  for (int row = 0; row < rows; ++row)
    view.labels[static_cast<size_t>(2 * row + 1)].caption = screen_.ValueText(row, b);
  // Rewritten every time because the model may have set or cleared its status.
  view.labels.back().caption = screen_.Status();
}

void OptionForm::DrawCursor() {
  const Label& value = ValueLabel(screen_.Selected());
  FormFill& bar = view.fills.back();
  bar = FormFill{value.rect,
                 CursorBarColour(value.colour, look_.scheme.HighlightColor, screen_.Editing())};
  // When the selection is on the hidden switch, the bar is hidden as well.
  bar.visible = value.visible;
}

bool OptionForm::KeyDown(const FormKey& key) {
  if (!key.bindings) return true;
  if (screen_.KeyDown(key.code, *key.bindings)) {
    const bool joystick = device_ == OptionDevice::kJoystick;
    joystick ? ApplyJoystickScreen(screen_, live_) : ApplyMouseScreen(screen_, live_);
    const bool saved =
        joystick ? SaveJoystickBindings(live_, appIni_) : SaveMouseBindings(live_, appIni_);
    if (!saved) Log(Name() + ": " + appIni_.string() + " could not be saved");
    if (leave_) leave_();
    return true;
  }
  // Binding rows are named from the bindings the key came with.
  ShowValues(*key.bindings);
  DrawCursor();
  return true;
}

bool OptionForm::Click(const FormClick& click) {
  // frmJoystick ignores clicks but still reports them handled.
  if (device_ != OptionDevice::kMouse) return true;
  if (const int n = StatusButton(click.button)) {
    screen_.SetStatus(kMouseButtonStatus + std::to_string(n));
    ShowValues(live_);
  }
  return true;
}

bool OptionForm::MouseUp(const FormClick&) {
  if (device_ != OptionDevice::kMouse) return true;
  // Any button release clears the status, including a message the model set.
  screen_.SetStatus("");
  ShowValues(live_);
  return true;
}

}  // namespace tv
