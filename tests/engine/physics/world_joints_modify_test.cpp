/*
 * Covers two ways to influence the solver: fixed joints that hold or break, and a callback that
 * edits contacts before they are solved. Joint tests step the world and gather JointBreaks after
 * each step. Contact tests share a fixture with a box on a floor, mark the floor as modifiable,
 * install a callback and then judge it by the body's motion and the events. The marking matters,
 * because the callback is not given pairs in which neither collider asks for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;

// A box held in the air at y = 5 by a joint to the world, which is what the null second body
// means. The joint is declared last and so is destroyed before the body it holds.
struct Hanging {
  Hanging(PhysicsWorld& world, float x, float mass, float breakForce)
      : body(world, Pose{glm::vec3(x, 5.0f, 0.0f)}), shape(world, ShapeDesc::Box(glm::vec3(1.0f))) {
    shape.AttachTo(&body);
    body.SetMass(mass);
    joint = std::make_unique<FixedJointCore>(world, body, nullptr);
    joint->SetBreakForce(breakForce);
  }
  BodyCore body;
  ColliderCore shape;
  std::unique_ptr<FixedJointCore> joint;
};

TEST(PhysicsJoints, FixedJointBreaksPastItsForceAndHoldsBelowIt) {
  PhysicsWorld world;
  // 10 kg under gravity asks about 98 N of the joint.
  Hanging weak(world, 0.0f, 10.0f, 50.0f);
  Hanging strong(world, 5.0f, 10.0f, 500.0f);
  std::vector<JointBreakEvent> breaks;
  for (int i = 0; i < 50; ++i) {
    world.Step(kDt);
    // Breaks are gathered after each step, so a joint that reported its break more than once would
    // show up in the count.
    for (const auto& b : world.JointBreaks()) breaks.push_back(b);
  }
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].joint, weak.joint.get());
  EXPECT_FLOAT_EQ(breaks[0].breakForce, 50.0f);
  EXPECT_GT(glm::length(breaks[0].appliedForce), 50.0f);
  EXPECT_TRUE(weak.joint->IsBroken());
  // A free fall over the full second covers about 4.9 m, so even a joint that gives way some steps
  // late leaves the box under y = 2.
  EXPECT_LT(weak.body.GetPose().position.y, 2.0f);  // fell once free

  EXPECT_FALSE(strong.joint->IsBroken());
  EXPECT_NEAR(strong.body.GetPose().position.y, 5.0f, 0.01f);
  EXPECT_NEAR(glm::length(strong.joint->CurrentForce()), 98.1f, 2.0f);
}

TEST(PhysicsJoints, BreakTorqueAndBadSettings) {
  PhysicsWorld world;
  BodyCore arm(world, Pose{glm::vec3(0.0f, 5.0f, 0.0f)});
  // The box is offset by half its length, so the arm runs from the body's origin to x = 4. The
  // centre of mass is then set to its middle, giving gravity a 2 m lever: 1 * 9.81 * 2, about 19.6
  // N m, against a limit of 5.
  ColliderCore armShape(world,
                        ShapeDesc::Box(glm::vec3(4.0f, 0.2f, 0.2f), glm::vec3(2.0f, 0.0f, 0.0f)));
  armShape.AttachTo(&arm);
  arm.SetCenterOfMass(glm::vec3(2.0f, 0.0f, 0.0f));
  FixedJointCore joint(world, arm, nullptr);
  joint.SetBreakTorque(5.0f);  // a 1 kg arm 2 m out needs about 20 N m
  bool broke = false;
  for (int i = 0; i < 20 && !broke; ++i) {
    world.Step(kDt);
    broke = !world.JointBreaks().empty();
  }
  EXPECT_TRUE(broke);
  EXPECT_THROW(joint.SetBreakForce(-1.0f), std::invalid_argument);
  // A body cannot be joined to itself, and a break limit cannot be negative; both are refused by
  // exception.
  EXPECT_THROW(FixedJointCore(world, arm, &arm), std::invalid_argument);
}

TEST(PhysicsJoints, JointBetweenTwoBodiesKeepsThemTogether) {
  PhysicsWorld world;
  BodyCore a(world, Pose{glm::vec3(0.0f, 5.0f, 0.0f)});
  BodyCore b(world, Pose{glm::vec3(2.0f, 5.0f, 0.0f)});
  ColliderCore sa(world, ShapeDesc::Sphere(0.5f));
  ColliderCore sb(world, ShapeDesc::Sphere(0.5f));
  sa.AttachTo(&a);
  sb.AttachTo(&b);
  // Without gravity the push is the only thing that moves the pair, so the midpoint can be
  // predicted: 1.5 m/s for 30 steps of 0.02 s gives 0.9 m.
  b.SetUseGravity(false);
  a.SetUseGravity(false);
  FixedJointCore joint(world, a, &b);
  a.AddForce(glm::vec3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange);
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_NEAR(glm::length(a.GetPose().position - b.GetPose().position), 2.0f, 0.02f);
  // The pair carries the push together: its midpoint moves at half the speed given to one.
  const float midpoint = (a.GetPose().position.z + b.GetPose().position.z) * 0.5f;
  EXPECT_NEAR(midpoint, 1.5f * 30 * kDt, 0.05f);
}

// The box starts 0.01 m deep in the floor, so contacts exist from the first step. The world is the
// first member and is therefore destroyed last, after the colliders and body that refer to it.
class ContactModification : public ::testing::Test {
 protected:
  ContactModification()
      : floor_(world_, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f))),
        body_(world_, Pose{glm::vec3(0.0f, 0.49f, 0.0f)}),
        shape_(world_, ShapeDesc::Box(glm::vec3(1.0f))) {
    floor_.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
    shape_.AttachTo(&body_);
  }

  PhysicsWorld world_;
  ColliderCore floor_;
  BodyCore body_;
  ColliderCore shape_;
};

TEST_F(ContactModification, HookSeesOnlyPairsThatAskAndBodyComesFirst) {
  std::vector<ModifiableContactPair> seen;
  world_.SetContactModifyCallback([&](std::span<ModifiableContactPair> pairs) {
    for (const auto& p : pairs) seen.push_back(p);
  });
  world_.Step(kDt);
  EXPECT_TRUE(seen.empty());

  // Marking one collider of the pair is enough. The pair was already touching, so the change must
  // also reach contacts that exist.
  floor_.SetHasModifiableContacts(true);
  world_.Step(kDt);
  ASSERT_FALSE(seen.empty());
  const auto& pair = seen.front();
  // The floor was created before the body, yet the body is the first side of the pair. The static
  // side has no body and gives 0 as its body id.
  EXPECT_EQ(pair.bodyInstanceId, body_.InstanceId());
  EXPECT_EQ(pair.colliderInstanceId, shape_.InstanceId());
  EXPECT_EQ(pair.otherColliderInstanceId, floor_.InstanceId());
  EXPECT_EQ(pair.otherBodyInstanceId, 0);
  EXPECT_GT(pair.ContactCount(), 0);
}

TEST_F(ContactModification, ZeroImpulseCapLetsTheBodyPassAndEventsStillCome) {
  floor_.SetHasModifiableContacts(true);
  bool first = true;
  world_.SetContactModifyCallback([&](std::span<ModifiableContactPair> pairs) {
    for (auto& p : pairs) {
      for (int i = 0; i < p.ContactCount(); ++i) {
        // The normal is checked in the first call only, since the body later sinks through the
        // floor and the direction need not stay the same.
        if (first) {
          EXPECT_NEAR(p.GetNormal(i).y, 1.0f, 1e-3f);  // from the floor towards the body
        }
        // With a cap of zero the contact exists but cannot push, so the body falls on while the
        // enter report is still made.
        p.SetMaxImpulse(i, 0.0f);
        p.SetBounciness(i, 0.0f);
        p.SetSeparation(i, 0.0f);
      }
    }
    first = false;
  });
  bool entered = false;
  for (int i = 0; i < 30; ++i) {
    world_.Step(kDt);
    for (const auto& e : world_.Events()) entered |= e.phase == ContactPhase::Enter;
  }
  EXPECT_TRUE(entered);
  EXPECT_LT(body_.GetPose().position.y, 0.0f);
}

TEST_F(ContactModification, CappedImpulseSlowsWithoutStopping) {
  floor_.SetHasModifiableContacts(true);
  body_.SetPose(Pose{glm::vec3(0.0f, 0.5f, 0.0f)});
  body_.SetMass(10.0f);
  // Four corners share a cap well under the 10 kg weight per step (about 1.96 N s).
  world_.SetContactModifyCallback([&](std::span<ModifiableContactPair> pairs) {
    for (auto& p : pairs) {
      for (int i = 0; i < p.ContactCount(); ++i) {
        // Fixing the normal upwards keeps the push vertical however far the box has sunk.
        p.SetNormal(i, glm::vec3(0.0f, 1.0f, 0.0f));
        p.SetSeparation(i, 0.0f);
        // Four points at 0.2 give at most 0.8 N s a step against 1.96 of weight. The box still
        // accelerates downwards, at about 5.8 instead of 9.81 m/s², and ends near y = 0.04 after
        // 0.4 s, where a free fall would reach about -0.28.
        p.SetMaxImpulse(i, 0.2f);
      }
    }
  });
  for (int i = 0; i < 20; ++i) world_.Step(kDt);
  const float y = body_.GetPose().position.y;
  EXPECT_LT(y, 0.45f);                                      // sinks
  EXPECT_GT(y, 0.5f - 0.5f * 9.81f * 0.4f * 0.4f + 0.05f);  // slower than a free fall
}

TEST_F(ContactModification, TargetVelocityDrivesTheSurfaceLikeABelt) {
  floor_.SetHasModifiableContacts(true);
  body_.SetPose(Pose{glm::vec3(0.0f, 0.5f, 0.0f)});
  world_.SetContactModifyCallback([&](std::span<ModifiableContactPair> pairs) {
    for (auto& p : pairs) {
      for (int i = 0; i < p.ContactCount(); ++i)
        p.SetTargetVelocity(i, glm::vec3(2.0f, 0.0f, 0.0f));
    }
  });
  // No force is applied by the test, so the contact alone has to bring the box from rest to 2 m/s
  // within one second.
  for (int i = 0; i < 50; ++i) world_.Step(kDt);
  EXPECT_NEAR(body_.Velocity().x, 2.0f, 0.1f);  // the first actor (the body) moves at the target
  EXPECT_NEAR(body_.Velocity().z, 0.0f, 0.05f);
  EXPECT_NEAR(body_.GetPose().position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics
