// The information window (Info) as a form on the form stack, in both set-ups:
//
// - Pop-up: pushed over the main window by the info key; keys are ignored for its first 300 ms
//   (timinit); the key table scrolls the text (UiUp / UiDown by a line, UiPreviousPath /
//   UiNextPath by a window height) and steps the mode (UiNext50 / UiPrev50, wrapping 8 → 0 and
//   0 → 8); any other key or a click closes it.
// - Second display: loaded once at start and shown in a window of its own (dual_window.h); on the
//   stack it takes the keys only while it has the focus (the info key gives it the focus), and a
//   key it does not use or a click gives the focus back to the main window.
//
// The mode lives outside the form (InfoMode, kept for the whole run), so the pop-up reopens in
// its last mode. Every refresh reads the selected entry afresh.
#pragma once

#include <functional>

#include "frontend/forms/form.h"
#include "frontend/info/info_screen.h"
#include "shared/record.h"

namespace tv {

// What the form needs from the front end.
struct InfoFormContext {
  std::function<GameRecord()> selected;  // the selected entry of the current list
  int* InfoMode = nullptr;               // the mode, 0..8, kept for the run
  // Pop-up: close the form; second display: give the focus back to the main window.
  std::function<void()> dismiss;
  // The view changed (the second display redraws its window).
  std::function<void()> changed;
  // The form is gone (the stack destroyed it).
  std::function<void()> destroyed;
};

class InfoForm final : public Form {
 public:
  // window: the form's rectangle in main window units; mainWidth / mainHeight: the main
  // window's size in units.
  InfoForm(EventLoop& loop, bool dual, InfoSources sources, InfoFormContext context,
           const Rect& window, int32_t mainWidth, int32_t mainHeight, const Scheme& scheme,
           const std::filesystem::path& skinFolder);
  ~InfoForm() override;

  // Rebuilds the contents for the selected entry in the current mode (the Timer1 handler).
  void Refresh();

  bool KeyDown(const FormKey& key) override;
  bool KeyUp(const FormKey&) override { return true; }
  bool Click(const FormClick& click) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

  const InfoScreen& screen() const { return screen_; }
  bool KeyGuard() const { return timinit_->Enabled(); }

 private:
  void Dismiss();
  void Publish();

  InfoScreen screen_;
  InfoFormContext ctx_;
  Timer* timinit_ = nullptr;
};

// Copies what the information window shows into a form view: background, "info.jpg", the
// picture, the focus frame and one label per text line that lies in the window.
void FillInfoFormView(const InfoView& info, FormView& view);

}  // namespace tv
