#include "gameplay/monster/magnet_delay_system.h"

#include <gtest/gtest.h>

#include "../ecs_scene_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace tarnwell::core::ecs;

class MagnetDelayTest : public tarnwell::testing::EcsSceneFixture {};

// A delayed piece keeps falling until its timer ends, then its body stops; one without a body
// only loses the delay.
TEST_F(MagnetDelayTest, DelayEndsThenTheBodyTurnsKinematic) {
  engine::physics::PhysicsSystem::For(scene_);
  systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
  systems_->Add<vulkrag::MagnetDelaySystem>().Inject(&scene_.GetTime());
  systems_->Init();
  const int piece = NewObjectEntity(glm::vec3(0, 5, 0), "Piece");
  auto& go = *Get<common::GameObjectComp>(piece).GameObject;
  go.AddComponent<engine::physics::BoxCollider>();
  Add<physics::RigidbodyComp>(piece).Rigidbody = go.AddComponent<engine::physics::Rigidbody>();
  Add<vulkrag::MagnetDelayComp>(piece).Timer = 0.8f;
  const int bare = ecs_.NewEntity();
  Add<vulkrag::MagnetDelayComp>(bare).Timer = 0.5f;

  for (int i = 0; i < 36; ++i) Frame(0.6 / 36);
  EXPECT_FALSE(Has<vulkrag::MagnetDelayComp>(bare));
  EXPECT_TRUE(Has<vulkrag::MagnetDelayComp>(piece));
  EXPECT_FALSE(Get<physics::RigidbodyComp>(piece).Rigidbody->IsKinematic());
  for (int i = 0; i < 13; ++i) Frame(0.2 / 12);
  EXPECT_FALSE(Has<vulkrag::MagnetDelayComp>(piece));
  EXPECT_TRUE(Get<physics::RigidbodyComp>(piece).Rigidbody->IsKinematic());
}

}  // namespace
