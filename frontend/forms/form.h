// A form: one of the front end's windows over the main screen (menus, dialogs, the search, the
// information screen, the input screens). Forms live on a FormStack (form_stack.h), which hands
// the top form the keys and clicks, tells forms when they gain and lose the focus, and closes
// them. A form never runs an event loop of its own: what it does over time it does in the ticks
// of its own timers.
//
// Keys arrive as actions: a form asks `key.Is(UiUp)` (binding slots of frontend/core/bindings.h),
// so keyboard, joystick and mouse bindings all drive it. The raw code is there for the screens that
// record a binding. Fixed keys that no binding covers get named constants here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/presentation/form_view.h"
#include "frontend/core/bindings.h"
#include "platform/event_loop.h"

namespace tv {

// Windows virtual-key codes of fixed keys.
inline constexpr int kVkF1 = 112;

struct FormKey {
  int code = 0;   // Windows virtual-key code (only for screens that record bindings)
  int shift = 0;  // shift state as the window system gave it
  const InputBindings* bindings = nullptr;
  // True when the key is the binding of that slot (BindingSlot).
  bool Is(int slot) const { return bindings && bindings->Is(slot, code); }
};

struct FormClick {
  int32_t x = 0, y = 0;  // window units of the main window
  int button = 1;        // 1 left, 2 middle, 3 right
  int clicks = 1;        // 2 for a double click
};

class Form {
 public:
  // name: the form's name in logs and tests ("frmMenu"); loop: where its timers run.
  Form(std::string name, EventLoop& loop);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }

  // Input of the focused form. Each returns true when the form consumed it; an event not
  // consumed goes on to the form below (and last to the main screen). Forms are modal by
  // default: they consume every key and click.
  virtual bool KeyDown(const FormKey&) { return true; }
  virtual bool KeyUp(const FormKey&) { return true; }
  virtual bool Click(const FormClick&) { return true; }
  // A mouse button going up over the main window (button and place as for Click).
  virtual bool MouseUp(const FormClick&) { return true; }
  // Called by the stack.
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  // True for windows that close when another form takes the focus (the menus and dialogs).
  virtual bool ClosesOnFocusLoss() const { return false; }

  // What the renderer draws for this form.
  FormView view;

  // A timer of this form, named "<form>.<name>" in the loop; it stops when the form closes.
  Timer& AddTimer(std::string_view name, int interval_ms, bool enabled,
                  std::function<void()> on_tick);
  // Stops and drops every timer of this form (the stack calls it when the form closes).
  void StopTimers();
  // True while one of the form's handlers or timer ticks runs (the stack does not destroy a form
  // that is still running, even when an action pumps events).
  bool Running() const { return busy_ > 0; }
  struct BusyScope {
    explicit BusyScope(Form& f) : form(f) { ++form.busy_; }
    ~BusyScope() { --form.busy_; }
    Form& form;
  };

 protected:
  EventLoop& loop() { return loop_; }

 private:
  std::string name_;
  EventLoop& loop_;
  std::vector<Timer*> timers_;
  int busy_ = 0;
};

}  // namespace tv
