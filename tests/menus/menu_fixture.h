// The front end on a fake clock (tests/navigation/app_fixture.h) with its forms installed as the
// running program installs them: keys reach the menus through the form stack.
#pragma once

#include "frontend/root/forms_wiring.h"
#include "tests/navigation/app_fixture.h"

namespace tv::testing {

class MenuFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app.life.StartupDone = true;
    app.model.windowWidth = 19200;
    app.model.windowHeight = 10800;
    forms = InstallForms(app, *input, nullptr, nullptr);
    forms->menus.commands.PlayPop = [this] { ++pops; };
    forms->menus.commands.PlayCom = [this] { ++coms; };
  }
  void TearDown() override {
    forms.reset();
    AppFixture::TearDown();
  }
  // A key pressed and released through the main window's handlers.
  void Press(int slot) {
    const int code = app.bindings.KeyCode(slot);
    app.hooks.KeyDown(code, 0);
    app.hooks.KeyUp(code, 0);
    app.loop.RunFor(1);
  }
  Form& Top() { return forms->stack.Top(); }
  MenuForm* Menu(const char* name) { return forms->stack.FindAs<MenuForm>(name); }
  std::string TopName() { return Top().Name(); }

  std::unique_ptr<FormsRuntime> forms;
  int pops = 0, coms = 0;
};

}  // namespace tv::testing
