// frmGL: the confirmation window of "Generate Gamelist", over the area of the configuration menu.
// "Warning!!!" flashes like a menu item while the highlight pulses (timhigh, 150 ms). Select (or
// a double click) generates; exit (or the right button) returns to the configuration menu.
// MenuStyle 3 makes it translucent; the see-through tint is never applied to it.
#pragma once

#include <functional>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

inline constexpr const char* kGenerateWarning = "Warning!!!";
inline constexpr const char* kGenerateDescription =
    "By pressing select you will completely re-generate your master gamelist.";

class GenerateDialog final : public Form {
 public:
  GenerateDialog(EventLoop& loop, MenuLook look, std::function<void()> generate,
                 std::function<void()> back);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;
  void OnFocusGained() override;
  bool ClosesOnFocusLoss() const override { return true; }

  const Label& Warning() const { return view.labels[0]; }

 private:
  MenuLook look_;
  std::function<void()> generate_, back_;
  int flashStep_ = 0;
  Timer* timhigh_ = nullptr;
};

}  // namespace tv
