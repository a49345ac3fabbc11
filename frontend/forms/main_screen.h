// The main screen as the bottom entry of the form stack: it hands what reaches it to the main
// window's own handlers (set by the composition root). Clicks are not consumed, so the main
// window's mouse handling sees them as before.
#pragma once

#include <functional>

#include "frontend/forms/form.h"

namespace tv {

class MainScreen final : public Form {
 public:
  explicit MainScreen(EventLoop& loop) : Form("Main", loop) {}

  std::function<void(int code, int shift)> OnKeyDown;
  std::function<void(int code, int shift)> OnKeyUp;
  std::function<void()> FocusGained;
  std::function<void()> FocusLost;

  bool KeyDown(const FormKey& key) override {
    if (OnKeyDown) OnKeyDown(key.code, key.shift);
    return true;
  }
  bool KeyUp(const FormKey& key) override {
    if (OnKeyUp) OnKeyUp(key.code, key.shift);
    return true;
  }
  bool Click(const FormClick&) override { return false; }
  bool MouseUp(const FormClick&) override { return false; }
  void OnFocusGained() override {
    if (FocusGained) FocusGained();
  }
  void OnFocusLost() override {
    if (FocusLost) FocusLost();
  }
};

}  // namespace tv
