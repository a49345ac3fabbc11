/*
 * Builds the Keys form's labels and fills once in the constructor, then hands each key-down to the
 * KeysScreen model and redraws from it. The labels keep a fixed order: the two captions, then a
 * name and value pair per row, so the value of row r sits at index 3 + 2r. The fills are the top
 * line, the column divider and then the cursor bar. Leaving applies the rows to the live bindings,
 * saves them, logs a failed save and calls leave.
 */
#include "frontend/input/keys_form.h"

#include "frontend/input/input_screen_look.h"
#include "shared/log.h"

namespace tv {
namespace {
constexpr int kRowsHigh = 18;  // the window is 18 rows high
// Rows from here on count as primary even when odd: Primary(21) is true.
constexpr int kShiftedRowsEnd = 20;

bool Primary(int row) {
  return row % 2 == 0 || row >= kShiftedRowsEnd;
}
}  // namespace

KeysForm::KeysForm(EventLoop& loop, const MenuLook& look, InputBindings& live,
                   std::filesystem::path appIni, std::function<void()> leave)
    : Form("Keys", loop),
      look_(look),
      live_(live),
      appIni_(std::move(appIni)),
      leave_(std::move(leave)) {
  InitInputScreen(view, look_, kKeyboardPicture);
  const Scheme& s = look_.scheme;
  // Integer division: a window 10800 units high gives rows of 600.
  const int32_t w = look_.windowWidth, h = look_.windowHeight, rowH = h / kRowsHigh;
  const int32_t quarter = w / 4, gap = w / 100;
  view.labels.push_back(ScreenLabel(look_, Rect{0, 0, w, rowH}, std::string(kKeysCaption1),
                                    s.HighlightColor, Align::Centre));
  view.labels.push_back(ScreenLabel(look_, Rect{0, rowH, w, rowH}, std::string(kKeysCaption2),
                                    s.FontColor, Align::Centre));
  const int32_t firstTop = 2 * rowH;
  for (int row = 0; row < kKeysRows; ++row) {
    const bool right = row >= kKeysLeftRows;
    // Row 12 is the first of the right column, so it sits at 2 * rowH, level with row 0.
    const int32_t top = firstTop + (right ? row - kKeysLeftRows : row) * rowH;
    const int32_t left = right ? 2 * quarter : 0;
    const Colour c = Primary(row) ? s.HighlightColor : s.FontColor;
    // The name may run on under a short value (the value is right-aligned), not be cut off.
    view.labels.push_back(ScreenLabel(look_, Rect{left, top, 2 * quarter - gap, rowH},
                                      std::string(kKeysCaptions[static_cast<size_t>(row)]), c));
    // The value label fills the second quarter of its column, over the right half of the name
    // label.
    view.labels.push_back(
        ScreenLabel(look_, Rect{left + quarter, top, quarter - gap, rowH}, "", c, Align::Right));
  }
  view.fills = {HorizontalLine(0, firstTop, w, s.HighlightColor),
                VerticalLine(2 * quarter, firstTop, h - firstTop, s.FontColor), FormFill{}};
  // Load must come first: ShowValues and DrawCursor read the model's rows and cursor.
  screen_.Load(live_);
  ShowValues();
  DrawCursor();
}

void KeysForm::ShowValues() {
  for (int row = 0; row < kKeysRows; ++row)
    view.labels[static_cast<size_t>(3 + 2 * row)].caption = screen_.ValueText(row);
}

void KeysForm::DrawCursor() {
  const Label& value = ValueLabel(screen_.CursorPos());
  view.fills[kBarFill] =
      FormFill{value.rect,
               CursorBarColour(value.colour, look_.scheme.HighlightColor, screen_.ChangeKeyMode())};
}

bool KeysForm::KeyDown(const FormKey& key) {
  // Without bindings the key cannot be interpreted, so it is swallowed.
  if (!key.bindings) return true;
  if (screen_.KeyDown(key.code, *key.bindings)) {
    // The live bindings change before the save; a failed save is only logged and the form still
    // leaves.
    screen_.ApplyTo(live_);
    if (!SaveKeyBindings(live_, appIni_)) Log("keys: " + appIni_.string() + " could not be saved");
    if (leave_) leave_();
    return true;
  }
  // Any other key may have moved the cursor, started or ended the waiting, or changed a row, so
  // both are redrawn.
  ShowValues();
  DrawCursor();
  return true;
}

}  // namespace tv
