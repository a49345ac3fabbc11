/*
 * Puts an InfoScreen on the form stack. Keys, clicks and focus changes update the screen, and
 * Publish copies its view into the form's FormView and then calls the changed hook. Every Refresh
 * reads the mode through the context's InfoMode pointer and the entry through its selected
 * callback.
 */
#include "frontend/info/info_form.h"

#include "frontend/info/info_modes.h"

namespace tv {

namespace {

constexpr int kKeyGuardMs = 300;

}  // namespace

InfoForm::InfoForm(EventLoop& loop, bool dual, InfoSources sources, InfoFormContext context,
                   const Rect& window, int32_t mainWidth, int32_t mainHeight, const Scheme& scheme,
                   const std::filesystem::path& skinFolder)
    : Form("Info", loop), screen_(dual, std::move(sources)), ctx_(std::move(context)) {
  // Keys are ignored until the guard's first tick.
  timinit_ = &AddTimer("timinit", kKeyGuardMs, true, [this] { timinit_->Disable(); });
  screen_.Load(window, mainWidth, mainHeight, scheme, skinFolder);
  Refresh();
}

InfoForm::~InfoForm() {
  if (ctx_.destroyed) ctx_.destroyed();
}

void InfoForm::Refresh() {
  // With no mode pointer the screen shows mode 0, and with no selected callback it shows an empty
  // record.
  const int mode = ctx_.InfoMode ? *ctx_.InfoMode : 0;
  screen_.Refresh(ctx_.selected ? ctx_.selected() : GameRecord{}, mode);
  Publish();
}

bool InfoForm::KeyDown(const FormKey& key) {
  // While the guard timer is still enabled, every key is swallowed: it is reported as handled but
  // has no effect.
  if (timinit_->Enabled()) return true;
  int* mode = ctx_.InfoMode;
  if (key.Is(UiUp)) {
    screen_.LineUp();
  } else if (key.Is(UiDown)) {
    screen_.LineDown();
  } else if (key.Is(UiPreviousPath)) {
    screen_.PageUp();
  } else if (key.Is(UiNextPath)) {
    screen_.PageDown();
  } else if (key.Is(UiNext50) && mode) {
    *mode = NextInfoMode(*mode);
    Refresh();
    return true;
  } else if (key.Is(UiPrev50) && mode) {
    *mode = PrevInfoMode(*mode);
    Refresh();
    return true;
  } else {
    Dismiss();
    return true;
  }
  Publish();
  return true;
}

bool InfoForm::Click(const FormClick&) {
  Dismiss();
  return true;
}

void InfoForm::Dismiss() {
  // The pop-up goes away empty; the second display keeps its contents.
  if (!screen_.dual()) {
    screen_.Clear();
    Publish();
  }
  if (ctx_.dismiss) ctx_.dismiss();
}

void InfoForm::OnFocusGained() {
  screen_.SetFocus(true);
  Publish();
}

void InfoForm::OnFocusLost() {
  screen_.SetFocus(false);
  Publish();
}

void InfoForm::Publish() {
  FillInfoFormView(screen_.view(), view);
  if (ctx_.changed) ctx_.changed();
}

void FillInfoFormView(const InfoView& info, FormView& view) {
  const Rect& w = info.window;
  view.rect = w;
  view.background = info.background;
  view.backgroundPicture = info.backgroundPicture.string();
  view.effect = info.tinted ? FormEffect::kTint : FormEffect::kNone;
  view.tint = info.tint;
  view.pictures.clear();
  view.labels.clear();
  if (!info.InfoPictureFile.empty()) {
    FormPicture p;
    // The fitted picture is kept relative to the information window, so the window's corner is
    // added to place it in main window units.
    p.rect = Rect{w.left + info.preview.left, w.top + info.preview.top, info.preview.width,
                  info.preview.height};
    p.file = info.InfoPictureFile;
    view.pictures.push_back(p);
  }
  // The focus frame (Shape1), in the highlight colour while the window has the focus.
  view.framed = info.focusFrameVisible;
  view.frameColour = info.textColour;
  view.frameWidth = info.focusFrameWidth * kUnitsPerPixelDefault;
  if (!info.textVisible || info.lineStep <= 0) return;
  const Rect& l = info.label;
  for (size_t i = 0; i < info.lines.size(); ++i) {
    const int32_t top = l.top + static_cast<int32_t>(i) * info.lineStep;
    if (top + info.lineStep <= 0) continue;
    // Later lines only lie lower, so the first line starting below the window ends the loop.
    if (top >= w.height) break;
    // A blank line keeps its slot in the spacing but gets no label.
    if (info.lines[i].empty()) continue;
    Label line;
    line.rect = Rect{w.left + l.left, w.top + top, l.width, info.lineStep};
    line.caption = info.lines[i];
    line.font = info.font;
    line.colour = info.textColour;
    view.labels.push_back(std::move(line));
  }
}

}  // namespace tv
