/*
 * Drives bodies and colliders directly in a PhysicsWorld, without scene objects, and compares the
 * outcome with values worked out by hand. Forces and torques are queued on a body and show in its
 * velocity after the next Step, so the tests push, step and then read. Each test declares its
 * world first, so the world outlives the bodies and shapes built in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

// Loop counts rely on this value: 50 steps make one second.
constexpr float kDt = 0.02f;

// A unit box with gravity and angular drag off, so its motion comes from what the test does to it.
// The body is declared before the shape: it exists when the shape attaches and is destroyed after
// it. The shape is given the address of this member, so a FreeBody should stay where it was built.
struct FreeBody {
  explicit FreeBody(PhysicsWorld& world, const glm::vec3& at = glm::vec3(0.0f))
      : body(world, Pose{at}), shape(world, ShapeDesc::Box(glm::vec3(1.0f))) {
    shape.AttachTo(&body);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
  }
  BodyCore body;
  ColliderCore shape;
};

TEST(PhysicsBodies, GravityPullsUnlessSwitchedOff) {
  PhysicsWorld world;
  FreeBody falling(world);
  falling.body.SetUseGravity(true);
  FreeBody floating(world, glm::vec3(5.0f, 0.0f, 0.0f));
  for (int i = 0; i < 50; ++i) world.Step(kDt);  // one second
  EXPECT_NEAR(falling.body.Velocity().y, -9.81f, 0.01f);
  // The tolerance covers stepping error. Updating velocity before position gives -9.81 * 0.0004 *
  // 1275 = -5.00 after 50 steps, against the exact -4.905.
  EXPECT_NEAR(falling.body.GetPose().position.y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating.body.GetPose().position, glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST(PhysicsBodies, MassHasAFloorAndRefusesNonsense) {
  PhysicsWorld world;
  FreeBody b(world);
  b.body.SetMass(0.0f);
  EXPECT_FLOAT_EQ(b.body.Mass(), BodyCore::kMinMass);
  // The impulse matches the mass floor: 1e-4 divided by a mass of 1e-4 gives the speed of 1
  // expected below.
  b.body.AddForce(glm::vec3(0.0f, 0.0f, 1e-4f), ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_NEAR(b.body.Velocity().z, 1.0f, 1e-3f);  // still a moving body, not a static one
  EXPECT_THROW(b.body.SetMass(-1.0f), std::invalid_argument);
  // NaN compares false with everything, so a plain "less than zero" test would let it through.
  EXPECT_THROW(b.body.SetMass(NAN), std::invalid_argument);
}

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, mass 2, push 10
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
  PhysicsWorld world;
  FreeBody b(world);
  b.body.SetMass(2.0f);
  b.body.AddForce(glm::vec3(10.0f, 0.0f, 0.0f), GetParam().mode);
  world.Step(kDt);
  EXPECT_NEAR(b.body.Velocity().x, GetParam().expectedSpeed, 1e-4f);
  world.Step(kDt);  // pushes last one step only
  // A push that stayed queued would add up: Force would read 0.2 here instead of 0.1.
  EXPECT_NEAR(b.body.Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force and Impulse divide by the mass of 2, and Force and Acceleration scale with the step. The
// push of 10 therefore gives 0.1, 0.2, 5 and 10 in the order listed.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * kDt},
                                           ModeCase{ForceMode::Acceleration, 10.0f * kDt},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST(PhysicsBodies, TorqueAndForceAtPositionSpin) {
  PhysicsWorld world;
  FreeBody b(world);
  // VelocityChange leaves inertia out, so the torque of 2 is the angular speed itself.
  b.body.AddTorque(glm::vec3(0.0f, 2.0f, 0.0f), ForceMode::VelocityChange);
  world.Step(kDt);
  EXPECT_NEAR(b.body.AngularVelocity().y, 2.0f, 1e-4f);

  FreeBody c(world, glm::vec3(10.0f, 0.0f, 0.0f));
  // A push at the +x face along +z turns the body about -y... and moves it along +z.
  c.body.AddForceAtPosition(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(10.5f, 0.0f, 0.0f),
                            ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_NEAR(c.body.Velocity().z, 1.0f, 1e-4f);
  // The arm (0.5, 0, 0) crossed with the push (0, 0, 1) gives (0, -0.5, 0). A solid unit cube of
  // mass 1 would turn at about -3, so the loose bound mainly checks the direction.
  EXPECT_LT(c.body.AngularVelocity().y, -0.1f);
}

TEST(PhysicsBodies, AngularSpeedIsCappedAndDragSlows) {
  PhysicsWorld world;
  FreeBody b(world);
  b.body.AddTorque(glm::vec3(100.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
  world.Step(kDt);
  // The requested 100 is cut to the limit of 7.
  EXPECT_NEAR(glm::length(b.body.AngularVelocity()), 7.0f, 1e-3f);

  b.body.SetDrag(5.0f);
  b.body.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
  world.Step(kDt);
  // One step of drag scales the speed by 1 - 5 * 0.02 = 0.9, from 10 to 9.
  EXPECT_NEAR(b.body.Velocity().x, 10.0f * (1.0f - 5.0f * kDt), 1e-3f);
  // The same formula would give a factor of 1 - 1000 * 0.02 = -19 here, so it has to stop at zero
  // or the body would shoot backwards.
  b.body.SetDrag(1000.0f);  // never reverses
  world.Step(kDt);
  EXPECT_NEAR(b.body.Velocity().x, 0.0f, 1e-6f);
}

TEST(PhysicsBodies, ExplosionFallsOffLinearlyWithDistance) {
  PhysicsWorld world;
  FreeBody nearBody(world, glm::vec3(2.0f, 0.0f, 0.0f));
  FreeBody farBody(world, glm::vec3(0.0f, 0.0f, 6.0f));
  FreeBody outside(world, glm::vec3(0.0f, 20.0f, 0.0f));
  for (FreeBody* b : {&nearBody, &farBody, &outside}) {
    b->body.AddExplosionForce(10.0f, glm::vec3(0.0f), 8.0f, 0.0f, ForceMode::VelocityChange);
  }
  world.Step(kDt);
  // Distance runs to the body's centre, not its surface: 2 of 8 leaves 7.5 and 6 of 8 leaves 2.5.
  // Measured to the near face, the first would be 8.125.
  EXPECT_NEAR(nearBody.body.Velocity().x, 10.0f * (1.0f - 2.0f / 8.0f), 1e-3f);
  EXPECT_NEAR(farBody.body.Velocity().z, 10.0f * (1.0f - 6.0f / 8.0f), 1e-3f);
  EXPECT_EQ(outside.body.Velocity(), glm::vec3(0.0f));

  // The upward modifier lowers the centre, tilting the push up.
  FreeBody tilted(world, glm::vec3(10.0f, 0.0f, 0.0f));
  // The modifier of 2 moves the blast centre from (10, 0, -2) to (10, -2, -2). The push then
  // points along (0, 2, 2), which is why y and z must match.
  tilted.body.AddExplosionForce(10.0f, glm::vec3(10.0f, 0.0f, -2.0f), 0.0f, 2.0f,
                                ForceMode::VelocityChange);
  world.Step(kDt);
  const glm::vec3 v = tilted.body.Velocity();
  EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f);  // radius 0: full force
  EXPECT_NEAR(v.y, v.z, 1e-3f);
}

TEST(PhysicsBodies, FreezeConstraintsHoldAxes) {
  PhysicsWorld world;
  FreeBody b(world);
  b.body.SetUseGravity(true);
  b.body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
  // Both the upward part of this push and gravity must be dropped, while the x part carries the
  // body 1 * 10 * 0.02 = 0.2.
  b.body.AddForce(glm::vec3(1.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  b.body.AddTorque(glm::vec3(1.0f), ForceMode::VelocityChange);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_FLOAT_EQ(b.body.GetPose().position.y, 0.0f);
  EXPECT_GT(b.body.GetPose().position.x, 0.1f);
  EXPECT_EQ(b.body.AngularVelocity(), glm::vec3(0.0f));
}

TEST(PhysicsBodies, KinematicBodyIgnoresForcesAndPushesWhatItMovesInto) {
  PhysicsWorld world;
  BodyCore pusher(world, Pose{glm::vec3(0.0f)});
  ColliderCore pusherShape(world, ShapeDesc::Box(glm::vec3(1.0f)));
  pusherShape.AttachTo(&pusher);
  pusher.SetKinematic(true);
  // Applied after the switch to kinematic. If it had any effect, the pusher would not end exactly
  // on its last target.
  pusher.AddForce(glm::vec3(100.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
  FreeBody target(world, glm::vec3(1.2f, 0.0f, 0.0f));
  for (int i = 1; i <= 20; ++i) {
    // Sets the target that the next Step reaches, so it is called anew before every step. Moving
    // 0.05 per step is a speed of 2.5 m/s.
    pusher.MovePose(Pose{glm::vec3(0.05f * i, 0.0f, 0.0f)});
    world.Step(kDt);
  }
  EXPECT_NEAR(pusher.GetPose().position.x, 1.0f, 1e-4f);
  // The pusher's face ends at 1.5, so the target's centre belongs near 2.0. The bound leaves 0.1
  // for overlap.
  EXPECT_GT(target.body.GetPose().position.x, 1.9f);
  EXPECT_EQ(pusher.Velocity().y, 0.0f);
}

TEST(PhysicsBodies, InterpolationBlendsTheLastTwoPoses) {
  PhysicsWorld world;
  FreeBody b(world);
  b.body.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
  world.Step(kDt);
  EXPECT_NEAR(b.body.PreviousPose().position.x, 0.0f, 1e-6f);
  EXPECT_NEAR(b.body.GetPose().position.x, kDt, 1e-5f);
  // Between poses 0 and 0.02, a factor of 0.5 gives 0.01 when interpolating and 0.03 when
  // extrapolating, half a step past the current pose. None returns the current pose unchanged.
  EXPECT_NEAR(b.body.InterpolatedPose(0.5f, RigidbodyInterpolation::Interpolate).position.x,
              kDt * 0.5f, 1e-5f);
  EXPECT_NEAR(b.body.InterpolatedPose(0.5f, RigidbodyInterpolation::Extrapolate).position.x,
              kDt * 1.5f, 1e-5f);
  EXPECT_NEAR(b.body.InterpolatedPose(0.5f, RigidbodyInterpolation::None).position.x, kDt, 1e-5f);
}

TEST(PhysicsBodies, CompoundCentreOfMassAndContactsNameTheChild) {
  PhysicsWorld world;
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f)));
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  BodyCore body(world, Pose{glm::vec3(0.0f, 3.0f, 0.0f)});
  ColliderCore heavy(world, ShapeDesc::Box(glm::vec3(2.0f)));
  ColliderCore foot(world, ShapeDesc::Sphere(0.25f));
  // The box has volume 8 and the sphere about 0.065, so the combined centre lies near y = 8 * 1.5
  // / 8.065 = 1.49.
  heavy.AttachTo(&body, Pose{glm::vec3(0.0f, 1.5f, 0.0f)});
  foot.AttachTo(&body, Pose{glm::vec3(0.0f, 0.0f, 0.0f)});
  // Volume-weighted: the big box dominates.
  EXPECT_GT(body.CenterOfMass().y, 1.3f);
  body.SetCenterOfMass(glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(body.CenterOfMass(), glm::vec3(0.0f, 0.1f, 0.0f));
  // Only the centre of mass moves, to 3.0 + 0.1. The pose is that of the body's origin and must
  // stay at 3.
  EXPECT_NEAR(body.WorldCenterOfMass().y, 3.1f, 1e-5f);
  EXPECT_NEAR(body.GetPose().position.y, 3.0f, 1e-5f);

  const ColliderCore* first = nullptr;
  // The foot reaches 0.25 below the body's origin while the box starts 0.5 above it, so the foot
  // must land first. The loop ends at the first contact or after 4 seconds.
  for (int i = 0; i < 200 && !first; ++i) {
    world.Step(kDt);
    for (const auto& e : world.Events()) {
      // Either side of the pair may be the ground, so the other one is taken.
      if (e.phase == ContactPhase::Enter) first = e.a == &ground ? e.b : e.a;
    }
  }
  EXPECT_EQ(first, &foot);
  EXPECT_EQ(heavy.AttachedBody(), &body);
  EXPECT_NEAR(heavy.WorldPose().position.y - body.GetPose().position.y, 1.5f, 1e-4f);
}

TEST(PhysicsBodies, DetectCollisionsOffFallsThroughEverything) {
  PhysicsWorld world;
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f)));
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  FreeBody b(world, glm::vec3(0.0f, 1.0f, 0.0f));
  b.body.SetUseGravity(true);
  b.body.SetDetectCollisions(false);
  for (int i = 0; i < 50; ++i) world.Step(kDt);
  // The slab's underside is at -1, so the body has gone right through it.
  EXPECT_LT(b.body.GetPose().position.y, -2.0f);
  EXPECT_TRUE(world.Events().empty());
  // The sphere is centred on the body itself, so an empty result shows that queries skip it as
  // well as contacts.
  EXPECT_TRUE(world.OverlapSphereAll(b.body.GetPose().position, 1.0f).empty());
}

TEST(PhysicsBodies, BouncinessAndFrictionCombine) {
  PhysicsWorld world;
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(40.0f, 1.0f, 40.0f)));
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  PhysicMaterial bouncy;
  bouncy.bounciness = 1.0f;
  bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
  BodyCore ball(world, Pose{glm::vec3(0.0f, 3.0f, 0.0f)});
  ColliderCore ballShape(world, ShapeDesc::Sphere(0.5f));
  ballShape.SetMaterial(bouncy);
  ballShape.AttachTo(&ball);
  float rebound = 0.0f;
  // Two seconds are ample, as the fall takes about 0.7. Velocity is negative on the way down, so
  // the maximum records the bounce.
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    rebound = std::max(rebound, ball.Velocity().y);
  }
  EXPECT_GT(rebound, 5.0f);  // dropped from 2.5 m: about 7 m/s back up

  // Ice: no friction at all keeps a slide going; default friction stops it.
  PhysicMaterial ice;
  ice.dynamicFriction = 0.0f;
  // With Minimum, the ice's zero wins over whatever friction the ground has.
  ice.frictionCombine = PhysicMaterialCombine::Minimum;
  FreeBody slider(world, glm::vec3(10.0f, 0.5f, 0.0f));
  FreeBody stopper(world, glm::vec3(-10.0f, 0.5f, 0.0f));
  slider.shape.SetMaterial(ice);
  for (FreeBody* b : {&slider, &stopper}) {
    b->body.SetUseGravity(true);
    b->body.SetVelocity(glm::vec3(0.0f, 0.0f, 3.0f));
  }
  for (int i = 0; i < 50; ++i) world.Step(kDt);
  EXPECT_NEAR(slider.body.Velocity().z, 3.0f, 0.05f);
  // Stopping from 3 m/s within one second takes a friction coefficient of at least 3 / 9.81, about
  // 0.31.
  EXPECT_NEAR(stopper.body.Velocity().z, 0.0f, 0.05f);
}

}  // namespace
}  // namespace engine::physics
