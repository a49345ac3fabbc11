#include "frontend/forms/form.h"

namespace tv {

int FormView::LabelAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < labels.size(); ++i) {
    const Rect& r = labels[i].rect;
    if (labels[i].visible && x >= r.left && x < r.right() && y >= r.top && y < r.bottom())
      return static_cast<int>(i);
  }
  return -1;
}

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
                            BusyScope busy(*this);
                            if (tick) tick();
                          });
  timers_.push_back(&t);
  return t;
}

}  // namespace tv
