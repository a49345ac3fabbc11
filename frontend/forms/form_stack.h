// The focus stack of the front end's windows. The main screen is the bottom entry and is never
// closed; every other form is pushed over it and owned by the stack.
//
// - Keys and clicks go to the top shown form; one it does not consume goes on down the stack, and
//   the main screen gets what no form took.
// - Push shows a form and gives it the focus; the form that had the focus loses it, and closes
//   when it is one of those that close on losing the focus (menus, dialogs).
// - Close hides the form and stops its timers at once; the form is destroyed on the next pass of
//   the event loop, after the handler that is running returns (a form may close itself from its
//   own key or timer).
// - Hide keeps a form loaded but gives the focus to the one below (the search dialog after a
//   wrapped match); Show brings it back to the top with the focus.
// - Views lists the shown forms bottom to top: the renderer draws them in that order, each over
//   the frame built so far, so tint and opacity see what lies behind.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "frontend/forms/form.h"

namespace tv {

class FormStack {
 public:
  // mainScreen: the bottom entry (not owned); bindings: what FormKey::Is compares with.
  FormStack(EventLoop& loop, const InputBindings& bindings, Form& mainScreen);
  ~FormStack();
  FormStack(const FormStack&) = delete;
  FormStack& operator=(const FormStack&) = delete;

  // Shows form on top with the focus and returns it.
  Form& Push(std::unique_ptr<Form> form);
  void Close(Form& form);
  // Closes every form above the main screen.
  void CloseAll();
  void Hide(Form& form);
  void Show(Form& form);

  // The form with the focus: the top shown form, or the main screen.
  Form& Top();
  bool MainHasFocus() { return &Top() == &main_; }
  // The open (not closed) form of that name, shown or hidden, or nullptr.
  Form* Find(std::string_view name);
  template <typename T>
  T* FindAs(std::string_view name) {
    return dynamic_cast<T*>(Find(name));
  }
  bool IsShown(const Form& form) const;

  // Input from the main window, routed as the header says. Return whether something consumed it.
  bool KeyDown(int code, int shift);
  bool KeyUp(int code, int shift);
  bool Click(const FormClick& click);
  bool MouseUp(const FormClick& click);

  // The shown forms above the main screen, bottom to top.
  std::vector<const FormView*> Views() const;

 private:
  struct Entry {
    std::unique_ptr<Form> form;
    bool shown = true;
    bool closed = false;
  };
  Entry* EntryOf(const Form& form);
  Entry* TopEntry();
  void FocusMovedFrom(Form* before);
  template <typename F>
  bool Route(F&& deliver);
  void Sweep();
  void Drop();

  EventLoop& loop_;
  const InputBindings& bindings_;
  Form& main_;
  std::vector<Entry> entries_;  // above the main screen, bottom to top
  bool sweep_posted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tv
