// Named timers on a fake clock: due times, restarts, re-entry and waiting.
#include <gtest/gtest.h>

#include "platform/event_loop.h"

namespace tv {
namespace {

TEST(EventLoop, TimerTicksOncePerDueTimeAndLateTimersDoNotCatchUp) {
  FakeClock clock;
  EventLoop loop(clock);
  Timer& t = loop.Add("timScr", 1000, true, [] {});
  loop.RunFor(3500);
  EXPECT_EQ(t.Ticks(), 3);
  // A long blocking handler elsewhere: the timer is late by 5 intervals and ticks once.
  clock.Advance(5000);
  loop.DoEvents();
  EXPECT_EQ(t.Ticks(), 4);
}

TEST(EventLoop, EnablingAndIntervalChangesRestartTheCountdown) {
  FakeClock clock;
  EventLoop loop(clock);
  Timer& t = loop.Add("timexit", 2000, false, [] {});
  loop.RunFor(5000);
  EXPECT_EQ(t.Ticks(), 0);  // disabled
  t.Enable();
  loop.RunFor(1999);
  EXPECT_EQ(t.Ticks(), 0);
  t.Enable();  // already on: no restart
  loop.RunFor(1);
  EXPECT_EQ(t.Ticks(), 1);
  t.SetInterval(500);  // restarts from now
  loop.RunFor(499);
  EXPECT_EQ(t.Ticks(), 1);
  loop.RunFor(1);
  EXPECT_EQ(t.Ticks(), 2);
}

TEST(EventLoop, ZeroIntervalNeverTicksAndUnknownNamesAreHarmless) {
  FakeClock clock;
  EventLoop loop(clock);
  Timer& toggle = loop.Add("timtogglesnap", 0, true);
  loop.RunFor(10000);
  EXPECT_EQ(toggle.Ticks(), 0);
#ifdef NDEBUG
  Timer& ghost = loop.Get("nobody registered this");
  ghost.Enable();
  loop.RunFor(100);
  EXPECT_EQ(ghost.Ticks(), 0);
  EXPECT_EQ(loop.NextDeadline(), kForever);
#else
  EXPECT_DEATH(loop.Get("nobody registered this"), "registered");
#endif
}

TEST(EventLoop, TickThatPumpsEventsDoesNotReenterItselfButOthersRun) {
  FakeClock clock;
  EventLoop loop(clock);
  int outer = 0, inner = 0, depth = 0, max_depth = 0;
  Timer& other = loop.Add("timhigh", 35, true, [&] { ++inner; });
  loop.Add("Timer1", 1, true, [&] {
    ++outer;
    max_depth = std::max(max_depth, ++depth);
    // Waiting for a clip: pump until 200 ms have passed.
    const Millis end = clock.Now() + 200;
    loop.RunUntil([&] { return clock.Now() >= end; });
    --depth;
    loop.Get("Timer1").Disable();
  });
  loop.RunFor(50);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(max_depth, 1);
  EXPECT_GE(inner, 5);  // timhigh kept ticking while Timer1 waited
  EXPECT_GE(other.Ticks(), 5);
}

TEST(EventLoop, TimersOfOneDueTimeRunInDueOrderAndSeeEachOthersChanges) {
  FakeClock clock;
  EventLoop loop(clock);
  std::vector<std::string> order;
  loop.Add("b", 20, true, [&] { order.push_back("b"); });
  loop.Add("a", 10, true, [&] {
    order.push_back("a");
    loop.Get("b").Disable();  // disabled before its due time in the same pass
  });
  clock.Advance(25);
  loop.DoEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

TEST(EventLoop, PostedWorkRunsOnTheNextPass) {
  FakeClock clock;
  EventLoop loop(clock);
  int ran = 0;
  loop.Post([&] { ++ran; });
  EXPECT_EQ(loop.NextDeadline(), clock.Now());
  loop.Step();
  EXPECT_EQ(ran, 1);
}

// The real clock waits in the event source with the time left to the next deadline.
class RecordingSource : public EventSource {
 public:
  void Dispatch(Millis timeout) override { waits.push_back(timeout); }
  std::vector<Millis> waits;
};

TEST(EventLoop, WaitsForTheNextDeadlineInsteadOfSpinning) {
  SteadyClock clock;
  RecordingSource source;
  EventLoop loop(clock, &source);
  loop.Add("frame", 67, true, [] {});
  loop.Add("tim3dStatus", 1, true);  // no tick behaviour: must not wake the loop every 1 ms
  loop.Step();
  ASSERT_EQ(source.waits.size(), 1u);
  EXPECT_GT(source.waits[0], 50);
  EXPECT_LE(source.waits[0], 67);
}

}  // namespace
}  // namespace tv
