/*
 * Connects the input menu's keyboard, joystick and mouse openers to forms pushed on the stack, and
 * lets the devices ask whether the stack's main screen has the focus. Each opener makes a shared
 * slot for the new form's address and fills it after construction, so that the leave handler
 * closes exactly that form.
 */
#include "frontend/root/input_screens_wiring.h"

#include <memory>

#include "frontend/core/settings.h"
#include "frontend/input/keys_form.h"
#include "frontend/input/option_form.h"

namespace tv {

void ConnectInputScreens(App& app, FormsRuntime& forms, InputDevices* devices) {
  FormStack& stack = forms.stack;
  Menus& menus = forms.menus;
  // The screen hands back to the input menu and closes (the menu takes the focus first, as the
  // screen's own key handler is still running).
  auto leaveTo = [&stack, &menus, devices](std::shared_ptr<Form*> self, bool reopenDevices) {
    return [&stack, &menus, devices, self, reopenDevices] {
      if (reopenDevices && devices) devices->Reopen();
      menus.ShowInput();
      stack.Close(**self);
    };
  };
  menus.commands.OpenKeyboard = [&app, &stack, &menus, leaveTo] {
    // Still null when the leave handler is built; it is filled before the push, and the handler
    // dereferences it only when the screen is left.
    auto self = std::make_shared<Form*>(nullptr);
    auto form = std::make_unique<KeysForm>(app.loop, menus.Look(), app.bindings, FrontendIniPath(),
                                           leaveTo(self, false));
    *self = form.get();
    stack.Push(std::move(form));
  };
  auto openOption = [&app, &stack, &menus, leaveTo](OptionDevice device) {
    auto self = std::make_shared<Form*>(nullptr);
    // The joystick and mouse screens pass true, so on leaving the devices are reopened when
    // devices is not null.
    auto form = std::make_unique<OptionForm>(app.loop, menus.Look(), device, app.bindings,
                                             FrontendIniPath(), leaveTo(self, true));
    *self = form.get();
    stack.Push(std::move(form));
  };
  menus.commands.OpenJoystick = [openOption] { openOption(OptionDevice::kJoystick); };
  menus.commands.OpenMouse = [openOption] { openOption(OptionDevice::kMouse); };
}

void ConnectMouseToMainScreen(InputDevices& devices, FormStack& stack) {
  devices.MainInFront = [&stack] { return stack.MainHasFocus(); };
}

}  // namespace tv
