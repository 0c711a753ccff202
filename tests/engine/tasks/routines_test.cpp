/*
 * Runs coroutines that belong to a component and checks when they advance and what stops them.
 * World ticks drive the scheduler through the attached hook, and a routine adds a number to a
 * shared list on each resume, so the list records which frames it ran in. Stopping by id, stopping
 * all, deactivating the object or destroying the owner must each freeze that list.
 */
#include "engine/tasks/routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/world_tasks.h"

namespace {

using engine::scene::Behaviour;
using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;
using engine::tasks::Routine;
using engine::tasks::Routines;
using engine::tasks::Scheduler;
using engine::tasks::Task;

constexpr double kFrame = 1.0 / 60.0;

class Blinker : public Behaviour {
 public:
  explicit Blinker(std::vector<int>* ticks) : ticks_(ticks) {}
  // Has no end of its own: it writes 0 when started and the next number on each resume, until
  // something stops it.
  Task<> Blink(Routine r) {
    for (int i = 0;; ++i) {
      ticks_->push_back(i);
      co_await r.NextFrame();
    }
  }
  std::vector<int>* ticks_;
};

class RoutinesTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(kFrame);
  }
  engine::tasks::RoutineId StartBlink(Blinker& b) {
    return Routines::Start(
        b, [&b](Routine r) { return b.Blink(r); }, scheduler_);
  }

  std::vector<int> ticks_;
  Scheduler scheduler_;
  World world_;
  // Declared last and so destroyed first, which detaches the scheduler while both it and the world
  // still exist.
  engine::scene::PhaseRegistration hook_ = engine::tasks::AttachScheduler(world_, scheduler_);
};

TEST_F(RoutinesTest, TheFrameDriverResumesTasksEachFrame) {
  int frames = 0;
  // The scheduler and counter are passed as parameters, not captured: the lambda object is gone
  // after this statement, while the coroutine keeps its parameters.
  auto task = [](Scheduler& s, int& frames) -> Task<> {
    for (;;) {
      co_await s.NextFrame();
      ++frames;
    }
  }(scheduler_, frames);
  Frames(5);
  EXPECT_EQ(frames, 4);  // the frame the wait began in does not count
  hook_.Reset();
  EXPECT_TRUE(task.IsCanceled());  // detaching cancels what still waits
  Frames(2);
  EXPECT_EQ(frames, 4);
}

TEST_F(RoutinesTest, StartStopAndStopAll) {
  auto go = GameObject::Create(world_, "A");
  auto blinker = go->AddComponent<Blinker>(&ticks_);
  const auto first = StartBlink(*blinker);
  StartBlink(*blinker);
  EXPECT_EQ(ticks_, (std::vector<int>{0, 0}));  // each ran up to its first wait
  auto routines = go->GetComponent<Routines>();
  ASSERT_TRUE(routines);
  EXPECT_EQ(routines->RunningCount(), 2u);

  Routines::Stop(*blinker, first);
  Frames(3);
  // Of three frames the first is the one the wait began in, so the remaining routine adds 1 and 2.
  EXPECT_EQ(ticks_, (std::vector<int>{0, 0, 1, 2}));
  Routines::StopAll(*blinker);
  Frames(3);
  EXPECT_EQ(ticks_.size(), 4u);
  EXPECT_EQ(routines->RunningCount(), 0u);
}

TEST_F(RoutinesTest, DeactivatingTheObjectStopsItsRoutines) {
  auto go = GameObject::Create(world_, "A");
  auto blinker = go->AddComponent<Blinker>(&ticks_);
  StartBlink(*blinker);
  Frames(2);
  go->SetActive(false);
  const auto before = ticks_.size();
  Frames(3);
  EXPECT_EQ(ticks_.size(), before);
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks_.size(), before);  // not restarted by reactivation

  std::vector<std::string> errors;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  go->SetActive(false);
  // Starting on an inactive object returns id 0 and logs an error; it does not throw.
  EXPECT_EQ(StartBlink(*blinker), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("inactive"), std::string::npos);
}

TEST_F(RoutinesTest, DestroyingTheOwnerStopsItsRoutines) {
  auto go = GameObject::Create(world_, "A");
  auto blinker = go->AddComponent<Blinker>(&ticks_);
  auto other = go->AddComponent<Blinker>(&ticks_);
  StartBlink(*blinker);
  // Only the component goes, not its object, and that is enough to end its routine; the other
  // Blinker can still start one.
  world_.DestroyImmediate(*blinker);
  Frames(3);
  EXPECT_EQ(ticks_, (std::vector<int>{0}));
  StartBlink(*other);
  Frames(2);
  EXPECT_EQ(ticks_, (std::vector<int>{0, 0, 1}));
  world_.Destroy(*go);  // at the end of the next frame, which still runs the routine once
  Frames(3);
  EXPECT_EQ(ticks_, (std::vector<int>{0, 0, 1, 2}));
}

}  // namespace
