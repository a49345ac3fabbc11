// frmAbout (F1): the About box over the whole main window, dark grey with light grey text: the
// title with the version, a rule, the description and two invitations, each followed by a link
// line. One link is active (blue); up or down makes the other one active, select (or a click on a
// link) opens the active link's address, exit closes the box.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "frontend/forms/form.h"
#include "frontend/forms/menu_frame.h"

namespace tv {

inline constexpr const char* kAboutTitle = "The Torvalle Version 0.9";
inline constexpr const char* kAboutDescription =
    "The Torvalle is the all around solution for running emulators, pc games, and other forms of "
    "entertainment on a home built or converted arcade cabinet.  Regardless of weather the "
    "applications you need to shell are designed to be used on an arcade cabinet or not, The "
    "Torvalle will be able to suit your needs with various input options and the innovative "
    "wrapper system.  The Torvalle is DirectX enabled and requires a video card with hardware "
    "acceleration.  Currently ati cards running the rage 128 chipset are not fully supported.  ";
inline constexpr const char* kAboutInvitation1 =
    "For information, skins, wrappers, online documentation, software updates and more please "
    "visit:";
inline constexpr const char* kAboutInvitation2 =
    "For quality spinners, optical encoder boards and other arcade accessories please visit:";
inline constexpr Colour kAboutBackground = 0x404040;
inline constexpr Colour kAboutText = 0xC0C0C0;
inline constexpr Colour kAboutActiveLink = 0xFF0000;  // blue

class AboutBox final : public Form {
 public:
  AboutBox(EventLoop& loop, const MenuLook& look, std::array<std::string, 2> links,
           std::function<void(const std::string&)> open, std::function<void()> close);

  bool KeyDown(const FormKey& key) override;
  bool Click(const FormClick& click) override;

  int ActiveLink() const { return active_; }
  const Label& LinkLabel(int i) const { return view.labels[kLink[i]]; }

 private:
  static constexpr size_t kLink[2] = {4, 6};
  void ColourLinks();
  void Open();

  std::array<std::string, 2> links_;
  int active_ = 0;
  std::function<void(const std::string&)> open_;
  std::function<void()> close_;
};

}  // namespace tv
