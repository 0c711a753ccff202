/*
 * Checks that fast bodies are caught by swept collision detection, that the detection mode
 * outlives a change of shape, and that a trigger keeps reporting a target that has gone to sleep.
 * The scenes are built by hand from bodies and attached colliders, then stepped while reports are
 * counted or collected after each step, before the next one replaces them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;

// Counts new solid contacts between two given colliders in the latest step. The world may list the
// pair either way round, so both orders are accepted; trigger reports are left out.
int EntersOf(const PhysicsWorld& world, const ColliderCore& c, const ColliderCore& other) {
  int n = 0;
  for (const auto& e : world.Events()) {
    const bool pair = (e.a == &c && e.b == &other) || (e.a == &other && e.b == &c);
    if (pair && e.phase == ContactPhase::Enter && !e.trigger) ++n;
  }
  return n;
}

// A 0.05 m ball at 400 m/s moves 8 m a step, far more than the 0.4 m body in its way.
TEST(PhysicsWorldContinuous, AFastSmallBodyHitsAThinFigureOnlyWhenSwept) {
  for (const auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous,
                          CollisionDetectionMode::ContinuousDynamic}) {
    SCOPED_TRACE(static_cast<int>(mode));
    PhysicsWorld world;
    BodyCore figure(world, Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
    figure.SetKinematic(true);
    ColliderCore figureShape(world, ShapeDesc::Capsule(0.2f, 1.8f));
    figureShape.AttachTo(&figure);

    BodyCore bullet(world, Pose{glm::vec3(0.0f, 1.0f, -3.0f)});
    ColliderCore bulletShape(world, ShapeDesc::Sphere(0.05f));
    bulletShape.AttachTo(&bullet);
    bullet.SetUseGravity(false);
    bullet.SetMass(0.01f);
    bullet.SetDetectionMode(mode);
    // The figure fills z = -0.2 to 0.2. Tested only at the end of each step, the bullet is seen at
    // z = -3, then 5, then 13, and never overlaps it.
    bullet.SetVelocity(glm::vec3(0.0f, 0.0f, 400.0f));

    int enters = 0;
    for (int i = 0; i < 5; ++i) {
      world.Step(kDt);
      // Summed over all five steps, so a second enter after the first hit would fail the check
      // too.
      enters += EntersOf(world, bulletShape, figureShape);
    }
    if (mode == CollisionDetectionMode::Discrete) {
      EXPECT_EQ(enters, 0);
      EXPECT_GT(bullet.GetPose().position.z, 10.0f);  // straight through
    } else {
      EXPECT_EQ(enters, 1);
      EXPECT_LT(bullet.GetPose().position.z, 0.5f);  // stopped at the figure
    }
  }
}

TEST(PhysicsWorldContinuous, ModeSurvivesAShapeChange) {
  PhysicsWorld world;
  BodyCore body(world, Pose{});
  ColliderCore shape(world, ShapeDesc::Sphere(0.05f));
  shape.AttachTo(&body);
  body.SetDetectionMode(CollisionDetectionMode::Continuous);
  // The new shape goes to a collider already attached, so the body must carry its mode over to it.
  shape.SetShape(ShapeDesc::Sphere(0.1f));
  EXPECT_EQ(body.DetectionMode(), CollisionDetectionMode::Continuous);
}

// A holder's detection sphere must see a target that stands still and has fallen asleep.
TEST(PhysicsWorldTriggers, ADetectionSphereReportsAStandingTargetEveryStep) {
  PhysicsWorld world;
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f)));
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  BodyCore holder(world, Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
  holder.SetKinematic(true);
  ColliderCore sphere(world, ShapeDesc::Sphere(5.0f));
  sphere.SetTrigger(true);
  sphere.AttachTo(&holder);
  BodyCore target(world, Pose{glm::vec3(3.0f, 0.5f, 0.0f)});
  ColliderCore targetShape(world, ShapeDesc::Box(glm::vec3(1.0f)));
  targetShape.AttachTo(&target);

  std::vector<ContactPhase> phases;
  for (int i = 0; i < 150; ++i) {
    world.Step(kDt);
    int seen = 0;
    for (const auto& e : world.Events()) {
      if ((e.a == &sphere && e.b == &targetShape) || (e.b == &sphere && e.a == &targetShape)) {
        phases.push_back(e.phase);
        ++seen;
      }
    }
    // Exactly one report in each step, including those after the target falls asleep. A solid pair
    // goes quiet in that case, so triggers follow a different rule.
    EXPECT_EQ(seen, 1) << "step " << i;
  }
  // Proves that the 150 steps (3 s) really included sleep; without it the per-step check above
  // would say nothing about sleeping targets.
  EXPECT_TRUE(target.IsSleeping());
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), ContactPhase::Enter);
  for (std::size_t i = 1; i < phases.size(); ++i) EXPECT_EQ(phases[i], ContactPhase::Stay);
}

}  // namespace
}  // namespace engine::physics
