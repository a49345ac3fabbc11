#include "platform/event_loop.h"

#include <algorithm>
#include <cassert>

#include "shared/log.h"

namespace tv {

Timer::Timer(EventLoop* loop, std::string name, int interval, bool enabled)
    : loop_(loop), name_(std::move(name)), interval_(interval), enabled_(enabled) {
  due_ = loop_->Now() + interval_;
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) due_ = loop_->Now() + interval_;
}

void Timer::SetEnabled(bool on) {
  if (on && !enabled_) due_ = loop_->Now() + interval_;
  enabled_ = on;
}

EventLoop::EventLoop(Clock& clock, EventSource* source) : clock_(&clock), source_(source) {}

Timer& EventLoop::Add(std::string_view name, int interval_ms, bool enabled,
                      std::function<void()> on_tick) {
  Timer* t = Find(name);
  if (!t) {
    timers_.push_back(
        std::unique_ptr<Timer>(new Timer(this, std::string(name), interval_ms, false)));
    t = timers_.back().get();
  }
  t->enabled_ = false;
  t->interval_ = interval_ms;
  t->SetEnabled(enabled);
  if (on_tick) t->OnTick = std::move(on_tick);
  return *t;
}

Timer& EventLoop::Create(std::string_view name, int interval_ms, bool enabled,
                         std::function<void()> on_tick) {
  timers_.push_back(std::unique_ptr<Timer>(new Timer(this, std::string(name), interval_ms, false)));
  Timer& t = *timers_.back();
  t.SetEnabled(enabled);
  t.OnTick = std::move(on_tick);
  return t;
}

void EventLoop::Remove(Timer& timer) {
  timer.enabled_ = false;
  timer.removed_ = true;
  timer.OnTick = nullptr;
  has_removed_ = true;
}

void EventLoop::DropRemoved() {
  // A tick that pumps events runs RunDue inside RunDue: the outer pass still holds its timers.
  if (!has_removed_ || run_depth_ > 1) return;
  has_removed_ = false;
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed_; });
}

Timer* EventLoop::Find(std::string_view name) {
  for (auto& t : timers_)
    if (t->name_ == name && !t->removed_) return t.get();
  return nullptr;
}

Timer& EventLoop::Get(std::string_view name) {
  if (Timer* t = Find(name)) return *t;
  // A name nobody registered is a wiring fault (a misspelt name, or a timer started before its
  // owner exists): it stops a debug build; a cabinet logs it and goes on with an idle timer.
  Log("event loop: no timer named \"" + std::string(name) + "\"");
  assert(!"a timer was used before anybody registered it");
  return Add(name, 0, false);
}

void EventLoop::Post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
}

Millis EventLoop::NextDeadline() const {
  if (!posted_.empty()) return clock_->Now();
  Millis next = kForever;
  // A timer without a tick handler changes nothing when it ticks, so it never wakes the loop
  // (a 1 ms timer with nothing to do would otherwise keep the processor busy).
  for (auto& t : timers_)
    if (t->enabled_ && t->interval_ > 0 && !t->in_tick_ && t->OnTick)
      next = std::min(next, t->due_);
  return next;
}

void EventLoop::RunDue() {
  if (!posted_.empty()) {
    auto work = std::move(posted_);
    posted_.clear();
    for (auto& fn : work) fn();
  }
  ++run_depth_;
  DropRemoved();
  const Millis now = clock_->Now();
  // Collect first: ticks may add timers or change others. Earliest due time first.
  std::vector<Timer*> due;
  for (auto& t : timers_)
    if (t->Due(now)) due.push_back(t.get());
  std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due_ < b->due_; });
  for (Timer* t : due) {
    if (t->removed_ || !t->Due(now)) continue;  // an earlier tick removed, disabled or restarted it
    t->in_tick_ = true;
    t->due_ = now + t->interval_;
    ++t->ticks_;
    if (t->OnTick) {
      auto fn = t->OnTick;  // the tick may replace its own handler
      fn();
    }
    t->in_tick_ = false;
  }
  --run_depth_;
}

void EventLoop::DoEvents() {
  if (source_) source_->Dispatch(0);
  RunDue();
}

void EventLoop::Step(Millis max_wait) {
  Millis deadline = NextDeadline();
  if (max_wait != kForever) deadline = std::min(deadline, clock_->Now() + max_wait);
  clock_->WaitUntil(deadline, source_);
  RunDue();
}

void EventLoop::Run() {
  while (!quit_) Step();
}

void EventLoop::RunUntil(const std::function<bool()>& done, Millis poll_ms) {
  while (!quit_ && !done()) Step(poll_ms);
}

void EventLoop::RunFor(Millis ms) {
  const Millis end = clock_->Now() + ms;
  while (!quit_ && clock_->Now() < end) Step(end - clock_->Now());
}

}  // namespace tv
