/*
 * Runs small scenes through PhysicsWorld and checks the contact and trigger reports that a step
 * leaves behind. A scene declares its world first and hands it by reference to bodies and
 * colliders, so these are destroyed before the world. The tests place shapes, call Step and read
 * the events before the next Step, since the list covers the latest step alone. EventsOf turns
 * reports to one collider's side, so most checks need not care which collider the world listed
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;

// Static floor: the collider has no body, which is why its side of a report carries a null body.
// The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0.
struct Ground {
  explicit Ground(PhysicsWorld& world)
      : collider(world, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f))) {
    collider.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  }
  ColliderCore collider;
};

// The body is declared before the collider, so it outlives the collider that was given its
// address. With the default 1 m size the box rests on the ground at a centre height of 0.5.
struct Box {
  Box(PhysicsWorld& world, const glm::vec3& at, const glm::vec3& size = glm::vec3(1.0f))
      : body(world, Pose{at}), collider(world, ShapeDesc::Box(size)) {
    collider.AttachTo(&body);
  }
  BodyCore body;
  ColliderCore collider;
};

// Collects the latest step's reports that involve c, each turned so that c is side a. The results
// are copies, so a test can keep one across later steps.
std::vector<ContactEvent> EventsOf(const PhysicsWorld& world, const ColliderCore& c) {
  std::vector<ContactEvent> out;
  for (const auto& e : world.Events()) {
    if (e.a == &c || e.b == &c) out.push_back(e.ForSide(&c));
  }
  return out;
}

TEST(PhysicsWorldContacts, FallingBoxEntersStaysThenExitsWhenLifted) {
  PhysicsWorld world;
  Ground ground(world);
  Box box(world, glm::vec3(0.0f, 2.0f, 0.0f));

  std::vector<ContactPhase> phases;
  ContactEvent enter;
  int step = 0;
  // The underside starts 1.5 m up, so the box lands after about 0.55 s (some 28 steps) at about
  // 5.4 m/s, well over the 3 m/s checked below. Five reports end the loop; the limit of 200 steps
  // keeps a missing contact from hanging the test.
  for (; step < 200 && phases.size() < 5; ++step) {
    world.Step(kDt);
    for (const auto& e : EventsOf(world, box.collider)) {
      if (phases.empty()) enter = e;
      phases.push_back(e.phase);
    }
  }
  ASSERT_GE(phases.size(), 5u);
  EXPECT_EQ(phases[0], ContactPhase::Enter);
  for (std::size_t i = 1; i < phases.size(); ++i) EXPECT_EQ(phases[i], ContactPhase::Stay);

  // The enter report, seen from the box: points on the ground's top, normal up, pushed up.
  EXPECT_FALSE(enter.trigger);
  EXPECT_EQ(enter.a, &box.collider);
  EXPECT_EQ(enter.b, &ground.collider);
  EXPECT_EQ(enter.bodyA, &box.body);
  EXPECT_EQ(enter.bodyB, nullptr);
  ASSERT_FALSE(enter.contacts.empty());
  for (const auto& cp : enter.contacts) {
    EXPECT_NEAR(cp.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(cp.thisCollider, &box.collider);
    EXPECT_EQ(cp.otherCollider, &ground.collider);
  }
  EXPECT_GT(enter.impulse.y, 0.0f);
  // The ground approached the falling box from below: other minus this points up.
  EXPECT_GT(enter.relativeVelocity.y, 3.0f);

  // Seen from the ground the same report is mirrored.
  const auto fromGround = EventsOf(world, ground.collider);
  // The world's list now holds the last step run, so this is the newest stay, while enter is a
  // copy kept from the landing.
  ASSERT_EQ(fromGround.size(), 1u);
  EXPECT_EQ(fromGround[0].a, &ground.collider);
  EXPECT_LT(fromGround[0].contacts[0].normal.y, -0.99f);

  // Lifted away: one exit, then silence.
  box.body.SetPose(Pose{glm::vec3(0.0f, 5.0f, 0.0f)});
  world.Step(kDt);
  auto lifted = EventsOf(world, box.collider);
  // The exit comes with the first step after the jump and carries no contact points, so a reader
  // must not index contacts before looking at the phase.
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].phase, ContactPhase::Exit);
  EXPECT_TRUE(lifted[0].contacts.empty());
  world.Step(kDt);
  EXPECT_TRUE(EventsOf(world, box.collider).empty());
}

TEST(PhysicsWorldContacts, RestingBoxImpulseCarriesItsWeight) {
  PhysicsWorld world;
  Ground ground(world);
  Box box(world, glm::vec3(0.0f, 0.5f, 0.0f));
  box.body.SetMass(4.0f);
  for (int i = 0; i < 50; ++i) world.Step(kDt);
  const auto events = EventsOf(world, box.collider);
  // A sleeping pair sends no stay report, so an empty list here does not mean that contact was
  // lost.
  if (events.empty()) GTEST_SKIP() << "box fell asleep before the check";
  ASSERT_EQ(events[0].phase, ContactPhase::Stay);
  // Per step the ground gives back what gravity takes: m g dt.
  EXPECT_NEAR(events[0].impulse.y, 4.0f * 9.81f * kDt, 0.2f);
  EXPECT_NEAR(box.body.GetPose().position.y, 0.5f, 0.02f);
}

TEST(PhysicsWorldContacts, EventsComeInPairOrderOnePerPairAndStep) {
  PhysicsWorld world;
  Ground ground(world);
  std::vector<std::unique_ptr<Box>> boxes;
  for (int i = 0; i < 4; ++i) {
    // The centres are x = -3, -1, 1 and 3, which leaves 1 m between boxes, so each touches only
    // the ground. A height of 0.49 sinks them 0.01 m into it, enough to report on the very first
    // step.
    boxes.push_back(std::make_unique<Box>(world, glm::vec3(i * 2.0f - 3.0f, 0.49f, 0.0f)));
  }
  world.Step(kDt);
  const auto& events = world.Events();
  ASSERT_EQ(events.size(), 4u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].phase, ContactPhase::Enter);
    EXPECT_LT(events[i].a->InstanceId(), events[i].b->InstanceId());
    if (i > 0) {
      const auto key = [](const ContactEvent& e) {
        return std::pair(e.a->InstanceId(), e.b->InstanceId());
      };
      // Strictly less, so this checks the sorting and also rules out a second report for the same
      // pair.
      EXPECT_LT(key(events[i - 1]), key(events[i]));
    }
  }
}

TEST(PhysicsWorldContacts, DisablingAColliderEndsItsPairsSilently) {
  PhysicsWorld world;
  Ground ground(world);
  Box box(world, glm::vec3(0.0f, 0.49f, 0.0f));
  world.Step(kDt);
  ASSERT_EQ(EventsOf(world, box.collider).size(), 1u);
  // Unlike moving away, switching the collider off drops the pair without an exit report. Code
  // that counts enters against exits has to allow for this.
  box.collider.SetEnabled(false);
  world.Step(kDt);
  EXPECT_TRUE(EventsOf(world, box.collider).empty());
  // Enabled again while touching: a fresh enter.
  box.body.SetPose(Pose{glm::vec3(0.0f, 0.49f, 0.0f)});
  // With its collider off the box had nothing to rest on for one step, so it is put back at 0.49
  // before the pair is tested again.
  box.collider.SetEnabled(true);
  world.Step(kDt);
  const auto again = EventsOf(world, box.collider);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].phase, ContactPhase::Enter);
}

TEST(PhysicsWorldContacts, SleepingPairsStayTouchingButGiveNoStayReports) {
  PhysicsWorld world;
  Ground ground(world);
  Box box(world, glm::vec3(0.0f, 0.5f, 0.0f));
  world.Step(kDt);
  // Sleep is forced right after the first contact, so the test does not depend on how long a body
  // takes to settle.
  box.body.Sleep();
  EXPECT_TRUE(box.body.IsSleeping());
  world.Step(kDt);
  EXPECT_TRUE(EventsOf(world, box.collider).empty());
  box.body.WakeUp();
  EXPECT_FALSE(box.body.IsSleeping());
  world.Step(kDt);
  const auto awake = EventsOf(world, box.collider);
  ASSERT_EQ(awake.size(), 1u);
  // Stay rather than enter shows that the pair was remembered through the sleep.
  EXPECT_EQ(awake[0].phase, ContactPhase::Stay);
}

TEST(PhysicsWorldContacts, BodiesFallAsleepOnTheirOwnAndWakeWhenPushed) {
  PhysicsWorld world;
  Ground ground(world);
  Box box(world, glm::vec3(0.0f, 0.5f, 0.0f));
  int steps = 0;
  while (!box.body.IsSleeping() && steps < 500) {
    world.Step(kDt);
    ++steps;
  }
  EXPECT_TRUE(box.body.IsSleeping());
  // VelocityChange ignores mass: the box gets 1 m/s upwards, keeps about 0.8 m/s after a step of
  // gravity and rises about 0.016 m. There is no WakeUp call, so the push itself has to wake it.
  box.body.AddForce(glm::vec3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  world.Step(kDt);
  EXPECT_FALSE(box.body.IsSleeping());
  EXPECT_GT(box.body.GetPose().position.y, 0.5f);
}

TEST(PhysicsWorldTriggers, TriggerReportsEnterStayExitWithoutStoppingTheBody) {
  PhysicsWorld world;
  ColliderCore zone(world, ShapeDesc::Box(glm::vec3(2.0f, 1.0f, 2.0f)));
  zone.SetTrigger(true);
  zone.SetWorldPose(Pose{glm::vec3(0.0f, 0.0f, 0.0f)});
  BodyCore ball(world, Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
  ColliderCore ballShape(world, ShapeDesc::Sphere(0.25f));
  ballShape.AttachTo(&ball);
  ball.SetUseGravity(false);
  // At 5 m/s the ball moves 0.1 m a step. It overlaps the zone while its centre is within 0.5 +
  // 0.25 = 0.75 m of y = 0, and after 40 steps it is near y = -3, so the loop covers the whole
  // passage.
  ball.SetVelocity(glm::vec3(0.0f, -5.0f, 0.0f));

  std::vector<ContactPhase> phases;
  for (int i = 0; i < 40; ++i) {
    world.Step(kDt);
    for (const auto& e : EventsOf(world, zone)) {
      EXPECT_TRUE(e.trigger);
      EXPECT_TRUE(e.contacts.empty());
      EXPECT_EQ(e.b, &ballShape);
      phases.push_back(e.phase);
    }
  }
  ASSERT_GE(phases.size(), 3u);
  EXPECT_EQ(phases.front(), ContactPhase::Enter);
  EXPECT_EQ(phases.back(), ContactPhase::Exit);
  for (std::size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], ContactPhase::Stay);
  // It passed straight through: no response from a trigger.
  EXPECT_LT(ball.GetPose().position.y, -2.0f);
  EXPECT_NEAR(ball.Velocity().y, -5.0f, 1e-3f);
}

TEST(PhysicsWorldTriggers, TriggerOnABodyFollowsItAndStaticPairsNeverMeet) {
  PhysicsWorld world;
  ColliderCore wall(world, ShapeDesc::Box(glm::vec3(1.0f, 4.0f, 4.0f)));
  wall.SetWorldPose(Pose{glm::vec3(5.0f, 0.0f, 0.0f)});
  ColliderCore staticTrigger(world, ShapeDesc::Sphere(3.0f));
  staticTrigger.SetTrigger(true);
  staticTrigger.SetWorldPose(Pose{glm::vec3(5.0f, 0.0f, 0.0f)});

  BodyCore mover(world, Pose{glm::vec3(0.0f)});
  mover.SetKinematic(true);
  ColliderCore sensor(world, ShapeDesc::Sphere(0.5f));
  sensor.SetTrigger(true);
  sensor.AttachTo(&mover);

  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());  // the static trigger and the wall never pair
  // At x = 4 the 0.5 m sensor reaches x = 4.5, where the wall's near face lies, and it is well
  // inside the 3 m static trigger. At the origin it touched neither.
  mover.MovePose(Pose{glm::vec3(4.0f, 0.0f, 0.0f)});
  world.Step(kDt);
  std::vector<const ColliderCore*> touched;
  for (const auto& e : EventsOf(world, sensor)) {
    EXPECT_EQ(e.phase, ContactPhase::Enter);
    touched.push_back(e.b);
  }
  EXPECT_EQ(touched.size(), 2u);  // the wall and the static trigger
}

}  // namespace
}  // namespace engine::physics
