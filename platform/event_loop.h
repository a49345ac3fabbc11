// The front end's one thread: named timers and the window's events, driven by an injectable clock.
//
// Timers behave like the form timers the front end was designed around:
//   - a timer has a name, an interval in ms and an enabled state; it ticks once per due time, and
//     a late timer ticks once, not once per missed interval;
//   - enabling a disabled timer, or setting the interval of an enabled one, restarts its countdown;
//   - an interval of 0 (or less) never ticks, whatever the enabled state;
//   - a timer is not ticked again while its own tick is still running (a tick that pumps events,
//     for example while waiting for a clip, does not re-enter itself).
// The loop waits for the next event or the next timer deadline; it never spins.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace tv {

class EventLoop;

class Timer {
 public:
  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // Restarts the countdown when the timer is enabled.
  void SetInterval(int ms);
  // Turning a disabled timer on starts a new countdown; turning an enabled one on changes nothing.
  void SetEnabled(bool on);
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  // Number of ticks run so far (tests and diagnostics).
  long Ticks() const { return ticks_; }

  // What a tick does. The owner of the timer's behaviour sets it; without one a tick does nothing.
  std::function<void()> OnTick;

 private:
  friend class EventLoop;
  Timer(EventLoop* loop, std::string name, int interval, bool enabled);
  bool Due(Millis now) const { return enabled_ && interval_ > 0 && due_ <= now && !in_tick_; }

  EventLoop* loop_;
  std::string name_;
  int interval_;
  bool enabled_;
  Millis due_ = 0;
  bool in_tick_ = false;
  bool removed_ = false;
  long ticks_ = 0;
};

class EventLoop {
 public:
  explicit EventLoop(Clock& clock = ProgramClock(), EventSource* source = nullptr);
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  Clock& GetClock() const { return *clock_; }
  Millis Now() const { return clock_->Now(); }
  void SetEventSource(EventSource* source) { source_ = source; }

  // Creates a timer, or returns the existing one of that name with the new interval and state.
  // References stay valid for the loop's life.
  Timer& Add(std::string_view name, int interval_ms, bool enabled,
             std::function<void()> on_tick = {});
  // A new timer even when one of that name exists (a form's own timers: two forms of one kind
  // never share a countdown). Find returns the oldest live timer of a name.
  Timer& Create(std::string_view name, int interval_ms, bool enabled,
                std::function<void()> on_tick = {});
  // Stops the timer at once and drops it on the next pass of the loop (safe inside any tick);
  // the reference must not be used afterwards.
  void Remove(Timer& timer);
  // The timer of that name (names match exactly), or nullptr.
  Timer* Find(std::string_view name);
  // The timer of that name. An unknown name is a fault: debug builds stop at an assertion;
  // release builds log the name and return a new disabled timer of interval 0, which never ticks.
  Timer& Get(std::string_view name);
  const std::deque<std::unique_ptr<Timer>>& Timers() const { return timers_; }

  // Runs fn on the next pass of the loop (after the current handler returns).
  void Post(std::function<void()> fn);

  // Dispatches pending events and ticks every due timer once, without waiting ("DoEvents").
  void DoEvents();
  // Waits for the next deadline or event (at most max_wait ms), then does what DoEvents does.
  void Step(Millis max_wait = kForever);
  // Runs until Quit().
  void Run();
  // Runs until done() is true (checked after every pass) or Quit(); waits at most poll_ms per pass
  // so a condition that no event announces (a clip's position) is still seen.
  void RunUntil(const std::function<bool()>& done, Millis poll_ms = 10);
  // Runs for ms of clock time (with a FakeClock: instantly, tick by tick).
  void RunFor(Millis ms);

  void Quit() { quit_ = true; }
  bool Quitting() const { return quit_; }
  // The earliest due time of an enabled timer that has a tick handler, or kForever.
  Millis NextDeadline() const;

 private:
  friend class Timer;
  void RunDue();
  void DropRemoved();

  Clock* clock_;
  EventSource* source_;
  std::deque<std::unique_ptr<Timer>> timers_;
  std::vector<std::function<void()>> posted_;
  bool quit_ = false;
  bool has_removed_ = false;
  int run_depth_ = 0;  // RunDue passes in progress (ticks that pump events nest them)
};

}  // namespace tv
