/*
 * Checks that the failure tracker reports a system that throws the same exception ten frames in a
 * row, and does so once. The rig ticks a real scene world whose runner updates two systems, and a
 * global character decides which of them throws in a frame. The engine logs the exception with its
 * stack text, the failure tracker listens to that log, and its report comes out as an info line of
 * the analytics tracker. Scenarios are written as strings with one character per frame.
 */
#include "telemetry/game_analytics/ecs_systems_fail_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::analytics {
namespace {

// Which system of the group throws this frame: 'A', 'B', or '.' for none.
char gThrowing = '.';

// The two systems differ in name and in exception type, and both show in the stack text, so their
// traces can't be confused.
struct FailingA final : engine::ecs::IEcsRunSystem {
  void Run(engine::ecs::EcsSystems&) override {
    if (gThrowing == 'A') throw std::runtime_error("A failed");
  }
};
struct FailingB final : engine::ecs::IEcsRunSystem {
  void Run(engine::ecs::EcsSystems&) override {
    if (gThrowing == 'B') throw std::logic_error("B failed");
  }
};

// A scene component running a systems group each frame, as the level's runner does.
class GroupRunner final : public engine::scene::Behaviour {
 public:
  GroupRunner() : systems(world) {
    systems.Add<FailingA>().Add<FailingB>();
    systems.Init();
  }
  // The copy's group is tied to the copy's own world, not to the world of the source.
  GroupRunner(const GroupRunner& other) : Behaviour(other), systems(world) {}
  void Update() override { systems.Run(); }

  // Has to stay above the systems, whose constructor takes it: members are initialised in the
  // order they are declared.
  engine::ecs::EcsWorld world;
  engine::ecs::EcsSystems systems;
};

// A scene world with the registry's tracker and the failure tracker, and one group runner.
class FailRig {
 public:
  FailRig() {
    core::ServiceLocator::Clear();
    core::ServiceLocator::Reg(std::make_shared<AnalyticsTracker>());
    auto tracker = std::make_shared<EcsSystemsFailTracker>(world.GetTime());
    // A plain pointer for the tests to look through; the registry owns the tracker and keeps it
    // until the rig is destroyed.
    failTracker = tracker.get();
    core::ServiceLocator::Reg(tracker);
    // Runs once both trackers are registered and before the runner exists, so listening starts
    // ahead of the first failure.
    core::ServiceLocator::InitializeServices();
    engine::scene::GameObject::Create(world, "Runner")->AddComponent<GroupRunner>();
  }
  // Releases the failure tracker before the members go, since it was built on the time of this
  // rig's world.
  ~FailRig() { core::ServiceLocator::Clear(); }

  // One frame per character of `frames`.
  void Play(const std::string& frames) {
    for (char c : frames) {
      gThrowing = c;
      world.Tick(1.0 / 60);
    }
    // No tick follows the reset, so a later Play continues directly after the last frame of this
    // one.
    gThrowing = '.';
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const std::string& line : log.infos) {
      // Other info lines are left out; only those naming the event count as reports.
      if (line.find("ecs_systems_fail") != std::string::npos) out.push_back(line);
    }
    return out;
  }

  analytics_test::LogCapture log;
  engine::scene::World world;
  EcsSystemsFailTracker* failTracker = nullptr;
};

// The stack text the engine logs for the system's failure.
std::string TraceOf(char system) {
  // A rig of its own and a single failing frame, far below the ten that lead to a report.
  FailRig rig;
  std::string trace;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Exception) trace = m.stackTrace;
  });
  rig.Play(std::string(1, system));
  return trace;
}

TEST(FailTracker, EachFailingSystemLogsItsOwnSteadyStackText) {
  const std::string a = TraceOf('A');
  // Two separate rigs must give the same text, because the tests below build their expected
  // reports from a trace taken in another rig.
  EXPECT_EQ(a, TraceOf('A'));
  EXPECT_NE(a.find("FailingA.Run (std::runtime_error)"), std::string::npos) << a;
  EXPECT_NE(a.find("GroupRunner.Update"), std::string::npos) << a;
  const std::string b = TraceOf('B');
  EXPECT_NE(b.find("FailingB.Run (std::logic_error)"), std::string::npos) << b;
  EXPECT_NE(a, b);
}

struct Sequence {
  const char* what;
  std::string frames;
  std::string slots;  // the failing systems in the report's slots; empty: no report
};

std::string Alternating(int frames) {
  std::string out;
  // Even frames get A and odd ones B, so 4 gives ABAB.
  for (int i = 0; i < frames; ++i) out += i % 2 ? 'B' : 'A';
  return out;
}

TEST(FailTracker, ReportsOnceForTenFramesInARow) {
  const std::string ten(10, 'A');
  // Only an unbroken run counts: AA, an empty frame and nine more A make eleven failures but no
  // report. In B followed by ten A, B keeps slot 0 and A takes slot 1, so both are in the report.
  // With an empty frame after B its slot is free again, and A is reported alone in slot 0.
  const std::vector<Sequence> table = {
      {"nine frames in a row", std::string(9, 'A'), ""},
      {"ten frames in a row", ten, "A"},
      {"a gap of two frames restarts the count", "AA." + std::string(9, 'A'), ""},
      {"and counts on from the restart", "AA." + ten, "A"},
      {"alternating traces never report", Alternating(40), ""},
      {"the other slot joins the report", "B" + ten, "BA"},
      {"a cleared slot starts over with the new trace", "B." + ten, "A"},
      {"no second report", ten + ten + "B" + ten + ten, "A"},
  };
  for (const Sequence& row : table) {
    SCOPED_TRACE(row.what);
    std::string expected;
    for (std::size_t i = 0; i < row.slots.size(); ++i) {
      // Slots are joined without a separator, so BA gives 0: with the trace of B, directly
      // followed by 1: with the trace of A.
      expected += std::to_string(i) + ":" + TraceOf(row.slots[i]);
    }
    // Made only after the traces are taken. Each TraceOf call builds and destroys a rig, which
    // clears the shared registry and would remove this rig's trackers.
    FailRig rig;
    rig.Play(row.frames);
    if (row.slots.empty()) {
      EXPECT_TRUE(rig.Reports().empty());
      EXPECT_TRUE(rig.failTracker->IsListening());
      continue;
    }
    EcsSystemsFailEvent event;
    event.Trace = expected;
    EXPECT_EQ(rig.Reports(),
              std::vector<std::string>{AnalyticsTracker::FormatLine(
                  "CustomEvent", "Event: ecs_systems_fail, Data: " + event.ToJson().dump())});
    // The tracker stops listening once it has reported, which is why further failing frames add
    // nothing.
    EXPECT_FALSE(rig.failTracker->IsListening());
  }
}

TEST(FailTracker, ReportsAtTheTenthMessageAndIgnoresOtherLogTypes) {
  FailRig rig;
  for (int i = 0; i < 20; ++i) {
    engine::scene::LogWarning("w");
    engine::scene::LogError("e");
    // An empty frame after each pair spreads the messages over twenty frames in a row, twice what
    // exceptions would need.
    rig.Play(".");
  }
  EXPECT_TRUE(rig.Reports().empty());
  rig.Play(std::string(9, 'A'));
  EXPECT_TRUE(rig.Reports().empty());
  // Follows the nine failing frames without a gap and is the tenth.
  rig.Play("A");
  EXPECT_EQ(rig.Reports().size(), 1u);
}

TEST(FailTracker, CountsOnlyTheMainThreadsMessages) {
  FailRig rig;
  std::thread worker([] {
    for (int i = 0; i < 20; ++i) {
      engine::scene::LogException(std::make_exception_ptr(std::runtime_error("x")), "worker");
    }
  });
  // Joined first, so that all twenty messages have been logged when the reports are read.
  worker.join();
  EXPECT_TRUE(rig.Reports().empty());
  EXPECT_TRUE(rig.failTracker->IsListening());
}

}  // namespace
}  // namespace tarnwell::analytics
