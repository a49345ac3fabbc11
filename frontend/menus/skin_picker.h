// frmSkin: the skin picker. Row 1 "Select Skin", row 2 the skin's folder name, below it the skin's
// preview.jpg (45 % of the main window, centred, framed in the highlight colour; hidden when the
// skin has none). Up (or a left click on the name) steps to the previous skin, down (or a right
// click on it) to the next, both wrapping; select (or a double click) chooses; exit (or a right
// click beside the name) goes back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

class SkinPicker final : public Form {
 public:
  // skins: folder names in file-system order; current: the current skin (framed);
  // choose(framed name) and back() are what select and exit do.
  SkinPicker(EventLoop& loop, MenuLook look, std::filesystem::path themesFolder,
             std::vector<std::string> skins, const std::string& current,
             std::function<void(const std::string&)> choose, std::function<void()> back);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;
  void OnFocusGained() override;
  bool ClosesOnFocusLoss() const override { return true; }

  const std::string& Shown() const { return view.labels[1].caption; }
  const FormPicture& Preview() const { return view.pictures[0]; }

 private:
  void Step(int delta);
  void ShowEntry();
  void Choose();

  MenuLook look_;
  std::filesystem::path themes_;
  std::vector<std::string> skins_;
  int index_ = 0;
  std::function<void(const std::string&)> choose_;
  std::function<void()> back_;
};

}  // namespace tv
