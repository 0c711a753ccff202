/*
 * Follows a helicopter from smoke through fire to explosion and checks the components, effects and
 * body constraints left at each stage. The health system drives this from the ratio of health to
 * its maximum, and also carries out the explosion when the fire time ends or a critical hit has
 * asked for one. NewHelicopter supplies an intact object with all effects off, so whatever is on
 * afterwards was switched on by the systems.
 */
#include "gameplay/police/helicopter_systems.h"

#include <gtest/gtest.h>

#include "../combat/combat_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::physics::Rigidbody;
using engine::physics::RigidbodyConstraints;
using engine::scene::GameObject;
using health::HealthComp;
using helicopter::FireAbleComp;

class HelicopterTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // With the maximum health of 100 set below, smoke begins at 25.
    config_.CarSmokePercentage = 0.25f;
    config_.CarFireTime = 2.0f;
  }
  // A helicopter whose effects are children of its object, all off; its body hovers, held by
  // its constraints, above a floor.
  int NewHelicopter(float health, const glm::vec3& at = {0, 10, 0}) {
    const int entity = Linked(at, "Helicopter");
    auto& object = *Get<common::GameObjectComp>(entity).GameObject;
    auto& fx = Add<FireAbleComp>(entity);
    for (auto* effect : {&fx.Smoke, &fx.Fire, &fx.Explosion}) {
      *effect = GameObject::Create(object.GetTransform(), "Effect");
      (*effect)->SetActive(false);
    }
    object.AddComponent<engine::physics::BoxCollider>()->SetSize({2, 2, 4});
    auto body = object.AddComponent<Rigidbody>();
    body->SetMass(500);
    // Freezing every axis is what keeps it in the air; releasing the constraints is what lets it
    // fall.
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    Add<helicopter::HelicopterComp>(entity);
    // The maximum comes first, then the current health.
    Add<HealthComp>(entity) = {100, health};
    return entity;
  }
  Rigidbody& Body(int entity) {
    return *Get<common::GameObjectComp>(entity).GameObject->GetComponent<Rigidbody>();
  }
  const FireAbleComp& Fx(int entity) { return Get<FireAbleComp>(entity); }
};

TEST_F(HelicopterTest, StagesFollowTheHealthRatioWithInclusiveBoundaries) {
  struct Case {
    float health;
    bool smoke, fire;
  };
  // 26 / 100 is just above 0.25 and shows nothing, 25 / 100 smokes. At 0 and below, fire takes the
  // place of smoke instead of adding to it.
  const Case cases[] = {{26, false, false},
                        {25, true, false},
                        {0.01f, true, false},
                        {0, false, true},
                        {-40, false, true}};
  std::vector<int> entities;
  for (const Case& c : cases) entities.push_back(NewHelicopter(c.health));
  Start<helicopter::HelicopterHealthSystem>();
  Frame(0.02);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const int e = entities[i];
    SCOPED_TRACE(cases[i].health);
    EXPECT_EQ(Fx(e).Smoke->ActiveSelf(), cases[i].smoke);
    EXPECT_EQ(Fx(e).Fire->ActiveSelf(), cases[i].fire);
    EXPECT_EQ(Has<car::CarFireComp>(e), cases[i].fire);
    EXPECT_EQ(Has<common::SleepComp>(e), cases[i].fire);
    // The body is released exactly when the fire starts, and stays held while it only smokes.
    EXPECT_EQ(Body(e).Constraints() == RigidbodyConstraints::None, cases[i].fire);
  }
  EXPECT_FLOAT_EQ(Get<common::SleepComp>(entities[3]).Time, 10.0f);
}

// Fire still starts on a sleeping helicopter, but the release of the body goes with adding the
// sleep, so neither is touched here.
TEST_F(HelicopterTest, AnExistingSleepKeepsItsTimeAndTheConstraints) {
  const int e = NewHelicopter(0);
  Add<common::SleepComp>(e).Time = 3;
  Start<helicopter::HelicopterHealthSystem>();
  Frame(0.02);
  EXPECT_TRUE(Fx(e).Fire->ActiveSelf());
  EXPECT_TRUE(Has<car::CarFireComp>(e));
  EXPECT_FLOAT_EQ(Get<common::SleepComp>(e).Time, 3.0f);
  EXPECT_EQ(Body(e).Constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(HelicopterTest, OnRealPhysicsItHoversThenFallsAndExplodesAfterTheFireTime) {
  engine::physics::PhysicsSystem::For(scene_);
  engine::physics::Physics::SetGravity({0, -9.81f, 0});
  config_.CarDestroyedMaterial = "";  // no material to load in this scene
  const int e = NewHelicopter(100);
  Start<helicopter::HelicopterHealthSystem>();
  // Half a second in which a free body would drop about 1.2 m.
  for (int i = 0; i < 25; ++i) Frame(0.02);
  EXPECT_NEAR(TransformOf(e).Position().y, 10.0f, 1e-3f);  // held by its constraints

  Get<HealthComp>(e).Health = 0;
  double burnt = 0;
  // The limit of 5 seconds makes a missing explosion fail the assertion below instead of looping
  // forever.
  while (!Has<death::DieComp>(e) && burnt < 5) {
    Frame(0.02);
    burnt += 0.02;
  }
  ASSERT_TRUE(Has<death::DieComp>(e));
  EXPECT_NEAR(burnt, 2.0, 0.03);  // the fire time; the explosion follows in the same run
  // Two seconds of free fall cover about 19.6 m, which from 10 ends near -9.6.
  EXPECT_LT(TransformOf(e).Position().y, 0.0f);  // fell freely for two seconds
  EXPECT_TRUE(Fx(e).Explosion->ActiveSelf());
  EXPECT_FALSE(Fx(e).Fire->ActiveSelf());
  EXPECT_FALSE(Fx(e).Smoke->ActiveSelf());
  EXPECT_FLOAT_EQ(Get<vulkrag::MagnetDelayComp>(e).Timer, 1.0f);
  // The explosion request is used up in the run that makes it, so none is left to explode the
  // helicopter twice.
  EXPECT_FALSE(Has<car::CarExplodeComp>(e));
}

TEST_F(HelicopterTest, ACriticalHitExplodesItNextRunAndACollapsedWreckIsHidden) {
  const int hit = NewHelicopter(100);
  Add<destruction::ApplyCriticalDamageComp>(hit);
  const int wreck = NewHelicopter(0);
  Add<vulkrag::CollapseMagnetItemComp>(wreck);
  // The health system runs first, so the request that the critical system adds in this frame is
  // handled only in the next one.
  Start<helicopter::HelicopterHealthSystem, helicopter::ApplyCriticalHelicopterSystem>();
  Frame(0.02);
  EXPECT_TRUE(Has<car::CarExplodeComp>(hit));
  EXPECT_TRUE(Has<destruction::IgnoreDestructionComp>(hit));
  EXPECT_FALSE(Has<destruction::ApplyCriticalDamageComp>(hit));
  EXPECT_FALSE(Get<common::GameObjectComp>(wreck).GameObject->ActiveSelf());
  EXPECT_FALSE(Has<vulkrag::CollapseMagnetItemComp>(wreck));
  Frame(0.02);
  EXPECT_TRUE(Has<death::DieComp>(hit));
  // The hit helicopter had full health, so the explosion itself must set it to 0.
  EXPECT_FLOAT_EQ(Get<HealthComp>(hit).Health, 0.0f);
  EXPECT_TRUE(Fx(hit).Explosion->ActiveSelf());
}

}  // namespace
