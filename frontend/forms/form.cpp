/*
 * Creates a form's timers in the shared loop and records them, so StopTimers, which the destructor
 * also runs, removes every one.
 */
#include "frontend/forms/form.h"

namespace tv {

Form::Form(std::string name, EventLoop& loop) : name_(std::move(name)), loop_(loop) {}

Form::~Form() {
  StopTimers();
}

void Form::StopTimers() {
  for (Timer* t : timers_) loop_.Remove(*t);
  timers_.clear();
}

Timer& Form::AddTimer(std::string_view name, int interval_ms, bool enabled,
                      std::function<void()> on_tick) {
  Timer& t = loop_.Create(name_ + "." + std::string(name), interval_ms, enabled,
                          [this, tick = std::move(on_tick)] {
                            // Marks the form running, so a tick that closes the form cannot get it
                            // destroyed in the middle of the call.
                            BusyScope busy(*this);
                            if (tick) tick();
                          });
  timers_.push_back(&t);
  return t;
}

}  // namespace tv
