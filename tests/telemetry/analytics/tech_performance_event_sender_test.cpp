/*
 * Drives the sender that samples frame rate and memory and reports them as events at set moments
 * of game time. The fixture supplies the probes, ticks the scheduler frame by frame and notes the
 * frame in which each event reached the recording back-end. Tests change frameTime, timeScale or
 * heapMb between runs of frames, then compare the events and the sender's running statistics.
 * Moments follow scaled time, whereas sampling counts frames.
 */
#include "telemetry/analytics/tech_performance_event_sender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tasks/scheduler.h"
#include "tests/telemetry/game_analytics/game_run.h"

namespace {

using namespace analytics_test;
using qa::TechPerformanceEventOptions;
using qa::TechPerformanceEventSender;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSystemMemoryMb = 8000;

// A sender on its own scheduler, the game's service over the shipped table, a recording back-end
// and probes the test sets. As in the game, the sender starts in a frame's update, before that
// frame's tick; events remember the frame they arrived in.
class TechPerformanceTest : public ::testing::Test {
 protected:
  // Drops whatever setting up the run has recorded, so event 0 is the sender's first.
  TechPerformanceTest() { backend->events.clear(); }

  std::shared_ptr<TechPerformanceEventSender> NewSender(
      std::optional<TechPerformanceEventOptions> options = std::nullopt) {
    // The probes read the fixture's fields at each call, so a test can change them while the
    // sender runs. The shift turns megabytes into bytes: 100 becomes 104857600.
    qa::TechPerformanceProbes probes{[this] { return frameTime; }, [this] { return heapMb << 20; },
                                     kSystemMemoryMb, &scheduler};
    return TechPerformanceEventSender::Create(service, std::move(probes), std::move(options));
  }
  // Starts the sender and lets it run on its own, as the game does.
  void Start(const std::shared_ptr<TechPerformanceEventSender>& sender) {
    // A moment of 0 is sent inside this call, before any tick, so arrivals are noted at once and
    // such an event counts for the current frame.
    sender->SendEvents().Forget();
    NoteArrivals();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The first argument is scaled game time and the second the real frame time. Changing
      // frameTime therefore alters the measured rate but not when moments fall due.
      scheduler.Tick(kFrame * timeScale, frameTime);
      NoteArrivals();
      ++frame;
    }
  }
  // Keeps arrivals parallel to the back-end's events, entry by entry. Several events in one frame
  // all get that frame's number.
  void NoteArrivals() {
    while (arrivals.size() < backend->events.size()) arrivals.push_back(frame);
  }
  // A missing parameter gives NaN, which equals no expected value, so the comparison fails instead
  // of a null pointer being read.
  float Value(std::size_t event, const char* id) const {
    const qa::ParameterValue* value = backend->events.at(event)->Parameters().Find(id);
    return value ? std::get<float>(*value) : std::nanf("");
  }
  std::int32_t Timing(std::size_t event) const {
    return std::get<std::int32_t>(*backend->events.at(event)->Parameters().Find("timing_id"));
  }

  TempStore store{"tech_performance"};
  qa::EventsContainer table = ShippedTable();
  // Members are built in the order written: the run needs the store and the table, and the service
  // and back-end below are taken from the run.
  GameRun run{*store, table};
  qa::AnalyticsService& service = run.service;
  std::shared_ptr<RecordingBackend> backend = run.backend;
  float frameTime = kFrame;
  float timeScale = 1.0f;
  std::size_t heapMb = 100;
  int frame = 0;
  std::vector<int> arrivals;
  // Last, so it goes first and the routines still waiting on it unwind while the service lives.
  engine::tasks::Scheduler scheduler;
};

TEST_F(TechPerformanceTest, DefaultsSendThirteenEventsAtTheirGameTimesThenTheSenderIsFreed) {
  auto sender = NewSender();
  EXPECT_EQ(sender->BufferCapacity(), 1080u);
  // Once the strong pointer is reset, only the running routine can keep the sender alive. The weak
  // one shows whether the routine lets go at the end.
  const std::weak_ptr<TechPerformanceEventSender> weak = sender;
  Start(sender);
  sender.reset();

  ASSERT_EQ(backend->events.size(), 1u);
  const qa::ParameterMap& first = backend->events[0]->Parameters();
  std::vector<std::string> ids;
  for (const auto& [id, value] : first) ids.push_back(id);
  ids.resize(8);  // the base parameters follow
  EXPECT_EQ(ids, (std::vector<std::string>{"timing_id", "median_fps", "min_fps", "max_fps",
                                           "median_ram_used", "min_ram_used", "max_ram_used",
                                           "ram_available"}));
  EXPECT_EQ(backend->events[0]->Id(), "LevelTechPerformance");
  EXPECT_EQ(Timing(0), 0);
  for (const char* id : {"median_fps", "min_fps", "max_fps"}) EXPECT_FLOAT_EQ(Value(0, id), 60);
  for (const char* id : {"median_ram_used", "min_ram_used", "max_ram_used"}) {
    EXPECT_FLOAT_EQ(Value(0, id), 100);
  }
  EXPECT_FLOAT_EQ(Value(0, "ram_available"), kSystemMemoryMb - 100);

  // The heap grows then shrinks: the extremes follow, and what is left counts from the largest.
  heapMb = 300;
  // Together with the next stretch this makes 5460 frames, or 91 seconds. The heap reads 100, then
  // 300, then 50, so the last report has minimum 50, maximum 300 and 8000 - 300 = 7700 available.
  Frames(60 * 30);
  heapMb = 50;
  Frames(60 * 61);
  ASSERT_EQ(backend->events.size(), 13u);
  const std::vector<int> moments = TechPerformanceEventOptions::DefaultSendingMoments();
  for (std::size_t i = 0; i < moments.size(); ++i) {
    EXPECT_EQ(Timing(i), moments[i]);
    // A moment in seconds times 60 is its frame, so 30 would fall at frame 1800. The slack of
    // three frames allows for rounding in the summed frame times.
    EXPECT_NEAR(arrivals[i], moments[i] * 60, 3) << moments[i];
  }
  EXPECT_FLOAT_EQ(Value(12, "min_ram_used"), 50);
  EXPECT_FLOAT_EQ(Value(12, "max_ram_used"), 300);
  EXPECT_FLOAT_EQ(Value(12, "ram_available"), kSystemMemoryMb - 300);
  EXPECT_FLOAT_EQ(Value(12, "median_fps"), 60);
  // Sampling stopped with the last report: the sender is gone and nothing waits any more.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST_F(TechPerformanceTest, EqualMomentsGoBackToBackAndALowerMomentIsOverdue) {
  // Moments are taken in list order, not sorted. Both zeros go out at the start and both twos at
  // two seconds; the final 1 is past by then and follows in the same frame.
  Start(NewSender(TechPerformanceEventOptions({{0, 0, 2, 2, 1}}, 5, "LevelTechPerformance")));
  Frames(200);
  ASSERT_EQ(backend->events.size(), 5u);
  // Comparing with arrivals[2] itself requires the last three to share a frame without fixing
  // which one; the next check bounds it.
  EXPECT_EQ(arrivals, (std::vector<int>{0, 0, arrivals[2], arrivals[2], arrivals[2]}));
  EXPECT_NEAR(arrivals[2], 120, 2);
  EXPECT_EQ(Timing(4), 1);
}

TEST_F(TechPerformanceTest, SlowedTimeStretchesTheMomentsButNotTheSampling) {
  timeScale = 0.5f;
  auto sender = NewSender(TechPerformanceEventOptions({{1}}, 5, "LevelTechPerformance"));
  Start(sender);
  // At half speed 101 frames are only about 0.84 seconds of game time, so the moment at 1 is not
  // yet due. Another 24 frames bring it to about 1.04.
  Frames(101);
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(sender->SampleCount(), 21u);  // frames 0, 5, ..., 100
  Frames(24);
  ASSERT_EQ(backend->events.size(), 1u);
  EXPECT_NEAR(arrivals[0], 120, 2);
  // The rate comes from real frame time, so slowed time still reads as 60 and not 30 or 120.
  EXPECT_FLOAT_EQ(Value(0, "median_fps"), 60);
}

TEST_F(TechPerformanceTest, MediansOfOddEvenAndNoSamplesAndFramesThatGiveNoSample) {
  // Every frame is sampled, and the moment at 100 seconds lies far beyond the few frames run here,
  // so no report comes in between.
  auto sender = NewSender(TechPerformanceEventOptions({{100}}, 1, "LevelTechPerformance"));
  EXPECT_EQ(sender->MedianFps(), 0.0f);
  EXPECT_EQ(sender->MedianRamUsed(), 0.0f);
  // Before the first sample the extremes hold the opposite ends of the float range, so any reading
  // replaces both. Medians are 0 then, and all system memory counts as available.
  EXPECT_EQ(sender->MinFps(), std::numeric_limits<float>::max());
  EXPECT_EQ(sender->MaxRamUsed(), -std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(sender->RamAvailable(), kSystemMemoryMb);

  frameTime = 0.1f;  // 10 fps
  Start(sender);
  // The start has already taken the 10 fps sample for this frame. Passing it first means each step
  // below adds at most one sample.
  Frames(1);  // the frame it started in
  struct Step {
    float frameTime;
    float median;  // after the frame
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The median of 10 and 40 is 25, and of 10, 20 and 40 it is 20. Zero, negative, infinite and NaN
  // frame times add no sample, so 20 stays; then 30 makes the count even and gives (20 + 30) / 2 =
  // 25.
  const Step steps[] = {{0.025f, 25}, {0.05f, 20},         {0.0f, 20},        {-0.01f, 20},
                        {inf, 20},    {std::nanf(""), 20}, {1.0f / 30.0f, 25}};
  for (const Step& step : steps) {
    frameTime = step.frameTime;
    Frames(1);
    EXPECT_FLOAT_EQ(sender->MedianFps(), step.median) << step.frameTime;
  }
  EXPECT_EQ(sender->SampleCount(), 4u);  // 10, 40, 20, 30
  EXPECT_FLOAT_EQ(sender->MinFps(), 10);
  EXPECT_FLOAT_EQ(sender->MaxFps(), 40);
}

TEST_F(TechPerformanceTest, NoFramesBetweenSamplesIsRefusedAndNoMomentsSendNothing) {
  try {
    TechPerformanceEventOptions({}, 0, "LevelTechPerformance");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("not 0"), std::string::npos) << e.what();
  }
  auto sender = NewSender(TechPerformanceEventOptions({std::vector<std::int32_t>{}}, 5, "X"));
  auto task = sender->SendEvents();
  // With no moments the task is complete as soon as the call returns, and sampling never begins,
  // as the zero count after ten frames confirms.
  EXPECT_TRUE(task.IsCompleted());
  Frames(10);
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(sender->SampleCount(), 0u);
  EXPECT_FALSE(sender->IsRunning());
}

}  // namespace
