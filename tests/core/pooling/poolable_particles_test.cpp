/*
 * Checks when a pooled particle effect returns to its pool: by a periodic check once its particles
 * are dead, on request, or at once when its particle system reports a stop. The fixture builds one
 * template, and the tests take copies of it and count frames of 0.125 s.
 */
#include "core/pooling/poolable_particles.h"

#include <gtest/gtest.h>

#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"

namespace tarnwell::pooling {
namespace {

using engine::scene::Ref;

class PoolableParticlesTest : public ::testing::Test {
 protected:
  PoolableParticlesTest() {
    world.Scenes().CreateScene("Level");
    auto go = world.CreateTemplate("Sparks");
    go->AddComponent<engine::fx::ParticleSystem>()->Main().StartLifetime = 0.7f;
    prefab = go->AddComponent<PoolableParticles>();
  }
  // The world and the task scheduler have separate clocks and must advance together by the same
  // amount.
  void Frame(float dt = 0.125f) {
    world.Tick(dt);
    engine::tasks::Scheduler::Main().Tick(dt, dt);
  }
  int Key() const { return prefab->GetInstanceID(); }

  engine::scene::World world;
  Ref<PoolableParticles> prefab;
};

TEST_F(PoolableParticlesTest, GoesBackAtTheFirstCheckAfterItsParticlesDied) {
  auto effect = PoolingSystem::Pool(prefab);
  ASSERT_TRUE(effect->ParticleSystem());
  // A lifetime of 0.7 s is 5.6 frames: at frame 5 (0.625 s) the particles live, at frame 6 (0.75
  // s) they are gone.
  effect->ParticleSystem()->Emit(3);
  // The first check (frame 5) still sees live particles; they die in frame 6.
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
  EXPECT_FALSE(effect->HasLiveParticles());
  for (int i = 0; i < 2; ++i) Frame();  // the next check
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
  EXPECT_EQ(PoolingSystem::IdleCount(Key()), 1u);

  auto again = PoolingSystem::Pool(prefab);
  EXPECT_EQ(again, effect);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "a new check starts with each take";
}

TEST_F(PoolableParticlesTest, WithoutAutoPushItWaitsToBeAsked) {
  // Set on the template before the take, so the copy starts with it.
  prefab->autoPushToPool = false;
  auto effect = PoolingSystem::Pool(prefab);
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
  effect->PushToPoolWhenNoParticlesAlive();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

TEST_F(PoolableParticlesTest, GoesBackAtOnceWhenItsSystemReportsThatItStopped) {
  prefab->autoPushToPool = false;
  auto& main = prefab->ParticleSystem()->Main();
  main.Looping = false;
  main.Duration = 0.25f;
  main.StopAction = engine::fx::ParticleSystemStopAction::Report;
  // A duration of 0.25 s is two frames. The second life reuses the returned object, so the idle
  // count is 1 again, not 2.
  for (int life = 0; life < 2; ++life) {
    auto effect = PoolingSystem::Pool(prefab);
    Frame();
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    Frame();
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "life " << life;
    EXPECT_EQ(PoolingSystem::IdleCount(Key()), 1u);
  }
}

}  // namespace
}  // namespace tarnwell::pooling
