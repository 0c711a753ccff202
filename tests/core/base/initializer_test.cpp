/*
 * Pins down how Initializer runs its units and what its progress receivers hear. The units here
 * finish at once, throw, or wait a frame, while RecordingReceiver turns each report into a line,
 * so a test can compare the exact sequence of values and messages. The expected lines follow one
 * pattern: the average over the units, an empty message after each finished unit, then a last
 * report of 1. The closing tests use AggregatedProgress and Progress directly, without an
 * Initializer.
 */
#include "core/base/initializer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/scheduler.h"

namespace quillast::base {
namespace {

using engine::tasks::Task;

// Writes every report as a line: "v<value>", "m<message>" or "vm<value>|<message>".
class RecordingReceiver : public IProgressReceiver {
 public:
  void Report(float value) override { Lines.push_back("v" + Text(value)); }
  // An empty message gives a bare "m", which is how a cleared message appears in the expected
  // lists.
  void Report(const std::string& message) override { Lines.push_back("m" + message); }
  void Report(float value, const std::string& message) override {
    Lines.push_back("vm" + Text(value) + "|" + message);
  }
  std::vector<std::string> Lines;

 private:
  // Default stream formatting keeps six significant digits and drops trailing zeros: a third
  // becomes "0.333333" and 1.0 becomes "1".
  static std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
};

// Never suspends, so a run made of such units is already complete when Initialize returns. A null
// calls pointer means the call is not recorded.
class ReportingUnit : public IInitializable {
 public:
  explicit ReportingUnit(std::vector<float> reports, std::vector<std::string>* calls = nullptr,
                         std::string name = "")
      : reports_(std::move(reports)), calls_(calls), name_(std::move(name)) {}
  Task<> Initialize(IProgressReceiver& progress) override {
    if (calls_) calls_->push_back(name_);
    for (float value : reports_) progress.Report(value);
    co_return;
  }

 private:
  std::vector<float> reports_;
  std::vector<std::string>* calls_;
  std::string name_;
};

class FailingUnit : public IInitializable {
 public:
  Task<> Initialize(IProgressReceiver&) override {
    // The co_return below is never reached, but it makes the function a coroutine: the exception
    // ends up in the returned task and does not leave the call itself.
    throw std::runtime_error("no connection");
    co_return;
  }
};

// Waits a frame of its scheduler before it reports and ends.
class FrameUnit : public IInitializable {
 public:
  // Keeps pointers to the scheduler and the call list, so both must outlive the unit.
  FrameUnit(engine::tasks::Scheduler& scheduler, std::vector<std::string>& calls, std::string name)
      : scheduler_(&scheduler), calls_(&calls), name_(std::move(name)) {}
  Task<> Initialize(IProgressReceiver& progress) override {
    calls_->push_back(name_ + " start");
    // Control goes back to the caller here; the rest runs during a later Tick of the scheduler.
    co_await scheduler_->NextFrame();
    progress.Report(1.0f, name_);
    calls_->push_back(name_ + " end");
  }

 private:
  engine::tasks::Scheduler* scheduler_;
  std::vector<std::string>* calls_;
  std::string name_;
};

TEST(Initializer, WithoutUnitsCompletesAtOnceWithOneFinalReport) {
  Initializer initializer;
  RecordingReceiver a, b;
  initializer.Add(a);
  initializer.Add(b);
  Task<> run = initializer.Initialize();
  ASSERT_TRUE(run.IsCompleted());
  // Result rethrows what the run threw, so a failed run cannot pass as a completed one.
  run.Result();
  EXPECT_EQ(a.Lines, (std::vector<std::string>{"vm1|"}));
  EXPECT_EQ(b.Lines, (std::vector<std::string>{"vm1|"}));
}

TEST(Initializer, ReceiversSeeTheAverageAndAClearedMessageAfterEachUnit) {
  Initializer initializer;
  RecordingReceiver receiver;
  ReportingUnit first({0.5f}), second({0.5f});
  initializer.Add(receiver);
  initializer.Add(first);
  initializer.Add(second);
  Task<> run = initializer.Initialize();
  ASSERT_TRUE(run.IsCompleted());
  run.Result();
  // With two units each value counts half: 0.5 / 2 = 0.25, then (0.5 + 0.5) / 2 = 0.5. A unit that
  // ends at 0.5 is not raised to 1; the final report alone brings the total there.
  EXPECT_EQ(receiver.Lines, (std::vector<std::string>{"v0.25", "m", "v0.5", "m", "vm1|"}));
}

TEST(Initializer, AFailingUnitStopsTheRunAndIsWrapped) {
  Initializer initializer;
  RecordingReceiver receiver;
  std::vector<std::string> calls;
  ReportingUnit first({1.0f}, &calls, "first");
  FailingUnit second;
  ReportingUnit third({}, &calls, "third");
  initializer.Add(receiver);
  initializer.Add(first);
  initializer.Add(second);
  initializer.Add(third);
  Task<> run = initializer.Initialize();
  ASSERT_TRUE(run.IsCompleted());
  try {
    run.Result();
    FAIL() << "the run should fail";
  } catch (const InitializationException& error) {
    EXPECT_STREQ(error.what(), "Initialization process failed. For reason see inner exception.");
    try {
      // The cause is kept as an exception pointer, so it has to be rethrown before its type and
      // text can be checked.
      std::rethrow_exception(error.InnerException());
    } catch (const std::runtime_error& inner) {
      EXPECT_STREQ(inner.what(), "no connection");
    }
  }
  // The third unit is never started once the second has failed.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // One of three units is done: 1 / 3 = 0.333333. The failed run still ends on the value 1, but as
  // a plain value without the empty message that closes a successful run.
  EXPECT_EQ(receiver.Lines, (std::vector<std::string>{"v0.333333", "m", "v1"}));
}

// Units are told apart by instance and not by type, so the second ReportingUnit is accepted and
// only the repeated one is refused. The expected text contains the full type name, so renaming or
// moving the class changes it.
TEST(Initializer, RefusesTheSameUnitTwiceButNotTwoOfOneType) {
  Initializer initializer;
  ReportingUnit one({}), two({});
  initializer.Add(one);
  initializer.Add(two);
  try {
    initializer.Add(one);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()),
              "Can't add same instance of quillast::base::(anonymous namespace)::ReportingUnit "
              "twice.");
  }
}

TEST(Initializer, UnitsRunOneAfterAnotherAcrossFrames) {
  engine::tasks::Scheduler scheduler;
  std::vector<std::string> calls;
  Initializer initializer;
  RecordingReceiver early, late;
  FrameUnit a(scheduler, calls, "a"), b(scheduler, calls, "b");
  initializer.Add(early);
  initializer.Add(a);
  initializer.Add(b);
  Task<> run = initializer.Initialize();
  initializer.Add(late);  // joins the running initialiser's own reports, not the average
  // The first unit starts inside Initialize, before any tick, and the second has not been touched
  // yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"a start"}));
  EXPECT_FALSE(run.IsCompleted());
  // The limit on frames turns a run that never ends into a failed assertion instead of an endless
  // loop.
  for (int frame = 0; frame < 10 && !run.IsCompleted(); ++frame) scheduler.Tick(0.016f, 0.016f);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a end", "b start", "b end"}));
  run.Result();
  // Unit a reports 1 with its name: the average is 1 / 2 = 0.5, and value and message arrive as
  // separate lines. Unit b then brings the average to 1, ahead of the final report.
  EXPECT_EQ(early.Lines, (std::vector<std::string>{"v0.5", "ma", "m", "v1", "mb", "m", "vm1|"}));
  // The late receiver misses the values and names, but still hears the cleared message after each
  // unit and the final report.
  EXPECT_EQ(late.Lines, (std::vector<std::string>{"m", "m", "vm1|"}));
}

TEST(AggregatedProgress, StoresTheAverageItReports) {
  Progress first, second;
  AggregatedProgress aggregate({&first, &second});
  RecordingReceiver listener;
  aggregate.AddListeners({&listener});
  std::vector<float> announced;
  aggregate.OnProgressUpdated().Subscribe([&](float value) { announced.push_back(value); });
  first.Report(0.5f);
  // The source that has not reported yet counts as 0: (0.5 + 0) / 2 = 0.25. After the second
  // report it is (0.5 + 1) / 2 = 0.75.
  EXPECT_FLOAT_EQ(aggregate.ProgressValue(), 0.25f);
  second.Report(1.0f, "done");
  EXPECT_FLOAT_EQ(aggregate.ProgressValue(), 0.75f);
  EXPECT_EQ(listener.Lines, (std::vector<std::string>{"v0.25", "v0.75", "mdone"}));
  // The value event carries no messages, so "done" reaches the listener but leaves no entry here.
  EXPECT_EQ(announced, (std::vector<float>{0.25f, 0.75f}));

  aggregate.Dispose();
  // After disposal the value reads -1, which lies outside the 0 to 1 range of real progress.
  EXPECT_EQ(aggregate.ProgressValue(), -1);
  first.Report(1.0f, "after");
  EXPECT_EQ(listener.Lines.size(), 3u) << "a disposed aggregate hears nothing more";
  // Disposing also removes the aggregate's subscription from its source, so the source no longer
  // refers to it.
  EXPECT_EQ(first.OnProgressUpdated().SubscriberCount(), 0u);
}

TEST(Progress, ReportsValueThenMessage) {
  Progress progress;
  std::vector<std::string> heard;
  // Scaled by ten and cut to an integer, so 0.3 is recorded as "v3".
  progress.OnProgressUpdated().Subscribe(
      [&](float value) { heard.push_back("v" + std::to_string(static_cast<int>(value * 10))); });
  progress.OnMessageUpdated().Subscribe(
      [&](const std::string& message) { heard.push_back(message); });
  progress.Report(0.3f, "loading");
  // A report with only a message leaves the value at 0.3 and raises no value event.
  progress.Report("still");
  EXPECT_FLOAT_EQ(progress.ProgressValue(), 0.3f);
  EXPECT_EQ(heard, (std::vector<std::string>{"v3", "loading", "still"}));
}

}  // namespace
}  // namespace quillast::base
