// The menus and dialogs opened from the cabinet's own controls, on the form stack, with the look
// of the current skin (scheme colours and font, menu.jpg, MenuStyle):
//   frmMenu (UiConfig): Font Size, Generate Gamelist, Rescan For Roms, Input Options,
//     ScreenSaver, Skins, Exit Front End;
//   frmInput: Keyboard, Mouse, Joystick (each opens an input screen through its own hook in
//     MenuCommands; while a hook is unset the item says so in the status line); a skin with
//     custom inputs shows a warning instead and returns to frmMenu after five seconds;
//   frmFontSelection and frmFont, frmSS, frmSkin, frmGL, frmSearch (UiSearch), frmAbout (F1).
#pragma once

#include <functional>
#include <string>

#include "frontend/core/app.h"
#include "frontend/forms/form_stack.h"
#include "frontend/forms/menu_form.h"
#include "frontend/menus/generate.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

// What the menus use of other subsystems; the composition root sets them.
struct MenuCommands {
  std::function<void()> PlayPop;      // a move in a menu
  std::function<void()> PlayCom;      // a choice in a menu
  std::function<void()> RenderFrame;  // draw one frame now
  // The input screens (keyboard, mouse, joystick): each opens its screen on the form stack.
  std::function<void()> OpenKeyboard;
  std::function<void()> OpenMouse;
  std::function<void()> OpenJoystick;
  // Dual screen: the information window is closed and shown again (new font size).
  std::function<void()> ReshowInfo;
  // Reloads the display with the current skin setting (skin picker, skin font size).
  std::function<void()> ReloadSkin;
  // The per-path skin check (timrefskin) after a rescan or a generation.
  std::function<void()> StartSkinRefresh;
  // Opens a web address in the desktop's browser.
  std::function<void(const std::string&)> OpenLink;
  // The screen around the generator's run.
  GenerateScreen generateScreen;
  // Text sizes for the search dialog's row (the estimate when unset).
  TextMeasure measure;
};

// Status text of an input-menu item whose screen is not there.
inline constexpr const char* kScreenNotAvailable = " screen is not available yet";

// The About box's link addresses: frontend.ini section and keys, defaults.
inline constexpr const char* kAboutSection = "About";
inline constexpr const char* kAboutLink1Key = "InformationLink";
inline constexpr const char* kAboutLink2Key = "AccessoriesLink";
inline constexpr const char* kAboutLink1Default = "https://torvalle.example.org/";
inline constexpr const char* kAboutLink2Default = "https://arcade-parts.example.org/";

class Menus {
 public:
  Menus(App& app, FormStack& forms);

  // frmMenu: KillExtras, then the menu at item 1 with the focus.
  MenuForm& ShowConfig();
  // frmInput (the custom-inputs warning when the skin has its own inputs).
  MenuForm& ShowInput();
  MenuForm& ShowFontSelection();
  // frmFont for the skin font (item 1) or the information font (item 2).
  Form& ShowFont(int item);
  Form& ShowScreenSaver();
  Form& ShowSkins();
  Form& ShowGenerate();
  // frmSearch: a hidden one comes back with its text.
  Form& ShowSearch();
  Form& ShowAbout();

  // Rescan For Roms: rebuild, then the per-path skin check unless SkinRefreshStyle is -1.
  void Rescan();
  // Generate: the generator (and injector), then the rebuild as for Rescan.
  void Generate();

  // The look of the current skin for a menu or dialog.
  MenuLook Look() const;

  MenuCommands commands;

 private:
  void Run(const std::function<void()>& hook, const std::string& what);
  void RebuildAndRefresh();
  App& app_;
  FormStack& forms_;
};

}  // namespace tv
