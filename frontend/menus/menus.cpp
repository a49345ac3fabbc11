/*
 * Builds every cabinet menu and dialog as a form on the stack, each with the current skin's look
 * and the sound hooks. Their choices are wired back into the app's settings, its lists and the
 * commands struct. frmInput and the value, skin and generate dialogs return by opening frmMenu
 * again. Actions that reload, rescan, generate or exit first close every form, then post their
 * work to the event loop so it runs after the current key handler.
 */
#include "frontend/menus/menus.h"

#include "frontend/core/bindings.h"
#include "frontend/core/lifecycle.h"
#include "frontend/core/settings.h"
#include "frontend/menus/about_box.h"
#include "frontend/menus/generate_dialog.h"
#include "frontend/menus/search_dialog.h"
#include "frontend/menus/skin_picker.h"
#include "frontend/menus/value_dialog.h"
#include "frontend/presentation/skin_list.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {

namespace {
// The warning rows of frmInput when the skin has its own inputs (rows 1 to 7).
constexpr const char* kCustomInputRows[7] = {
    "Torvalle has Detected",      "that you are",        "using custom", "inputs for this skin", "",
    "Change to the default skin", "when editing inputs!"};
constexpr int kWarningMs = 5000;

// Hands the pushed form back as its concrete type, so the Show methods can return a MenuForm or a
// Form.
template <typename T>
T& PushForm(FormStack& forms, std::unique_ptr<T> form) {
  return static_cast<T&>(forms.Push(std::move(form)));
}
}  // namespace

Menus::Menus(App& app, FormStack& forms) : app_(app), forms_(forms) {}

// The sound hooks are copied in on each call, so hooks set after construction still reach new
// forms.
MenuLook Menus::Look() const {
  MenuLook look = MenuLookOf(app_.model, app_.settings.MenuStyle);
  look.playPop = commands.PlayPop;
  look.playCom = commands.PlayCom;
  return look;
}

// An unset hook shows, for example, "Mouse screen is not available yet" and arms timDisableStatus
// for three seconds.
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
      {1, "Font Size", [this] { ShowFontSelection(); }},
      {2, "Generate Gamelist", [this] { ShowGenerate(); }},
      {3, "Rescan For Roms",
       [this] {
         forms_.CloseAll();
         // After the key's handler: the rebuild draws frames with its status texts.
         app_.loop.Post([this] { Rescan(); });
       }},
      {4, "Input Options", [this] { ShowInput(); }},
      {5, "ScreenSaver", [this] { ShowScreenSaver(); }},
      {6, "Skins", [this] { ShowSkins(); }},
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
  // The menu is reached through a raw pointer because the unique_ptr is moved into the stack
  // below.
  m->OnExit = [this, m] { forms_.Close(*m); };
  return PushForm(forms_, std::move(menu));
}

MenuForm& Menus::ShowInput() {
  const MenuLook look = Look();
  std::vector<MenuItem> items = {
      {3, "Keyboard", [this] { Run(commands.OpenKeyboard, "Keyboard"); }},
      {4, "Mouse", [this] { Run(commands.OpenMouse, "Mouse"); }},
      {5, "Joystick", [this] { Run(commands.OpenJoystick, "Joystick"); }},
  };
  // With custom inputs the items are cleared so no row can be chosen, and the rows are then
  // overwritten with the warning.
  const bool custom = HasCustomInputs(SkinInputFile(app_.model.skinFolder));
  if (custom) items.clear();
  auto menu = std::make_unique<MenuForm>("frmInput", app_.loop, look, MenuFrameRect(look),
                                         std::move(items));
  MenuForm* m = menu.get();
  // frmMenu is opened before this menu is closed.
  m->OnExit = [this, m] {
    ShowConfig();
    forms_.Close(*m);
  };
  if (custom) {
    // k runs from 1 to kRows and indexes the seven-entry warning table, so kRows must not exceed
    // 7.
    for (int k = 1; k <= MenuForm::kRows; ++k) m->Row(k).caption = kCustomInputRows[k - 1];
    // The warning stays five seconds (the front end keeps answering), then the menu comes back.
    m->AddTimer("timsendexit", kWarningMs, true, [this, m] {
      ShowConfig();
      forms_.Close(*m);
    });
  }
  return PushForm(forms_, std::move(menu));
}

MenuForm& Menus::ShowFontSelection() {
  const MenuLook look = Look();
  std::vector<MenuItem> items = {
      {3, "Skin Font Size", [this] { ShowFont(1); }},
      {4, "Info Screen Font Size", [this] { ShowFont(2); }},
  };
  auto menu = std::make_unique<MenuForm>("frmFontSelection", app_.loop, look, MenuFrameRect(look),
                                         std::move(items));
  MenuForm* m = menu.get();
  m->OnExit = [this, m] { forms_.Close(*m); };
  return PushForm(forms_, std::move(menu));
}

Form& Menus::ShowFont(int item) {
  Settings& s = app_.settings;
  ValueDialogSetup setup;
  setup.name = "frmFont";
  setup.caption = "Font Size =   ";
  setup.note = "(Set to 0 for Default)";
  // Item 2 edits the information font, read from the InfoFontSize string; any other item edits
  // tempfs.
  setup.value = item == 2 ? ToInt32(Val(s.InfoFontSize)) : s.tempfs;
  setup.minimum = 0;
  setup.transMs = 5;
  setup.back = [this] { ShowConfig(); };
  setup.accept = [this, item](int value) {
    Settings& s = app_.settings;
    forms_.CloseAll();
    if (item == 2) {
      s.InfoFontSize = std::to_string(value);
      // A negative ListIndex is saved as 0.
      if (!SaveCfg(s, std::max(app_.ListIndex, 0), app_.lists.CurrentDir))
        Log("font: frontend.ini could not be saved");
      // The information window is shown again only in dual-screen mode.
      if (s.Dual && commands.ReshowInfo) commands.ReshowInfo();
      return;
    }
    // tempfs is an int16_t, so larger values are capped: 40000 is stored as 32767. The minimum of
    // 0 rules out negatives.
    s.tempfs = static_cast<int16_t>(std::min(value, 32767));
    // After the key's handler: the reload tears every form down.
    app_.loop.Post([this] {
      if (commands.ReloadSkin) commands.ReloadSkin();
    });
  };
  return PushForm(forms_, std::make_unique<ValueDialog>(app_.loop, Look(), std::move(setup)));
}

Form& Menus::ShowScreenSaver() {
  ValueDialogSetup setup;
  setup.name = "frmSS";
  setup.caption = "Screen Saver Delay =   ";
  setup.note = "(Set to -1 for Off)";
  setup.value = ToInt32(app_.settings.ScreenSaverRate);
  setup.minimum = -1;
  setup.transMs = 50;
  setup.back = [this] { ShowConfig(); };
  setup.accept = [this](int value) {
    app_.settings.ScreenSaverRate = value;
    // The new delay also restarts the screen-saver countdown at once.
    app_.life.ScreenSaverCountdown = value;
    if (!SaveCfg(app_.settings, std::max(app_.ListIndex, 0), app_.lists.CurrentDir))
      Log("screen saver: frontend.ini could not be saved");
    ShowConfig();
  };
  return PushForm(forms_, std::make_unique<ValueDialog>(app_.loop, Look(), std::move(setup)));
}

Form& Menus::ShowSkins() {
  const std::filesystem::path themes = NativePath(app_.settings.ThemesDir);
  auto choose = [this](const std::string& skin) {
    Settings& s = app_.settings;
    // A list's own skin is showing: only the default changes, the picker stays.
    if (!EqualsNoCase(s.CurrentSkin, s.DefaultSkin)) {
      s.DefaultSkin = skin;
      return;
    }
    // When the default skin is the one showing, both settings change, every form closes and the
    // skin reloads after the handler returns.
    s.CurrentSkin = s.DefaultSkin = skin;
    forms_.CloseAll();
    app_.loop.Post([this] {
      if (commands.ReloadSkin) commands.ReloadSkin();
    });
  };
  return PushForm(forms_, std::make_unique<SkinPicker>(
                              app_.loop, Look(), themes, GetAllSkins(themes),
                              app_.settings.CurrentSkin, choose, [this] { ShowConfig(); }));
}

Form& Menus::ShowGenerate() {
  auto generate = [this] {
    forms_.CloseAll();
    app_.loop.Post([this] { Generate(); });
  };
  return PushForm(forms_, std::make_unique<GenerateDialog>(app_.loop, Look(), generate,
                                                           [this] { ShowConfig(); }));
}

Form& Menus::ShowSearch() {
  // A hidden dialog is shown again as it is, keeping its row and cursor.
  if (Form* hidden = forms_.Find("frmSearch")) {
    forms_.Show(*hidden);
    return *hidden;
  }
  KillExtras(app_);
  SearchList list;
  list.titles = [this] {
    std::vector<std::string> titles;
    const int d = app_.lists.CurrentDir;
    // With no games the title list is empty, so a search finds nothing.
    if (app_.List1.noGames) return titles;
    for (size_t i = 0; i < app_.List1.items.size(); ++i)
      titles.emplace_back(app_.lists.Entry(d, static_cast<int>(i))[kDescription]);
    return titles;
  };
  list.selected = [this] { return app_.ListIndex; };
  list.select = [this](int i) {
    // Selecting also marks the artwork stale, so the new entry's art is reloaded.
    app_.ListIndex = i;
    if (app_.hooks.RefreshList) app_.hooks.RefreshList();
    app_.model.artworkStale = true;
  };
  // The dialog hides or closes itself through the stack.
  auto self = std::make_shared<Form*>(nullptr);
  list.hide = [this, self] { forms_.Hide(**self); };
  list.close = [this, self] { forms_.Close(**self); };
  auto dialog = std::make_unique<SearchDialog>(app_.loop, Look(), commands.measure, list);
  *self = dialog.get();
  return PushForm(forms_, std::move(dialog));
}

Form& Menus::ShowAbout() {
  // The addresses are read from frontend.ini each time the box opens, with the defaults used when
  // a key is absent.
  std::array<std::string, 2> links = {
      IniRead(FrontendIniPath(), kAboutSection, kAboutLink1Key, kAboutLink1Default),
      IniRead(FrontendIniPath(), kAboutSection, kAboutLink2Key, kAboutLink2Default)};
  auto self = std::make_shared<Form*>(nullptr);
  auto box = std::make_unique<AboutBox>(
      app_.loop, Look(), links,
      [this](const std::string& url) {
        // With OpenLink unset, choosing a link does nothing.
        if (commands.OpenLink) commands.OpenLink(url);
      },
      [this, self] { forms_.Close(**self); });
  *self = box.get();
  return PushForm(forms_, std::move(box));
}

void Menus::RebuildAndRefresh() {
  // The skin check runs only after a successful rebuild, and only when SkinRefreshStyle is not -1.
  if (RebuildLists(app_) == RebuildStatus::kOk && app_.settings.SkinRefreshStyle != -1 &&
      commands.StartSkinRefresh)
    commands.StartSkinRefresh();
}

void Menus::Rescan() {
  RebuildAndRefresh();
}

void Menus::Generate() {
  const GenerateResult r = RunGenerator(NativePath(AppPath()), ProgramFolder(),
                                        app_.settings.UseInjector, commands.generateScreen);
  // A redraw is requested whatever the outcome, since the screen was released around the run.
  app_.render.Redraw = true;
  // A missing or failed generator only shows its status text; the lists are not rebuilt.
  if (r.outcome == GenerateOutcome::kGeneratorMissing) {
    ShowStatus(app_, kGeneratorMissingText);
    return;
  }
  if (r.outcome == GenerateOutcome::kGeneratorFailed) {
    ShowStatus(app_, kGeneratorFailedText);
    return;
  }
  RebuildAndRefresh();
}

}  // namespace tv
