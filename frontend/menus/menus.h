// The configuration menu frmMenu and the input menu frmInput, opened on the form stack with the
// look of the current skin (scheme colours and font, menu.jpg, MenuStyle).
//
// frmMenu's seven items: Font Size, Generate Gamelist, Rescan For Roms, Input Options,
// ScreenSaver, Skins, Exit Front End. frmInput's three: Keyboard, Mouse, Joystick; each opens an
// input screen through its own hook in MenuCommands, and while a hook is unset the item says so in
// the status line. A skin with custom inputs shows a warning instead and returns to frmMenu after
// five seconds.
#pragma once

#include <functional>
#include <string>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"
#include "frontend/forms/menu_form.h"

namespace tv {

// What the menus use of other subsystems; the composition root sets them.
struct MenuCommands {
  std::function<void()> PlayPop;      // a move in a menu
  std::function<void()> PlayCom;      // a choice in a menu
  std::function<void()> RenderFrame;  // draw one frame now
  // The input screens: each opens its screen on the form stack.
  std::function<void()> OpenKeyboard;
  std::function<void()> OpenMouse;
  std::function<void()> OpenJoystick;
  // The configuration menu's other windows and commands.
  std::function<void()> OpenFontSelection;
  std::function<void()> OpenGenerate;
  std::function<void()> RescanRoms;
  std::function<void()> OpenScreenSaver;
  std::function<void()> OpenSkins;
};

// Status text of an input-menu item whose screen is not there.
inline constexpr const char* kScreenNotAvailable = " screen is not available yet";

class Menus {
 public:
  Menus(App& app, FormStack& forms);

  // frmMenu: KillExtras, then the menu at item 1 with the focus.
  MenuForm& ShowConfig();
  // frmInput (the custom-inputs warning when the skin has its own inputs).
  MenuForm& ShowInput();

  // The look of the current skin for a menu or dialog.
  MenuLook Look() const;

  MenuCommands commands;

 private:
  void Run(const std::function<void()>& hook, const std::string& what);
  App& app_;
  FormStack& forms_;
};

}  // namespace tv
