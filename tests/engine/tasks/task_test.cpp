/*
 * Steps a scheduler by hand and follows tasks through waiting, finishing, failing and cancelling.
 * A task runs at once up to its first unfinished wait and then goes on from inside Tick, so frame
 * counts are exact. As the frame a wait began in is not counted, n waits in a row need n + 1
 * frames. Tests observe progress through a shared trace, and failures nobody looked at through a
 * handler.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/scheduler.h"
#include "engine/tasks/when_all.h"

namespace {

using engine::tasks::CancellationSource;
using engine::tasks::CancellationToken;
using engine::tasks::OperationCanceled;
using engine::tasks::Scheduler;
using engine::tasks::Task;
using engine::tasks::TaskStatus;

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler is global and holds this fixture's address, so TearDown must clear it before the
    // fixture goes away.
    engine::tasks::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        unobserved_.push_back(ex.what());
      }
    });
  }
  void TearDown() override { engine::tasks::SetUnobservedExceptionHandler({}); }

  void Frame(float dt = 0.1f) { scheduler_.Tick(dt, dt); }

  std::vector<std::string> unobserved_;
  std::vector<std::string> trace_;
  // Declared last, so it is destroyed before the trace and the failure list that its waiting tasks
  // may refer to.
  Scheduler scheduler_;
};

Task<int> Immediate(int v) {
  co_return v;
}

// Four waits that are already met: a finished task, a zero delay, a true condition and a ready
// result. None suspends, so the call returns 2 * 3 = 6 with nothing left in the scheduler.
Task<int> AwaitsCompletedWork(Scheduler& s, std::vector<std::string>& trace) {
  trace.push_back("start");
  const int a = co_await Immediate(2);
  co_await s.Delay(0);
  co_await s.WaitUntil([] { return true; });
  const int b = co_await engine::tasks::FromResult(3);
  trace.push_back("end");
  co_return a* b;
}

TEST_F(TaskTest, TaskWhoseWaitsAreCompleteFinishesInsideTheCall) {
  Task<int> task = AwaitsCompletedWork(scheduler_, trace_);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(task.Result(), 6);
  EXPECT_EQ(trace_, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(scheduler_.WaitingCount(), 0u);
}

Task<> Steps(Scheduler& s, std::vector<std::string>& trace) {
  trace.push_back("a");
  co_await s.NextFrame();
  trace.push_back("b");
  co_await s.NextFrame();
  trace.push_back("c");
}

TEST_F(TaskTest, RunsSynchronouslyUpToTheFirstRealWaitThenOncePerFrame) {
  Task<> task = Steps(scheduler_, trace_);
  EXPECT_EQ(trace_, (std::vector<std::string>{"a"}));
  // The frame in which the wait began does not count as the next frame.
  Frame();
  EXPECT_EQ(trace_, (std::vector<std::string>{"a"}));
  Frame();
  EXPECT_EQ(trace_, (std::vector<std::string>{"a", "b"}));
  Frame();
  EXPECT_EQ(trace_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(task.IsCompleted());
}

Task<std::string> Parent(Scheduler& s, std::vector<std::string>& trace) {
  co_await Steps(s, trace);
  co_return "parent done";
}

TEST_F(TaskTest, AwaitingParentResumesWhenItsChildEnds) {
  Task<std::string> parent = Parent(scheduler_, trace_);
  // Steps ends in the third frame, and the limit of three leaves no further one: the parent has to
  // resume in the same frame as its child ends.
  for (int i = 0; i < 3 && !parent.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(parent.IsCompleted());
  EXPECT_EQ(parent.Result(), "parent done");
}

Task<> DelayScaled(Scheduler& s, float seconds, int& done) {
  co_await s.Delay(seconds);
  ++done;
}
Task<> DelayReal(Scheduler& s, float seconds, int& done) {
  co_await s.DelayUnscaled(seconds);
  ++done;
}

// After the uncounted first tick, four ticks make 4 * 0.25 = 1 s of real time but 0.25 s of game
// time. The scaled delay needs 16 ticks of 0.0625 s. These fractions are exact in binary, so the
// end falls on the expected tick without rounding.
TEST_F(TaskTest, DelaysCountScaledOrUnscaledTime) {
  int scaled = 0, unscaled = 0;
  Task<> a = DelayScaled(scheduler_, 1.0f, scaled);
  Task<> b = DelayReal(scheduler_, 1.0f, unscaled);
  scheduler_.Tick(0.5f, 0.5f);  // the frame the waits began in
  // Time scale 0.25: four real quarter-seconds advance game time by a sixteenth each.
  for (int i = 0; i < 4; ++i) scheduler_.Tick(0.0625f, 0.25f);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 0);
  for (int i = 0; i < 11; ++i) scheduler_.Tick(0.0625f, 0.25f);
  EXPECT_EQ(scaled, 0);  // 15/16 s of game time
  scheduler_.Tick(0.0625f, 0.25f);
  EXPECT_EQ(scaled, 1);
}

Task<> WaitsForFlag(Scheduler& s, const bool& flag, int& polls, CancellationToken token = {}) {
  co_await s.WaitUntil(
      [&] {
        ++polls;
        return flag;
      },
      token);
}

// One check happens at the call. The first frame adds none, the next two bring the count to 3, and
// the fourth sees the flag and ends the wait.
TEST_F(TaskTest, WaitUntilPollsOncePerFrame) {
  bool flag = false;
  int polls = 0;
  Task<> task = WaitsForFlag(scheduler_, flag, polls);
  EXPECT_EQ(polls, 1);  // checked once at the wait
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(polls, 3);
  flag = true;
  Frame();
  EXPECT_EQ(polls, 4);
  EXPECT_TRUE(task.IsCompleted());
}

Task<> Child(Scheduler& s, CancellationToken token, std::vector<std::string>& trace) {
  trace.push_back("child waits");
  // Ten seconds are far more than the tests let pass, so this wait ends by cancellation and the
  // line after it should not run.
  co_await s.Delay(10, token);
  trace.push_back("child resumed");
}
Task<> CancelParent(Scheduler& s, CancellationToken token, std::vector<std::string>& trace) {
  co_await Child(s, token, trace);
  trace.push_back("parent resumed");
}

// Cancellation unwinds the child and then the parent without running their remaining lines. It
// shows as the status Canceled and as OperationCanceled from Result, and forgetting such a task
// reports nothing.
TEST_F(TaskTest, CancelledTaskEndsQuietlyAndSoDoesItsAwaitingParent) {
  CancellationSource source;
  Task<> parent = CancelParent(scheduler_, source.Token(), trace_);
  Frame();
  source.Cancel();
  Frame();
  EXPECT_TRUE(parent.IsCompleted());
  EXPECT_EQ(parent.Status(), TaskStatus::Canceled);
  EXPECT_EQ(trace_, (std::vector<std::string>{"child waits"}));
  EXPECT_THROW(parent.Result(), OperationCanceled);
  EXPECT_EQ(scheduler_.WaitingCount(), 0u);
  parent.Forget();
  EXPECT_TRUE(unobserved_.empty());
}

// The wait is not even queued when the token was cancelled beforehand, so no frame is needed.
TEST_F(TaskTest, WaitWithAnAlreadyCancelledTokenEndsAtOnce) {
  CancellationSource source;
  source.Cancel();
  Task<> task = Child(scheduler_, source.Token(), trace_);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(scheduler_.WaitingCount(), 0u);
}

TEST_F(TaskTest, DestroyedSchedulerCancelsWhatStillWaits) {
  bool flag = false;
  int polls = 0;
  // Declared outside the block so that its state can be read once the scheduler is gone; the flag
  // and counter it refers to outlive the scheduler as well.
  Task<> task;
  {
    Scheduler local;
    task = WaitsForFlag(local, flag, polls);
  }
  EXPECT_TRUE(task.IsCanceled());
}

// With frames = 0 the loop is skipped and the task is finished when the call returns; otherwise it
// ends in frame number frames + 1.
Task<int> After(Scheduler& s, int frames, int value) {
  for (int i = 0; i < frames; ++i) co_await s.NextFrame();
  co_return value;
}
Task<int> FailsAfter(Scheduler& s, int frames) {
  for (int i = 0; i < frames; ++i) co_await s.NextFrame();
  throw std::runtime_error("broken");
}

TEST_F(TaskTest, WhenAllEndsWhenTheLastTaskEnds) {
  std::vector<Task<int>> tasks;
  tasks.push_back(After(scheduler_, 3, 1));
  tasks.push_back(After(scheduler_, 0, 2));
  tasks.push_back(After(scheduler_, 1, 3));
  // The tasks are moved in, so from here on their results are reached through the combined task.
  Task<std::vector<int>> all = engine::tasks::WhenAll(std::move(tasks));
  int frames = 0;
  // The cap of 10 turns a combined task that doesn't finish into a failed check instead of an
  // endless loop.
  while (!all.IsCompleted() && frames < 10) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  // Results follow the order in which tasks were passed, not the order they ended in: the second
  // was done first, yet its 2 stays in the middle.
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  Task<std::tuple<int, int>> pair =
      engine::tasks::WhenAll(After(scheduler_, 1, 7), After(scheduler_, 2, 8));
  // The slower of the two waits twice, so three frames are needed.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(pair.IsCompleted());
  EXPECT_EQ(pair.Result(), std::make_tuple(7, 8));
}

// Three fates in one group: the first is cancelled, the second fails in frame 2 and the third ends
// in frame 3. The whole stays open until then, and the failure outranks the cancellation although
// that came earlier.
TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenPassesOnTheFirstFailure) {
  CancellationSource source;
  std::vector<Task<>> tasks;
  tasks.push_back(Child(scheduler_, source.Token(), trace_));
  tasks.push_back([](Scheduler& s) -> Task<> { co_await FailsAfter(s, 1); }(scheduler_));
  tasks.push_back(Steps(scheduler_, trace_));
  Task<> all = engine::tasks::WhenAll(std::move(tasks));
  source.Cancel();
  Frame();
  Frame();
  EXPECT_FALSE(all.IsCompleted());  // Steps still runs
  Frame();
  ASSERT_TRUE(all.IsCompleted());
  EXPECT_TRUE(all.IsFaulted());
  EXPECT_THROW(all.Result(), std::runtime_error);

  // Only cancelled members: the whole is cancelled.
  CancellationSource other;
  Task<> cancelled = engine::tasks::WhenAll(Child(scheduler_, other.Token(), trace_),
                                            Child(scheduler_, other.Token(), trace_));
  other.Cancel();
  Frame();
  EXPECT_TRUE(cancelled.IsCanceled());
  // The failure was passed on to the combined task and read through Result, so it counts as
  // observed.
  EXPECT_TRUE(unobserved_.empty());
}

Task<> Throws(Scheduler& s, bool wait, const char* message) {
  if (wait) co_await s.NextFrame();
  throw std::runtime_error(message);
}

// A task that has already failed is reported by Forget itself. One that fails afterwards is
// reported when it ends, here in the second frame.
TEST_F(TaskTest, ExceptionOfAForgottenTaskIsReported) {
  Throws(scheduler_, false, "at once").Forget();
  Throws(scheduler_, true, "later").Forget();
  EXPECT_EQ(unobserved_, (std::vector<std::string>{"at once"}));
  Frame();
  Frame();
  EXPECT_EQ(unobserved_, (std::vector<std::string>{"at once", "later"}));

  // Dropped without being awaited counts as forgotten; an observed failure is not reported.
  { Task<> dropped = Throws(scheduler_, false, "dropped"); }
  {
    Task<> observed = Throws(scheduler_, false, "observed");
    // Reading the result marks the failure as seen, so the end of this block adds no report.
    EXPECT_THROW(observed.Result(), std::runtime_error);
  }
  EXPECT_EQ(unobserved_, (std::vector<std::string>{"at once", "later", "dropped"}));

  // A forgotten task that is cancelled ends without a report.
  CancellationSource source;
  Child(scheduler_, source.Token(), trace_).Forget();
  source.Cancel();
  Frame();
  EXPECT_EQ(unobserved_.size(), 3u);
  EXPECT_EQ(scheduler_.WaitingCount(), 0u);
}

// The first check, at the call, returns false and the first frame adds none. The second check, in
// the second frame, throws inside Tick, and the exception must surface at the co_await, where the
// coroutine can catch it, rather than in the scheduler's caller.
TEST_F(TaskTest, ExceptionOfAWaitUntilPredicateIsThrownAtTheWait) {
  int calls = 0;
  auto task = [](Scheduler& s, int& calls) -> Task<std::string> {
    try {
      co_await s.WaitUntil([&] {
        if (++calls == 2) throw std::runtime_error("predicate failed");
        return false;
      });
    } catch (const std::runtime_error& e) {
      co_return e.what();
    }
    co_return "no error";
  }(scheduler_, calls);
  Frame();
  Frame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "predicate failed");
}

}  // namespace
