#include "frontend/forms/form_stack.h"

#include <algorithm>

namespace tv {

FormStack::FormStack(EventLoop& loop, const InputBindings& bindings, Form& mainScreen)
    : loop_(loop), bindings_(bindings), main_(mainScreen) {}

FormStack::~FormStack() {
  alive_.reset();
  // Top first, the reverse of the order they were opened in.
  while (!entries_.empty()) entries_.pop_back();
}

FormStack::Entry* FormStack::EntryOf(const Form& form) {
  for (Entry& e : entries_)
    if (e.form.get() == &form) return &e;
  return nullptr;
}

FormStack::Entry* FormStack::TopEntry() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->shown && !it->closed) return &*it;
  return nullptr;
}

Form& FormStack::Top() {
  Entry* e = TopEntry();
  return e ? *e->form : main_;
}

Form* FormStack::Find(std::string_view name) {
  for (Entry& e : entries_)
    if (!e.closed && e.form->Name() == name) return e.form.get();
  return nullptr;
}

bool FormStack::IsShown(const Form& form) const {
  for (const Entry& e : entries_)
    if (e.form.get() == &form) return e.shown && !e.closed;
  return false;
}

// The focus went from `before` to whatever is on top now.
void FormStack::FocusMovedFrom(Form* before) {
  Form& now = Top();
  if (before == &now) return;
  if (before) {
    before->OnFocusLost();
    Entry* e = EntryOf(*before);
    if (e && !e->closed && before->ClosesOnFocusLoss()) {
      e->closed = true;
      e->shown = false;
      before->StopTimers();
      Sweep();
    }
  }
  // The loss handler may itself have moved the focus on.
  Form& top = Top();
  if (&top == &now) now.OnFocusGained();
}

Form& FormStack::Push(std::unique_ptr<Form> form) {
  Form* before = &Top();
  Form& f = *form;
  entries_.push_back(Entry{std::move(form)});
  FocusMovedFrom(before);
  return f;
}

void FormStack::Close(Form& form) {
  Entry* e = EntryOf(form);
  if (!e || e->closed) return;
  Form* before = &Top();
  const bool hadFocus = before == &form;
  if (hadFocus) form.OnFocusLost();
  e = EntryOf(form);  // the handler may have pushed another form
  e->closed = true;
  e->shown = false;
  form.StopTimers();
  if (hadFocus) Top().OnFocusGained();
  Sweep();
}

void FormStack::CloseAll() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (!it->closed) Close(*it->form);
}

void FormStack::Hide(Form& form) {
  Entry* e = EntryOf(form);
  if (!e || e->closed || !e->shown) return;
  const bool hadFocus = &Top() == &form;
  e->shown = false;
  if (hadFocus) {
    form.OnFocusLost();
    Top().OnFocusGained();
  }
}

void FormStack::Show(Form& form) {
  Entry* e = EntryOf(form);
  if (!e || e->closed) return;
  if (e->shown && &Top() == &form) return;
  Form* before = &Top();
  // To the top of the stack, keeping the order of the others.
  Entry moved = std::move(*e);
  entries_.erase(entries_.begin() + (e - entries_.data()));
  moved.shown = true;
  entries_.push_back(std::move(moved));
  FocusMovedFrom(before);
}

template <typename F>
bool FormStack::Route(F&& deliver) {
  bool consumed = false;
  // Collect first: a handler may push or close forms.
  std::vector<Form*> order;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->shown && !it->closed) order.push_back(it->form.get());
  for (Form* f : order) {
    Entry* e = EntryOf(*f);
    if (!e || e->closed || !e->shown) continue;
    Form::BusyScope busy(*f);
    if (deliver(*f)) {
      consumed = true;
      break;
    }
  }
  if (!consumed) consumed = deliver(main_);
  Sweep();
  return consumed;
}

bool FormStack::KeyDown(int code, int shift) {
  const FormKey key{code, shift, &bindings_};
  return Route([&](Form& f) { return f.KeyDown(key); });
}

bool FormStack::KeyUp(int code, int shift) {
  const FormKey key{code, shift, &bindings_};
  return Route([&](Form& f) { return f.KeyUp(key); });
}

bool FormStack::Click(const FormClick& click) {
  return Route([&](Form& f) { return f.Click(click); });
}

bool FormStack::MouseUp(const FormClick& click) {
  return Route([&](Form& f) { return f.MouseUp(click); });
}

std::vector<const FormView*> FormStack::Views() const {
  std::vector<const FormView*> views;
  for (const Entry& e : entries_)
    if (e.shown && !e.closed && e.form->view.visible) views.push_back(&e.form->view);
  return views;
}

void FormStack::Sweep() {
  bool any = false;
  for (const Entry& e : entries_) any = any || e.closed;
  if (!any || sweep_posted_) return;
  // On the next pass of the loop: the closing form's own handler or tick may still be running.
  sweep_posted_ = true;
  loop_.Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    sweep_posted_ = false;
    Drop();
  });
}

void FormStack::Drop() {
  auto doomed = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) {
    return !e.closed || e.form->Running();
  });
  if (doomed == entries_.end()) return;
  // Destroyed outside the vector: a destructor must not see the stack half changed.
  std::vector<Entry> gone(std::make_move_iterator(doomed), std::make_move_iterator(entries_.end()));
  entries_.erase(doomed, entries_.end());
  gone.clear();
  // A closed form still running (an action that pumps events) goes after the next routed event.
}

}  // namespace tv
