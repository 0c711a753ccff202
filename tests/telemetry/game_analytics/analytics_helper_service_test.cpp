/*
 * Checks the named timers and counters of AnalyticsHelperService, and the AnalyticsTimer by
 * itself, against a clock that the tests move by hand. SetClock freezes WallClock and Advance is
 * what makes time pass, so spans can be compared exactly. Warnings are read back through
 * LogCapture.
 */
#include "telemetry/game_analytics/analytics_helper_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/wall_clock.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::analytics {
namespace {

using namespace std::chrono_literals;
using engine::scene::WallClock;

// Compared as exact text; the service uses these same two messages for counters as well as timers.
constexpr const char* kExists = "[Analytics]: Timer with such name already exist";
constexpr const char* kMissing = "[Analytics]: No timer with such name";

// Pins the process-wide wall clock for each test and hands it back to the system clock afterwards,
// so later tests don't run on frozen time.
class SetClock : public ::testing::Test {
 protected:
  SetClock() { WallClock::Set(WallClock::TimePoint{} + 1000h); }
  ~SetClock() override { WallClock::UseSystemClock(); }
  static double Elapsed(AnalyticsTimer& timer) {
    return engine::scene::Seconds(timer.GetElapsedTime());
  }
};

// One step of a timer's life: what is done, how far the clock moves afterwards, and what the
// timer reads then.
struct TimerStep {
  const char* what;
  std::function<void(AnalyticsTimer&)> act;
  int secondsAfter;
  double elapsed;
  bool running;
};

TEST_F(SetClock, TimerFollowsTheWallClockThroughStartStopAndReset) {
  auto start = [](AnalyticsTimer& t) { t.Start(); };
  auto stop = [](AnalyticsTimer& t) { t.Stop(); };
  auto reset = [](AnalyticsTimer& t) { t.Reset(); };
  auto nothing = [](AnalyticsTimer&) {};
  // Worked through: 3 s after the start and 2 s after the ignored second start make 5, where a
  // restart would read 2. The 10 s after the stop don't count, and the second run adds 4 to give
  // 9. Reset drops both the total and the running state.
  const std::vector<TimerStep> steps = {
      {"new timer", nothing, 5, 0, false},
      {"start", start, 3, 3, true},
      {"start again keeps the start time", start, 2, 5, true},
      {"stop adds the run", stop, 10, 5, false},
      {"stop again adds nothing", stop, 0, 5, false},
      {"second run adds on", start, 4, 9, true},
      {"reset while running", reset, 7, 0, false},
      {"start after reset", start, 1, 1, true},
  };
  AnalyticsTimer timer;
  for (const TimerStep& step : steps) {
    step.act(timer);
    // The clock moves after the action and before the reading, so a row's elapsed value includes
    // its own secondsAfter.
    WallClock::Advance(std::chrono::seconds(step.secondsAfter));
    EXPECT_DOUBLE_EQ(Elapsed(timer), step.elapsed) << step.what;
    EXPECT_EQ(timer.IsRunning(), step.running) << step.what;
  }
}

TEST_F(SetClock, ChangingTheDeviceClockChangesTheMeasuredTime) {
  AnalyticsTimer timer;
  timer.Start();
  // Time is taken from the wall clock, not a monotonic one, so a jump of the device clock counts
  // in full: one hour reads as 3600 seconds.
  WallClock::Advance(1h);
  timer.Stop();
  EXPECT_DOUBLE_EQ(Elapsed(timer), 3600);
}

TEST_F(SetClock, UnknownAndRepeatedNamesWarnAndChangeNothing) {
  analytics_test::LogCapture log;
  AnalyticsHelperService service;
  service.AddTimer("t");
  service.AddCounter("c");
  service.StartTimer("t");
  WallClock::Advance(4s);
  // The timer has been running for 4 s here; replacing it would lose them, and the span read at
  // the end would be zero.
  service.AddTimer("t");
  service.AddCounter("c");
  service.IncreaseCounter("c");
  EXPECT_EQ(log.problems, (std::vector<std::string>{kExists, kExists}));
  log.problems.clear();

  // Starts at a nonzero value to show that a failed lookup overwrites the output with zero. The
  // lookup uses "T" while the timer is "t", so names are case-sensitive.
  WallClock::Duration span = 1s;
  EXPECT_FALSE(service.TryGetTimeSpan("T", span));
  EXPECT_EQ(span, WallClock::Duration{});
  EXPECT_EQ(service.GetCounter("missing"), 0);
  EXPECT_EQ(service.GetCounter("missing", 7), 7);
  service.StartTimer("x");
  service.StopTimer("x");
  service.ResetTimer("x");
  service.RemoveTimer("x");
  service.IncreaseCounter("x");
  service.DecreaseCounter("x");
  service.ResetCounter("x");
  service.RemoveCounter("x");
  // One failed span lookup, two counter reads and the eight calls on "x" make 11 warnings; a read
  // that returns its fallback warns too.
  EXPECT_EQ(log.problems, std::vector<std::string>(11, kMissing));

  EXPECT_TRUE(service.TryGetTimeSpan("t", span));
  EXPECT_EQ(span, 4s);
  EXPECT_EQ(service.GetCounter("c"), 1);
  service.DecreaseCounter("c");
  service.DecreaseCounter("c");
  // From 1, two decreases lead to -1: counters are not held at zero.
  EXPECT_EQ(service.GetCounter("c"), -1);
}

TEST_F(SetClock, ResumeStartsOnlyWhatTheLastSuspensionStopped) {
  AnalyticsHelperService service;
  for (const char* name : {"a", "b", "c"}) service.AddTimer(name);
  service.StartTimer("a");
  service.StartTimer("c");
  WallClock::Advance(2s);
  // Stops a and c at 2 s. The 100 s that follow are lost to both, and 3 s after the resume bring
  // them to 5 s; b was never started and must stay at zero.
  service.SuspendRunningTimers();
  WallClock::Advance(100s);  // in the background
  service.ResumeSuspendedTimers();
  WallClock::Advance(3s);
  WallClock::Duration a, b, c;
  service.TryGetTimeSpan("a", a);
  service.TryGetTimeSpan("b", b);
  service.TryGetTimeSpan("c", c);
  EXPECT_EQ(a, 5s);
  EXPECT_EQ(b, 0s);
  EXPECT_EQ(c, 5s);

  // Nothing running in between: the second round starts nothing.
  service.StopTimer("a");
  service.StopTimer("c");
  service.SuspendRunningTimers();
  service.ResumeSuspendedTimers();
  service.SuspendRunningTimers();
  service.ResumeSuspendedTimers();
  // If the first round's names were still remembered, a would be running now and would read 15 s
  // instead of 5.
  WallClock::Advance(10s);
  service.TryGetTimeSpan("a", a);
  EXPECT_EQ(a, 5s);
}

TEST_F(SetClock, ARemovedTimerIsNotResumed) {
  AnalyticsHelperService service;
  service.AddTimer("a");
  service.StartTimer("a");
  service.SuspendRunningTimers();
  service.RemoveTimer("a");
  service.ResumeSuspendedTimers();  // must not touch the removed timer
  // Also shows that the resume does not add the name again.
  EXPECT_FALSE(service.IsTimerAdded("a"));
}

}  // namespace
}  // namespace tarnwell::analytics
