#include "frontend/menus/menus.h"

#include "frontend/core/lifecycle.h"
#include "frontend/core/settings.h"
#include "frontend/input/bindings.h"

namespace tv {

namespace {
// The warning rows of frmInput when the skin has its own inputs (rows 1 to 7).
constexpr const char* kCustomInputRows[7] = {
    "Torvalle has Detected",      "that you are",        "using custom", "inputs for this skin", "",
    "Change to the default skin", "when editing inputs!"};
constexpr int kWarningMs = 5000;
}  // namespace

Menus::Menus(App& app, FormStack& forms) : app_(app), forms_(forms) {}

MenuLook Menus::Look() const {
  MenuLook look = MenuLookOf(app_.model, app_.settings.MenuStyle);
  look.playPop = commands.PlayPop;
  look.playCom = commands.PlayCom;
  return look;
}

void Menus::Run(const std::function<void()>& hook, const std::string& what) {
  if (hook) {
    hook();
    return;
  }
  ShowStatus(app_, what + kScreenNotAvailable);
  app_.loop.Get("timDisableStatus").SetInterval(3000);
  app_.loop.Get("timDisableStatus").Enable();
}

MenuForm& Menus::ShowConfig() {
  KillExtras(app_);
  const MenuLook look = Look();
  std::vector<MenuItem> items = {
      {1, "Font Size", [this] { Run(commands.OpenFontSelection, "Font Size"); }},
      {2, "Generate Gamelist", [this] { Run(commands.OpenGenerate, "Generate Gamelist"); }},
      {3, "Rescan For Roms", [this] { Run(commands.RescanRoms, "Rescan For Roms"); }},
      {4, "Input Options", [this] { ShowInput(); }},
      {5, "ScreenSaver", [this] { Run(commands.OpenScreenSaver, "ScreenSaver"); }},
      {6, "Skins", [this] { Run(commands.OpenSkins, "Skins"); }},
      {7, "Exit Front End",
       [this] {
         forms_.CloseAll();
         // After the key's handler: the exit pumps events while its closing clip plays.
         app_.loop.Post([this] { ExitIt(app_); });
       }},
  };
  auto menu =
      std::make_unique<MenuForm>("frmMenu", app_.loop, look, MenuFrameRect(look), std::move(items));
  MenuForm* m = menu.get();
  m->OnExit = [this, m] { forms_.Close(*m); };
  return static_cast<MenuForm&>(forms_.Push(std::move(menu)));
}

MenuForm& Menus::ShowInput() {
  const MenuLook look = Look();
  std::vector<MenuItem> items = {
      {3, "Keyboard", [this] { Run(commands.OpenKeyboard, "Keyboard"); }},
      {4, "Mouse", [this] { Run(commands.OpenMouse, "Mouse"); }},
      {5, "Joystick", [this] { Run(commands.OpenJoystick, "Joystick"); }},
  };
  const bool custom = HasCustomInputs(SkinInputFile(app_.model.skinFolder));
  if (custom) items.clear();
  auto menu = std::make_unique<MenuForm>("frmInput", app_.loop, look, MenuFrameRect(look),
                                         std::move(items));
  MenuForm* m = menu.get();
  m->OnExit = [this, m] {
    ShowConfig();
    forms_.Close(*m);
  };
  if (custom) {
    for (int k = 1; k <= MenuForm::kRows; ++k) m->Row(k).caption = kCustomInputRows[k - 1];
    // The warning stays five seconds, then the configuration menu comes back.
    m->AddTimer("timsendexit", kWarningMs, true, [this, m] {
      ShowConfig();
      forms_.Close(*m);
    });
  }
  return static_cast<MenuForm&>(forms_.Push(std::move(menu)));
}

}  // namespace tv
