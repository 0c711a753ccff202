#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/character_joint_core.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;

struct Bone {
  Bone(PhysicsWorld& world, const glm::vec3& at, bool kinematic)
      : body(world, Pose{at}), shape(world, ShapeDesc::Capsule(0.1f, 0.6f)) {
    shape.AttachTo(&body);
    body.SetKinematic(kinematic);
  }
  BodyCore body;
  ColliderCore shape;
};

// An upper arm held in the air and a forearm hanging from its lower end by an elbow.
struct Arm {
  PhysicsWorld world;
  Bone upper{world, {0, 2, 0}, true};
  Bone lower{world, {0, 1.4f, 0}, true};
  std::unique_ptr<CharacterJointCore> elbow;

  explicit Arm(const CharacterJointLimits& limits) {
    elbow =
        std::make_unique<CharacterJointCore>(world, lower.body, upper.body, glm::vec3(0, 0.3f, 0),
                                             glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), limits);
  }
  float Gap() const { return glm::length(elbow->WorldAnchor() - elbow->ConnectedWorldAnchor()); }
};

TEST(CharacterJoint, HoldsWhileKinematicAndWhenTheBonesTurnDynamic) {
  Arm arm({-10, 10, 30, 30});
  for (int i = 0; i < 10; ++i) arm.world.Step(kDt);
  EXPECT_LT(arm.Gap(), 1e-4f);
  arm.lower.body.SetKinematic(false);
  arm.lower.body.AddForce({3, 0, 2}, ForceMode::VelocityChange);
  for (int i = 0; i < 150; ++i) {
    arm.world.Step(kDt);
    EXPECT_LT(arm.Gap(), 0.02f) << "step " << i;
  }
  // It swung but still hangs from the elbow, not fallen away.
  EXPECT_GT(arm.lower.body.GetPose().position.y, 1.2f);
  // The two bones overlap at the elbow, yet they never collide.
  for (const auto& e : arm.world.Events()) {
    const bool pair = (e.a == &arm.upper.shape && e.b == &arm.lower.shape) ||
                      (e.b == &arm.upper.shape && e.a == &arm.lower.shape);
    EXPECT_FALSE(pair);
  }
}

TEST(CharacterJoint, AHingeDoesNotSwingAcrossItsAxis) {
  // Twist about x from 0 to 120 degrees, no swing: a knee.
  Arm arm({0, 120, 0, 0});
  arm.lower.body.SetKinematic(false);
  arm.world.SetGravity(glm::vec3(0.0f));
  arm.lower.body.SetAngularVelocity({0, 0, 6});  // across the hinge: held
  for (int i = 0; i < 50; ++i) arm.world.Step(kDt);
  const glm::vec3 down = arm.lower.body.GetPose().rotation * glm::vec3(0, 1, 0);
  EXPECT_GT(down.y, 0.95f);
  EXPECT_LT(arm.Gap(), 0.02f);
}

TEST(CharacterJoint, GoesWithItsBodyAndRefusesBadSetups) {
  PhysicsWorld world;
  auto a = std::make_unique<Bone>(world, glm::vec3(0, 1, 0), false);
  Bone b(world, {0, 2, 0}, true);
  CharacterJointCore joint(world, a->body, b.body, {}, {1, 0, 0}, {0, 1, 0}, {});
  EXPECT_TRUE(joint.IsHolding());
  a.reset();
  EXPECT_FALSE(joint.IsHolding());
  world.Step(kDt);
  EXPECT_THROW(CharacterJointCore(world, b.body, b.body, {}, {1, 0, 0}, {0, 1, 0}, {}),
               std::invalid_argument);
  Bone c(world, {0, 3, 0}, true);
  EXPECT_THROW(CharacterJointCore(world, b.body, c.body, {}, {0, 0, 0}, {0, 1, 0}, {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace engine::physics
