#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace tv {

Millis SteadyClock::Now() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::WaitUntil(Millis deadline, EventSource* source) {
  Millis timeout = kForever;
  if (deadline != kForever) {
    timeout = deadline - Now();
    if (timeout < 0) timeout = 0;
  }
  if (source) {
    source->Dispatch(timeout);
  } else if (timeout == kForever) {
    // Nothing can ever wake us: wait in small steps so a Quit from a signal handler is seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } else if (timeout > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
  }
}

void FakeClock::WaitUntil(Millis deadline, EventSource* source) {
  if (source) source->Dispatch(0);
  if (deadline != kForever && deadline > now_) now_ = deadline;
}

namespace {
SteadyClock g_steady;
Clock* g_clock = &g_steady;
}  // namespace

Clock& ProgramClock() {
  return *g_clock;
}
void SetProgramClock(Clock* clock) {
  g_clock = clock ? clock : &g_steady;
}

}  // namespace tv
