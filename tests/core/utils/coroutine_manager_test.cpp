/*
 * Drives coroutines on a hand-ticked World and checks when delayed calls fire, when frame loops
 * stop, and which object hosts them. Calls that take the world share one manager object, which is
 * created when first needed. Calls that take a GameObject put the manager on that object, so the
 * routines share its lifetime. Time moves only through Tick, so each check comes after a known
 * number of frames.
 */
#include "core/utils/routines/coroutine_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tasks/world_tasks.h"

namespace {

using engine::scene::GameObject;
using engine::scene::World;
using engine::tasks::Routine;
using engine::tasks::Task;

constexpr double kFrame = 1.0 / 60.0;

// Endless on purpose: only killing the routine or losing its host ends it. The counter must
// outlive the routine, which writes through the pointer after each frame wait.
Task<> CountFrames(Routine r, int* frames) {
  for (;;) {
    co_await r.NextFrame();
    ++*frames;
  }
}

class CoroutineManagerTest : public ::testing::Test {
 protected:
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 1.9 s gives 114.5, cut to 114 ticks.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world_.Tick(kFrame);
  }

  World world_;
  // Declared after world_, so it is destroyed before the world it is attached to.
  engine::scene::PhaseRegistration hook_ = engine::tasks::AttachScheduler(world_);
};

TEST_F(CoroutineManagerTest, DelayWaitsGameTimeAndKillStopsIt) {
  world_.GetTime().SetTimeScale(0.5f);
  int called = 0, killed = 0;
  CoroutineManager::Delay(world_, 1.0f, [&] { ++called; });
  const auto handle = CoroutineManager::Delay(world_, 20.0f, [&] { ++killed; });
  ASSERT_NE(handle, 0u);
  Seconds(1.9);  // 0.95 s of game time
  EXPECT_EQ(called, 0);
  CoroutineManager::Kill(handle);
  // Twelve more ticks at half speed bring game time to 1.05 s, past the 1 s delay.
  Seconds(0.2);
  EXPECT_EQ(called, 1);
  Seconds(50.0);
  EXPECT_EQ(killed, 0);
  // One shared object serves every call.
  EXPECT_EQ(world_.FindObjectsOfType<CoroutineManager>().size(), 1u);
  EXPECT_TRUE(world_.Find("CoroutineManager"));
}

TEST_F(CoroutineManagerTest, SharedObjectIsMadeAgainAfterItsSceneUnloads) {
  auto first = world_.Scenes().CreateScene("First");
  world_.Scenes().SetActiveScene(first);
  int oldFrames = 0;
  CoroutineManager::Start(world_, [&](Routine r) { return CountFrames(r, &oldFrames); });
  const auto oldManager = CoroutineManager::Instance(world_);
  Seconds(0.1);
  EXPECT_GT(oldFrames, 0);

  // The second scene becomes active before the first unloads, so the next shared object has a
  // scene to land in.
  world_.Scenes().SetActiveScene(world_.Scenes().CreateScene("Second"));
  world_.Scenes().UnloadSceneAsync(first);
  Seconds(0.1);
  ASSERT_FALSE(oldManager);
  const int stoppedAt = oldFrames;

  int newFrames = 0;
  CoroutineManager::Start(world_, [&](Routine r) { return CountFrames(r, &newFrames); });
  const auto newManager = CoroutineManager::Instance(world_);
  ASSERT_TRUE(newManager);
  EXPECT_EQ(newManager->GetGameObject().GetScene().Name(), "Second");
  Seconds(0.1);
  EXPECT_GT(newFrames, 0);
  EXPECT_EQ(oldFrames, stoppedAt);
}

TEST_F(CoroutineManagerTest, RoutinesOnATargetDieWithIt) {
  auto target = GameObject::Create(world_, "Target");
  auto other = GameObject::Create(world_, "Other");
  int onTarget = 0, onOther = 0;
  CoroutineManager::Start(*target, [&](Routine r) { return CountFrames(r, &onTarget); });
  CoroutineManager::Start(*other, [&](Routine r) { return CountFrames(r, &onOther); });
  EXPECT_TRUE(target->GetComponent<CoroutineManager>());
  Seconds(0.1);
  engine::scene::Object::Destroy(target);  // at the end of the frame
  CoroutineManager::KillAll(*other);
  world_.Tick(kFrame);
  const int a = onTarget, b = onOther;
  Seconds(0.2);
  EXPECT_GT(a, 0);
  EXPECT_EQ(onTarget, a);
  EXPECT_EQ(onOther, b);
  EXPECT_FALSE(world_.Find("CoroutineManager"));  // the shared object was never needed
}

}  // namespace
