/*
 * Steps a physics world in ticks of 0.02 s and checks two components that act on a rigid body: one
 * applies its own gravity until the body has rested, the other pulls the body toward a target. The
 * fixture requests the physics system before a test adds bodies. Tests wire the components through
 * their public fields, and the last one also looks fields up by name in a type registry.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/utils/controllers/custom_gravity.h"
#include "core/utils/controllers/pid_follower.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/serial/type_registry.h"

namespace {

using engine::physics::Rigidbody;
using engine::scene::GameObject;

class Controllers : public ::testing::Test {
 protected:
  Controllers() { engine::physics::PhysicsSystem::For(world_); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(0.02);
  }
  engine::scene::World world_;
};

TEST_F(Controllers, CustomGravityPushesUntilTheBodyHasRestedASecond) {
  auto go = GameObject::Create(world_, "Body");
  auto body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto gravity = go->AddComponent<CustomGravity>();
  gravity->rigidBody = body;
  gravity->gravityForce = {0, 0, 0};  // a body that stays at rest

  Steps(25);
  EXPECT_NEAR(gravity->floatDelay, 0.5f, 0.03f);  // still counting, still pushing
  // 55 steps make 1.1 s of rest, just past the one-second limit.
  Steps(30);
  EXPECT_GE(gravity->floatDelay, 1.0f);
  body->SetVelocity({0, 3, 0});
  Steps(1);
  EXPECT_EQ(gravity->floatDelay, 0);  // any motion starts the count again

  // A pushing gravity accelerates the body independent of its mass.
  body->SetVelocity({0, 0, 0});
  body->SetMass(50);
  gravity->gravityForce = {0, -5, 0};
  Steps(10);
  // 10 steps are 0.2 s, so the speed should be near -1. Dividing the push by the mass of 50 would
  // give only -0.02.
  EXPECT_NEAR(body->Velocity().y, -5 * 0.2f, 0.15f);
}

TEST_F(Controllers, CustomGravitySwitchesTheEngineGravityOffOnCreation) {
  // A template lets rigidBody be set before the copy is created; after a plain AddComponent the
  // field is still to be filled in.
  auto tmpl = world_.CreateTemplate("Falling");
  auto body = tmpl->AddComponent<Rigidbody>();
  auto gravity = tmpl->AddComponent<CustomGravity>();
  gravity->rigidBody = body;
  auto copy = world_.Instantiate(*tmpl);
  EXPECT_FALSE(copy->GetComponent<Rigidbody>()->UseGravity());
}

TEST_F(Controllers, PidFollowerPullsTheBodyTowardItsTarget) {
  auto target = GameObject::Create(world_, "Target");
  target->GetTransform().SetPosition({5, 0, 0});
  auto go = GameObject::Create(world_, "Follower");
  auto body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto follower = go->AddComponent<PIDFollower>();
  follower->_rigidbody = body;
  Steps(5);
  EXPECT_EQ(body->Position(), glm::vec3(0));  // no target: nothing happens
  follower->_target = engine::scene::Ref<engine::scene::Transform>(&target->GetTransform());
  // Only the x controller is replaced, since the target lies 5 units away along x alone. The 50
  // steps give it one second to come within 2.5.
  follower->_xPIDController = PID(4, 0, 2);
  const float before = glm::distance(body->Position(), target->GetTransform().Position());
  Steps(50);
  EXPECT_LT(glm::distance(body->Position(), target->GetTransform().Position()), before * 0.5f);

  engine::serial::TypeRegistry registry;
  RegisterControllerTypes(registry);
  ASSERT_NE(registry.Find("PIDFollower"), nullptr);
  // The registered name differs from the member's, _xPIDController, so lookups must use this
  // string.
  EXPECT_NE(registry.Find("PIDFollower")->FindField("_xAxisPIDController"), nullptr);
  EXPECT_NE(registry.Find("CustomGravity")->FindField("gravityForce"), nullptr);
}

}  // namespace
