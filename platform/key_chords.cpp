#include "platform/key_chords.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>

#include "shared/log.h"

namespace tv {
namespace {

bool SendChord(KeySym letter) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    Log("Key chord skipped: no X display");
    return false;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    Log(std::string("Key chord skipped: cannot open display ") + name);
    return false;
  }
  int ev = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &ev, &err, &major, &minor)) {
    Log("Key chord skipped: the X server has no XTest extension");
    XCloseDisplay(d);
    return false;
  }
  const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
  const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
  const KeyCode key = XKeysymToKeycode(d, letter);
  XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(d, alt, True, CurrentTime);
  XTestFakeKeyEvent(d, key, True, CurrentTime);
  XTestFakeKeyEvent(d, key, False, CurrentTime);
  XTestFakeKeyEvent(d, alt, False, CurrentTime);
  XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

}  // namespace

bool AtiSwitchOn() {
  return SendChord(XK_a);
}
bool AtiSwitchOff() {
  return SendChord(XK_d);
}

}  // namespace tv
