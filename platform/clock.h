// Time as the front end's timers see it: milliseconds on a monotonic clock.
//
// The clock is injectable so that tests can step time: a FakeClock never sleeps, it jumps to the
// next deadline, which makes a whole start-up or a minute of idle run in microseconds.
#pragma once

#include <cstdint>
#include <limits>

namespace tv {

using Millis = int64_t;
inline constexpr Millis kForever = std::numeric_limits<Millis>::max();

// Where events come from while the loop waits (the window system, or nothing in tests).
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Dispatches every pending event. Waits up to timeout_ms for the first one when nothing is
  // pending (0: do not wait; kForever: until an event arrives).
  virtual void Dispatch(Millis timeout_ms) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Millis Now() const = 0;
  // Lets time pass until deadline (kForever: none) or until an event arrives, dispatching events.
  virtual void WaitUntil(Millis deadline, EventSource* source) = 0;
};

// The real monotonic clock; waiting blocks in the event source (or sleeps without one).
class SteadyClock final : public Clock {
 public:
  Millis Now() const override;
  void WaitUntil(Millis deadline, EventSource* source) override;
};

// A clock for tests: time moves only when told to, or when the loop waits for a deadline
// (it then jumps straight there after dispatching pending events).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Millis start = 1'000'000) : now_(start) {}
  Millis Now() const override { return now_; }
  void WaitUntil(Millis deadline, EventSource* source) override;
  void Advance(Millis ms) { now_ += ms; }
  void Set(Millis now) { now_ = now; }

 private:
  Millis now_;
};

// The clock the program runs on (a SteadyClock unless a test installed another).
Clock& ProgramClock();
void SetProgramClock(Clock* clock);  // nullptr restores the real clock

}  // namespace tv
