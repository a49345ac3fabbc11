// The keyboard, joystick and mouse screens opened from the input menu: each opens over the whole
// window with the current skin's look, changes the live bindings, and on leaving writes its
// section of the application's frontend.ini, brings the input menu back and closes. After the
// joystick or mouse screen the devices are taken afresh (another JoystickId, the pointer shown or
// hidden). The composition root calls ConnectInputScreens after InstallForms.
#pragma once

#include "frontend/core/app.h"
#include "frontend/input/devices.h"
#include "frontend/root/forms_wiring.h"

namespace tv {

// devices may be null (tests without devices).
void ConnectInputScreens(App& app, FormsRuntime& forms, InputDevices* devices);

// The mouse is read only while the main screen of the stack has the focus.
void ConnectMouseToMainScreen(InputDevices& devices, FormStack& stack);

}  // namespace tv
