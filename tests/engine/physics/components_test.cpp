/*
 * Builds small scenes from physics components, ticks the world in 0.02 s frames, and reads back
 * transforms, queries, callbacks and log messages. Recorder components sit on the objects under
 * test and keep their reports in order, which is the evidence for contacts, triggers and joint
 * breaks. Scene edits reach the simulation with a step or through SyncTransforms, so the tests do
 * one of these between an edit and a query. Expected numbers follow from default shapes: a box 1 m
 * wide or a sphere of radius 0.5 rests on ground at y 0 with its centre at 0.5.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

using scene::GameObject;
using scene::Ref;

// One record for all kinds of report. Only the fields that belong to the kind are filled:
// collision for the collision calls, other for triggers, breakForce for a joint break; the rest
// stay empty or zero.
struct Heard {
  std::string what;
  Collision collision;
  Ref<Collider> other;
  float breakForce = 0.0f;
};

// Writes down every report its object hears.
class Recorder : public scene::Behaviour, public ContactReceiver {
 public:
  std::vector<Heard> heard;
  bool throwOnEnter = false;

  void OnCollisionEnter(const Collision& c) override {
    heard.push_back({"CollisionEnter", c, {}, 0});
    // Thrown after the entry is stored, so heard shows the call even when the receiver fails.
    if (throwOnEnter) throw std::runtime_error("receiver failed");
  }
  void OnCollisionStay(const Collision& c) override {
    heard.push_back({"CollisionStay", c, {}, 0});
  }
  void OnCollisionExit(const Collision& c) override {
    heard.push_back({"CollisionExit", c, {}, 0});
  }
  void OnTriggerEnter(Collider& o) override {
    heard.push_back({"TriggerEnter", {}, Ref<Collider>(&o), 0});
  }
  void OnTriggerStay(Collider& o) override {
    heard.push_back({"TriggerStay", {}, Ref<Collider>(&o), 0});
  }
  void OnTriggerExit(Collider& o) override {
    heard.push_back({"TriggerExit", {}, Ref<Collider>(&o), 0});
  }
  void OnJointBreak(float f) override { heard.push_back({"JointBreak", {}, {}, f}); }

  // The kinds heard, with runs of the same kind folded into one: Enter, Stay, Stay, Exit gives
  // Enter, Stay, Exit. Tests can then check the order without knowing how many frames a contact
  // lasted. A kind that comes back later is listed again.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& h : heard) {
      if (out.empty() || out.back() != h.what) out.push_back(h.what);
    }
    return out;
  }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  // Made up front, as the game's start-up does: it names the project's layers.
  PhysicsComponents() { PhysicsSystem::For(world_); }

  // A box 1 m thick centred at y -0.5, so its top lies at y 0. It has no Rigidbody and therefore
  // stays put.
  Ref<GameObject> Ground() {
    auto ground = GameObject::Create(world_, "Ground");
    ground->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground->GetTransform().SetLocalScale(glm::vec3(20.0f, 1.0f, 20.0f));
    ground->AddComponent<BoxCollider>();
    return ground;
  }
  Ref<GameObject> Box(const glm::vec3& at, const char* name = "Box") {
    auto box = GameObject::Create(world_, name);
    box->GetTransform().SetPosition(at);
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    return box;
  }
  // One fixed step per frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Tick(0.02);
  }

  scene::World world_;
};

TEST_F(PhysicsComponents, FallingBoxHearsEnterStayExitAndTheGroundHearsTheMirror) {
  auto ground = Ground();
  auto box = Box(glm::vec3(0.0f, 2.0f, 0.0f));
  auto boxEars = box->AddComponent<Recorder>();
  auto groundEars = ground->AddComponent<Recorder>();

  // The box falls 1.5 m before it touches, which takes about 0.55 s or 28 steps. The loop ends at
  // the fourth report, and 100 frames is only the limit for a contact that never comes.
  for (int i = 0; i < 100 && boxEars->heard.size() < 4; ++i) Step();
  ASSERT_GE(boxEars->heard.size(), 4u);
  EXPECT_EQ(boxEars->Names(), (std::vector<std::string>{"CollisionEnter", "CollisionStay"}));
  const Collision& enter = boxEars->heard[0].collision;
  EXPECT_EQ(enter.collider.Get(), ground->GetComponent<BoxCollider>().Get());
  EXPECT_EQ(enter.gameObject.Get(), ground.Get());
  // The ground has no Rigidbody, so the reference is empty; the mirrored report below does name
  // the box's body.
  EXPECT_FALSE(enter.rigidbody);
  ASSERT_GT(enter.ContactCount(), 0);
  EXPECT_NEAR(enter.GetContact(0).point.y, 0.0f, 0.05f);
  // The normal points from the other object towards the one that hears, so it is up for the box
  // and down for the ground. The impulse changes sign in the same way.
  EXPECT_NEAR(enter.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(enter.GetContact(0).thisCollider.Get(), box->GetComponent<BoxCollider>().Get());
  EXPECT_GT(enter.impulse.y, 0.0f);
  // After a fall of 1.5 m the box lands at about 5.4 m/s. Seen from the box the ground comes up,
  // hence the positive sign.
  EXPECT_GT(enter.relativeVelocity.y, 3.0f);

  ASSERT_FALSE(groundEars->heard.empty());
  const Collision& mirror = groundEars->heard[0].collision;
  EXPECT_EQ(groundEars->heard[0].what, "CollisionEnter");
  EXPECT_EQ(mirror.rigidbody.Get(), box->GetComponent<Rigidbody>().Get());
  EXPECT_LT(mirror.GetContact(0).normal.y, -0.99f);
  EXPECT_LT(mirror.impulse.y, 0.0f);

  // The transform follows the body; moving the transform moves the body.
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
  box->GetTransform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
  // Emptied so that the single report expected below can only come from the step after the jump.
  boxEars->heard.clear();
  Step();
  ASSERT_EQ(boxEars->heard.size(), 1u);
  EXPECT_EQ(boxEars->heard[0].what, "CollisionExit");
  EXPECT_TRUE(boxEars->heard[0].collision.contacts.empty());
  EXPECT_LT(box->GetTransform().Position().y, 5.0f);  // and falls from there
  // One step of gravity takes only about 4 mm off the new height. A result near 0.5 would mean
  // that the body had overwritten the move.
  EXPECT_GT(box->GetTransform().Position().y, 4.9f);
}

TEST_F(PhysicsComponents, TriggerZoneHearsEnterStayExitOfAFallingBall) {
  auto zone = GameObject::Create(world_, "Zone");
  zone->GetTransform().SetLocalScale(glm::vec3(4.0f, 1.0f, 4.0f));
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  auto ears = zone->AddComponent<Recorder>();
  auto ball = GameObject::Create(world_, "Ball");
  ball->GetTransform().SetPosition(glm::vec3(0.0f, 1.5f, 0.0f));
  auto ballShape = ball->AddComponent<SphereCollider>();
  ballShape->SetRadius(0.25f);
  auto body = ball->AddComponent<Rigidbody>();
  auto ballEars = ball->AddComponent<Recorder>();
  // Without gravity the ball moves exactly 0.1 m a frame. It starts to overlap the zone, which
  // spans y -0.5 to 0.5, when its centre is at 0.75, leaves it at -0.75, and is near -2.5 after 40
  // frames.
  body->SetUseGravity(false);
  body->SetVelocity(glm::vec3(0.0f, -5.0f, 0.0f));
  Step(40);
  EXPECT_EQ(ears->Names(),
            (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
  for (const auto& h : ears->heard) EXPECT_EQ(h.other.Get(), ballShape.Get());
  // Both sides of a trigger pair get the same sequence, each naming the other's collider.
  EXPECT_EQ(ballEars->Names(), ears->Names());
  EXPECT_EQ(ballEars->heard[0].other.Get(), zone->GetComponent<BoxCollider>().Get());
  EXPECT_LT(ball->GetTransform().Position().y, -2.0f);
}

TEST_F(PhysicsComponents, ChildCollidersFormOneBodyAndBothObjectsHear) {
  auto ground = Ground();
  auto car = GameObject::Create(world_, "Car");
  car->GetTransform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
  // The only Rigidbody is on the parent. The wheel and hull colliders have none of their own, so
  // they join this one.
  auto body = car->AddComponent<Rigidbody>();
  auto wheel = GameObject::Create(car->GetTransform(), "Wheel");
  wheel->GetTransform().SetLocalPosition(glm::vec3(1.0f, -0.5f, 0.0f));
  auto wheelShape = wheel->AddComponent<SphereCollider>();
  auto hull = GameObject::Create(car->GetTransform(), "Hull");
  hull->GetTransform().SetLocalPosition(glm::vec3(-1.0f, -0.5f, 0.0f));
  hull->AddComponent<SphereCollider>();
  auto wheelEars = wheel->AddComponent<Recorder>();
  auto carEars = car->AddComponent<Recorder>();
  EXPECT_EQ(wheelShape->AttachedRigidbody().Get(), body.Get());

  for (int i = 0; i < 150 && wheelEars->heard.empty(); ++i) Step();
  ASSERT_FALSE(wheelEars->heard.empty());
  EXPECT_EQ(wheelEars->heard[0].what, "CollisionEnter");
  // The body's object hears its children's contacts too.
  ASSERT_FALSE(carEars->heard.empty());
  // Two more seconds for the car to settle after its first touch.
  Step(100);
  // Resting on both spheres: the car's origin sits 1 m up, the wheel moved along.
  EXPECT_NEAR(car->GetTransform().Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(wheel->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->Position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsComponents, AnAnimatedChildColliderMovesWithinItsBody) {
  auto body = GameObject::Create(world_, "Monster");
  body->GetTransform().SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
  // With no gravity the body hovers at y 10, so the last check can show that moving its children
  // doesn't push it.
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  body->AddComponent<BoxCollider>();
  auto arm = GameObject::Create(body->GetTransform(), "Arm");
  arm->GetTransform().SetLocalPosition(glm::vec3(2.0f, 0.0f, 0.0f));
  auto armShape = arm->AddComponent<SphereCollider>();
  auto sensor = GameObject::Create(body->GetTransform(), "Sensor");
  auto sensorShape = sensor->AddComponent<SphereCollider>();
  sensorShape->SetTrigger(true);
  Step();
  // The query ball reaches only the arm, whose sphere spans x 1.5 to 2.5. The body's box ends at x
  // 0.5, and the sensor still sits at the body's centre.
  ASSERT_EQ(Physics::OverlapSphere(glm::vec3(2.0f, 10.0f, 0.0f), 0.1f).size(), 1u);
  arm->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 3.0f));
  sensor->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -3.0f));
  Step();
  EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(2.0f, 10.0f, 0.0f), 0.1f).empty());
  const auto atArm = Physics::OverlapSphere(glm::vec3(0.0f, 10.0f, 3.0f), 0.1f);
  ASSERT_EQ(atArm.size(), 1u);
  EXPECT_EQ(atArm[0].Get(), armShape.Get());
  // A trigger collider is found by an overlap query just as a solid one is.
  const auto atSensor = Physics::OverlapSphere(glm::vec3(0.0f, 10.0f, -3.0f), 0.1f);
  ASSERT_EQ(atSensor.size(), 1u);
  EXPECT_EQ(atSensor[0].Get(), sensorShape.Get());
  EXPECT_NEAR(body->GetTransform().Position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsComponents, OverlapByLayerMaskFollowsTheObjectsLayer) {
  auto npc = GameObject::Create(world_, "Npc");
  npc->SetLayer(scene::LayerMask::NameToLayer("NPC"));
  auto npcShape = npc->AddComponent<CapsuleCollider>();
  auto car = GameObject::Create(world_, "Car");
  car->SetLayer(scene::LayerMask::NameToLayer("Traffic"));
  car->GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));
  auto carShape = car->AddComponent<BoxCollider>();
  auto house = GameObject::Create(world_, "House");
  house->SetLayer(scene::LayerMask::NameToLayer("Destructibles"));
  house->AddComponent<BoxCollider>();

  std::array<Ref<Collider>, 30> found;
  // The house also overlaps the query sphere, but its layer, Destructibles, isn't in this mask, so
  // two hits are expected and not three.
  const std::uint32_t damage = static_cast<std::uint32_t>(
      scene::LayerMask::GetMask({"Traffic", "NPC", "RagDolls", "NPC_Passive", "Boat"}));
  // Fills the caller's array and returns how many entries it wrote. Only the first n are results
  // of this call; later slots may still hold those of an earlier one.
  int n = Physics::OverlapSphereNonAlloc(glm::vec3(0.0f), 2.0f, found, damage);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(found[0].Get(), npcShape.Get());
  EXPECT_EQ(found[1].Get(), carShape.Get());

  // A layer change shows once the simulation has taken it.
  npc->SetLayer(scene::LayerMask::NameToLayer("Dead"));
  // Passes the new layer on without a step, so nothing moves between the two queries.
  Physics::SyncTransforms();
  n = Physics::OverlapSphereNonAlloc(glm::vec3(0.0f), 2.0f, found, damage);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(found[0].Get(), carShape.Get());

  // Inactive objects are out of the world; a moved static collider is found where it went.
  car->SetActive(false);
  house->GetTransform().SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  Step();
  // No mask this time, so the NPC counts again despite its Dead layer. It is the only one left:
  // the car is inactive and the house has moved away.
  EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f).size() == 1);
  EXPECT_EQ(Physics::OverlapSphere(glm::vec3(50.0f, 0.0f, 0.0f), 1.0f).size(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(1, 0, 0), &hit));
  EXPECT_EQ(hit.transform.Get(), &house->GetTransform());
  // The near face of a 1 m box centred at x 50 is at 49.5, which is 9.5 from the ray's start at
  // 40.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsComponents, JointBreaksPastItsForceTellsItsObjectAndGoes) {
  auto weight = Box(glm::vec3(0.0f, 5.0f, 0.0f), "Weight");
  weight->GetComponent<Rigidbody>()->SetMass(10.0f);
  auto joint = weight->AddComponent<FixedJoint>();
  // A weight of 10 kg pulls with about 98 N: above this limit of 50, below the 500 of the other
  // joint. With no connected body, each joint holds its box to a fixed place in the world.
  joint->SetBreakForce(50.0f);
  auto ears = weight->AddComponent<Recorder>();
  auto held = Box(glm::vec3(5.0f, 5.0f, 0.0f), "Held");
  held->GetComponent<Rigidbody>()->SetMass(10.0f);
  auto strong = held->AddComponent<FixedJoint>();
  strong->SetBreakForce(500.0f);

  Step(5);
  ASSERT_EQ(ears->heard.size(), 1u);
  EXPECT_EQ(ears->heard[0].what, "JointBreak");
  // The callback passes on the joint's limit, not the roughly 98 N that broke it.
  EXPECT_FLOAT_EQ(ears->heard[0].breakForce, 50.0f);
  EXPECT_FALSE(joint);  // destroyed at the end of that frame
  EXPECT_TRUE(strong);
  EXPECT_TRUE(strong->IsHolding());
  Step(20);
  // Falling more than 1 m takes about 0.45 s of the 0.5 s simulated so far, so the joint must have
  // let go in one of the first steps.
  EXPECT_LT(weight->GetTransform().Position().y, 4.0f);
  EXPECT_NEAR(held->GetTransform().Position().y, 5.0f, 0.01f);
}

TEST_F(PhysicsComponents, JointWithoutABodyIsReported) {
  std::vector<std::string> errors;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  auto lone = GameObject::Create(world_, "Lone");
  lone->AddComponent<FixedJoint>();
  // Three steps but one message: the fault is reported once, not on every step.
  Step(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FixedJoint on 'Lone' needs a Rigidbody"), std::string::npos);
}

// A child bone hanging from a kinematic parent bone, as ragdolls nest them; it holds while both
// are kinematic and once the child turns dynamic, and its box never touches the parent's.
TEST_F(PhysicsComponents, CharacterJointHoldsANestedBoneKinematicAndDynamic) {
  auto upper = Box(glm::vec3(0.0f, 3.0f, 0.0f), "Upper");
  upper->GetComponent<Rigidbody>()->SetKinematic(true);
  auto lower = GameObject::Create(upper->GetTransform(), "Lower");
  // Puts the lower box at y 1.6 to 2.6 while the upper one ends at 2.5. They overlap by 0.1 m from
  // the start, so the empty report list further down means the joint keeps the pair from
  // colliding.
  lower->GetTransform().SetLocalPosition(glm::vec3(0.0f, -0.9f, 0.0f));
  lower->AddComponent<BoxCollider>();
  auto body = lower->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  auto joint = lower->AddComponent<CharacterJoint>();
  joint->SetConnectedBody(upper->GetComponent<Rigidbody>());
  // The anchor is 0.45 above the lower centre, at y 2.55, which is also 0.45 below the upper
  // centre at 3. The limits allow a twist from -20 to 90 degrees about x and a swing of 30 degrees
  // either way.
  joint->Set({0, 0.45f, 0}, {1, 0, 0}, {0, 0, 1}, {-20, 90, 30, 30});
  auto ears = lower->AddComponent<Recorder>();
  Step(3);
  ASSERT_TRUE(joint->IsHolding());
  body->SetKinematic(false);
  body->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  for (int i = 0; i < 60; ++i) {
    Step();
    const auto* core = joint->Core();
    // Stops here when the joint has no core, since the next line reads through the pointer.
    ASSERT_TRUE(core);
    EXPECT_LT(glm::length(core->WorldAnchor() - core->ConnectedWorldAnchor()), 0.02f) << i;
  }
  // In the 1.2 s simulated, a bone that had come loose would have dropped about 7 m.
  EXPECT_GT(lower->GetTransform().Position().y, 1.5f);  // swung, still hanging
  EXPECT_TRUE(ears->heard.empty());
  // Without its connected body it holds nothing, and says so once.
  std::vector<std::string> errors;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  joint->SetConnectedBody({});
  Step(3);
  EXPECT_FALSE(joint->IsHolding());
  ASSERT_EQ(errors.size(), 1u);
  // The message gives the path from the root object, so a bone deep in a ragdoll can be found.
  EXPECT_NE(errors[0].find("CharacterJoint on 'Upper/Lower' needs a connected body"),
            std::string::npos);
}

TEST_F(PhysicsComponents, RagdollBonesPassThroughFigureCapsules) {
  for (const char* figure : {"NPC", "NPC_Passive", "Player", "Dead"}) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(scene::LayerMask::NameToLayer("RagDolls"),
                                                 scene::LayerMask::NameToLayer(figure)))
        << figure;
  }
  // The counterpart: ragdolls must still collide with the Default layer, so a matrix that ignores
  // everything would fail here.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(scene::LayerMask::NameToLayer("RagDolls"),
                                                scene::LayerMask::NameToLayer("Default")));
}

TEST_F(PhysicsComponents, ContactModificationNamesComponentsAndCanLetABodyPass) {
  auto ground = Ground();
  auto groundShape = ground->GetComponent<BoxCollider>();
  // Contacts of this collider are offered for modification only because it asks for it here.
  groundShape->SetHasModifiableContacts(true);
  // Starts 1 cm deep in the ground, so there is a contact from the first step.
  auto box = Box(glm::vec3(0.0f, 0.49f, 0.0f));
  auto body = box->GetComponent<Rigidbody>();
  auto boxShape = box->GetComponent<BoxCollider>();
  int matched = 0;
  auto sub = Physics::SubscribeContactModify([&](std::span<ModifiableContactPair> pairs) {
    for (auto& p : pairs) {
      // The callback gets instance ids rather than components, so the pair is picked out by
      // comparing them.
      if (p.bodyInstanceId != body->GetInstanceID() ||
          p.otherColliderInstanceId != groundShape->GetInstanceID()) {
        continue;
      }
      EXPECT_EQ(p.colliderInstanceId, boxShape->GetInstanceID());
      ++matched;
      // A contact that may apply no impulse can't hold the box up, yet it remains a contact and is
      // still reported.
      for (int i = 0; i < p.ContactCount(); ++i) p.SetMaxImpulse(i, 0.0f);
    }
  });
  auto ears = box->AddComponent<Recorder>();
  Step(30);
  EXPECT_GT(matched, 0);
  EXPECT_LT(box->GetTransform().Position().y, 0.0f);  // sank through
  ASSERT_FALSE(ears->heard.empty());
  EXPECT_EQ(ears->heard[0].what, "CollisionEnter");  // while the contact events still came

  // Ends the subscription. By now the box has sunk about 1.8 m and its top is still inside the 1 m
  // thick ground, so a callback that stayed active would have raised matched in the next step.
  sub.Reset();
  const int before = matched;
  Step(2);
  EXPECT_EQ(matched, before);
}

TEST_F(PhysicsComponents, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
  std::vector<std::string> logged;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    // Joins message and stack trace, so the checks below find the exception text and the
    // callback's name whichever of the two holds them.
    if (m.type == scene::LogType::Exception) logged.push_back(m.message + " | " + m.stackTrace);
  });
  auto ground = Ground();
  auto box = Box(glm::vec3(0.0f, 0.49f, 0.0f));
  auto first = box->AddComponent<Recorder>();
  first->throwOnEnter = true;
  auto second = box->AddComponent<Recorder>();
  auto groundEars = ground->AddComponent<Recorder>();
  Step();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("receiver failed"), std::string::npos);
  EXPECT_NE(logged[0].find("OnCollisionEnter"), std::string::npos);
  // The failure must cost only the receiver that threw: the second one on the same box and the one
  // on the ground each still get their report.
  EXPECT_EQ(second->heard.size(), 1u);
  EXPECT_EQ(groundEars->heard.size(), 1u);
}

TEST_F(PhysicsComponents, DestroyingAnObjectInAReceiverIsSafe) {
  auto ground = Ground();
  auto a = Box(glm::vec3(0.0f, 0.49f, 0.0f), "A");
  auto b = Box(glm::vec3(3.0f, 0.49f, 0.0f), "B");
  // Destroys its victim at once, in the middle of the delivery of contact reports. Both boxes
  // touch the ground, so the callback can run more than once; the Ref turns false after the first
  // time and the test on it skips the rest.
  class Destroyer : public scene::Behaviour, public ContactReceiver {
   public:
    Ref<GameObject> victim;
    void OnCollisionEnter(const Collision&) override {
      if (victim) scene::Object::DestroyImmediate(Ref<scene::Object>(victim.Get()));
    }
  };
  auto d = ground->AddComponent<Destroyer>();
  d->victim = b;
  // Gives the victim a receiver of its own, so a report may still be due to it when it is
  // destroyed.
  auto bEars = b->AddComponent<Recorder>();
  Step(3);
  EXPECT_FALSE(b);
  EXPECT_TRUE(a);
}

TEST_F(PhysicsComponents, KinematicBodyFollowsMovePositionAndInterpolationBlends) {
  auto mover = Box(glm::vec3(0.0f, 10.0f, 0.0f), "Mover");
  auto body = mover->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  body->MovePosition(glm::vec3(1.0f, 10.0f, 0.0f));
  Step();
  EXPECT_NEAR(mover->GetTransform().Position().x, 1.0f, 1e-5f);
  // Both moves in one step: neither undoes the other.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  body->MovePosition(glm::vec3(2.0f, 10.0f, 0.0f));
  body->MoveRotation(quarter);
  Step();
  EXPECT_NEAR(mover->GetTransform().Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(mover->GetTransform().Rotation(), quarter), 1.0f, 1e-5f);
  // The same pair of moves in the opposite order, rotation first, so that neither order is
  // favoured.
  body->MoveRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  body->MovePosition(glm::vec3(3.0f, 10.0f, 0.0f));
  Step();
  EXPECT_NEAR(mover->GetTransform().Position().x, 3.0f, 1e-5f);
  // Uses the absolute value because a quaternion and its negative are the same rotation, so w may
  // come back as -1.
  EXPECT_NEAR(std::abs(mover->GetTransform().Rotation().w), 1.0f, 1e-5f);

  auto floater = Box(glm::vec3(0.0f, 20.0f, 0.0f), "Floater");
  auto fb = floater->GetComponent<Rigidbody>();
  fb->SetUseGravity(false);
  fb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  fb->SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
  world_.Tick(0.02);  // one step: body at x = 0.02
  world_.Tick(0.01);  // no step, half way to the next one
  EXPECT_NEAR(fb->Position().x, 0.02f, 1e-4f);
  // The drawn transform blends between the last two steps, 0 and 0.02, and is half way at 0.01.
  // The body's own position stays at 0.02, as checked above.
  EXPECT_NEAR(floater->GetTransform().Position().x, 0.01f, 2e-3f);
  // The two half frames add up to one fixed step, which takes the body on to 0.04.
  world_.Tick(0.01);
  EXPECT_NEAR(fb->Position().x, 0.04f, 1e-4f);
}

TEST_F(PhysicsComponents, ScaledObjectsScaleTheirShapesAndMeshCollidersTakeBakes) {
  auto big = GameObject::Create(world_, "Big");
  big->GetTransform().SetLocalScale(glm::vec3(4.0f));
  auto sphere = big->AddComponent<SphereCollider>();
  // The default radius of 0.5 times the scale of 4.
  EXPECT_NEAR(sphere->GetBounds().extents.x, 2.0f, 1e-4f);

  auto floor = GameObject::Create(world_, "Floor");
  auto mesh = floor->AddComponent<MeshCollider>();
  const std::vector<glm::vec3> quad{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound to face up: for the first, edges (20, 0, 20) and (20, 0, 0) have the
  // cross product (0, 400, 0).
  const std::vector<int> tris{0, 2, 1, 0, 3, 2};
  mesh->SetSharedMesh(BakedMesh::Bake(quad, tris, false));
  floor->GetTransform().SetPosition(glm::vec3(0.0f, -20.0f, 0.0f));
  auto box = Box(glm::vec3(0.0f, -19.0f, 0.0f));
  Step(100);
  EXPECT_NEAR(box->GetTransform().Position().y, -19.5f, 0.05f);
  mesh->SetSharedMesh(nullptr);
  Step(20);
  // Taking the mesh away removes the floor's shape. The box has been at rest for a while, so it
  // must also be woken to fall; 0.4 s is enough for about 0.8 m.
  EXPECT_LT(box->GetTransform().Position().y, -20.0f);
}

}  // namespace
}  // namespace engine::physics
