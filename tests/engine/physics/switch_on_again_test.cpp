// Bodies and colliders switched off and on again (as pooled objects are) must come back exactly
// as new copies of them would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

using scene::GameObject;
using scene::Ref;

class Ears : public scene::Behaviour, public ContactReceiver {
 public:
  std::vector<std::string> heard;
  void OnCollisionEnter(const Collision&) override { heard.push_back("Enter"); }
  void OnCollisionStay(const Collision&) override { heard.push_back("Stay"); }
  void OnCollisionExit(const Collision&) override { heard.push_back("Exit"); }
};

// A figure as the game's people are built: a dynamic root with a capsule and a hat that rides on
// it, and a kinematic bone (collider before body, joint to the root).
struct Figure {
  Ref<GameObject> root, hat, bone;
  Ref<Rigidbody> rootBody, boneBody;
  Ref<Collider> capsule, hatBox, boneBox;
  Ref<CharacterJoint> joint;

  Figure(scene::World& world, const glm::vec3& at, float mass = 70.0f) {
    root = GameObject::Create(world, "Figure");
    root->GetTransform().SetPosition(at);
    root->SetLayer(scene::LayerMask::NameToLayer("NPC"));  // the bones pass through it
    rootBody = root->AddComponent<Rigidbody>();
    rootBody->SetMass(mass);
    auto c = root->AddComponent<CapsuleCollider>();
    c->SetHeight(1.75f);
    c->SetCenter({0, 0.875f, 0});
    capsule = c;
    hat = GameObject::Create(root->GetTransform(), "Hat");
    hat->GetTransform().SetLocalPosition({0, 1.9f, 0});
    hat->SetLayer(root->Layer());
    auto box = hat->AddComponent<BoxCollider>();
    box->SetSize({0.2f, 0.2f, 0.2f});
    hatBox = box;
    bone = GameObject::Create(root->GetTransform(), "Bone");
    bone->GetTransform().SetLocalPosition({0, 1.0f, 0.3f});
    bone->SetLayer(scene::LayerMask::NameToLayer("RagDolls"));
    boneBox = bone->AddComponent<BoxCollider>();
    boneBody = bone->AddComponent<Rigidbody>();
    boneBody->SetKinematic(true);
    joint = bone->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(rootBody);
    joint->Set({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-20, 20, 30, 30});
  }
};

class SwitchOnAgain : public ::testing::Test {
 protected:
  SwitchOnAgain() { PhysicsSystem::For(world_); }
  PhysicsWorld& Sim() { return PhysicsSystem::For(world_).World(); }
  Ref<GameObject> Ground(const glm::vec3& at) {
    auto ground = GameObject::Create(world_, "Ground");
    ground->GetTransform().SetPosition(at + glm::vec3(0, -0.5f, 0));
    ground->GetTransform().SetLocalScale({20, 1, 20});
    ground->AddComponent<BoxCollider>();
    return ground;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Tick(0.02);
  }
  static std::vector<ColliderCore*> CoresOf(std::initializer_list<Ref<Collider>> colliders) {
    std::vector<ColliderCore*> out;
    for (const auto& c : colliders) out.push_back(c->Core());
    return out;
  }
  // Everything a switch-on decides, compared between two figures.
  static void ExpectSame(const Figure& a, const Figure& b) {
    for (auto [x, y] : {std::pair{a.rootBody, b.rootBody}, std::pair{a.boneBody, b.boneBody}}) {
      ASSERT_TRUE(x->Core() && y->Core());
      EXPECT_EQ(x->Core()->Mass(), y->Core()->Mass());
      EXPECT_EQ(x->Core()->IsKinematic(), y->Core()->IsKinematic());
      EXPECT_EQ(x->Core()->InertiaTensor(), y->Core()->InertiaTensor());
      EXPECT_EQ(x->Core()->CenterOfMass(), y->Core()->CenterOfMass());
      EXPECT_EQ(x->Core()->Colliders().size(), y->Core()->Colliders().size());
      EXPECT_EQ(x->IsSleeping(), y->IsSleeping());
      EXPECT_NEAR(glm::distance(x->Velocity(), y->Velocity()), 0.0f, 1e-5f);
      EXPECT_NEAR(glm::distance(x->AngularVelocity(), y->AngularVelocity()), 0.0f, 1e-5f);
    }
    for (auto [x, y] : {std::pair{a.capsule, b.capsule}, std::pair{a.hatBox, b.hatBox},
                        std::pair{a.boneBox, b.boneBox}}) {
      ASSERT_TRUE(x->Core() && y->Core());
      EXPECT_EQ(x->Core()->Layer(), y->Core()->Layer());
      EXPECT_EQ(x->AttachedRigidbody()->GetGameObject().Name(),
                y->AttachedRigidbody()->GetGameObject().Name());
    }
    EXPECT_EQ(a.joint->IsHolding(), b.joint->IsHolding());
  }

  scene::World world_;
};

TEST_F(SwitchOnAgain, AFigureComesBackAsANewCopyWouldAndMovesAlike) {
  Ground({0, 0, 0});
  Figure used(world_, {0, 0.2f, 0});
  Step(20);
  used.rootBody->AddForce({3, 4, 0}, ForceMode::VelocityChange);
  used.rootBody->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Step(2);
  const int bodies = Sim().BodyCount();
  const int colliders = Sim().ColliderCount();
  used.root->SetActive(false);
  EXPECT_EQ(Sim().BodyCount(), bodies - 2);
  EXPECT_EQ(Sim().ColliderCount(), colliders - 3);
  EXPECT_EQ(used.rootBody->Core(), nullptr);
  // Changed while switched off: taken on switch-on.
  used.root->GetTransform().SetPosition({0, 0.2f, 0});
  used.root->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  used.bone->GetTransform().SetLocalPosition({0, 1.0f, 0.3f});
  used.bone->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  used.rootBody->SetMass(80.0f);
  used.root->SetActive(true);
  EXPECT_EQ(Sim().BodyCount(), bodies);
  EXPECT_EQ(used.rootBody->Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(used.rootBody->AngularVelocity(), glm::vec3(0.0f));

  // The same figure made new in a world of its own: alike in everything a switch-on decides.
  scene::World other;
  PhysicsSystem::For(other);
  auto ground = GameObject::Create(other, "Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->GetTransform().SetLocalScale({20, 1, 20});
  ground->AddComponent<BoxCollider>();
  Figure fresh(other, {0, 0.2f, 0}, 80.0f);
  ExpectSame(used, fresh);
  // Switched off and on once (a new build enters the simulation in another order), it moves
  // exactly as the used one: nothing of the used one's past carries over.
  fresh.root->SetActive(false);
  fresh.root->SetActive(true);
  for (int i = 0; i < 120; ++i) {
    Step();
    other.Tick(0.02);
    const glm::vec3 u = used.bone->GetTransform().Position();
    const glm::vec3 f = fresh.bone->GetTransform().Position();
    ASSERT_NEAR(glm::distance(u, f), 0.0f, 1e-6f) << i;
  }
  ExpectSame(used, fresh);
  EXPECT_TRUE(used.joint->IsHolding());
}

TEST_F(SwitchOnAgain, ABodySwitchedOnAgainKeepsNoContactsFromBefore) {
  Ground({0, 0, 0});
  auto box = GameObject::Create(world_, "Box");
  box->GetTransform().SetPosition({0, 0.5f, 0});
  box->AddComponent<BoxCollider>();
  auto body = box->AddComponent<Rigidbody>();
  auto ears = box->AddComponent<Ears>();
  Step(10);
  ASSERT_FALSE(ears->heard.empty());
  EXPECT_EQ(ears->heard.front(), "Enter");
  box->SetActive(false);
  box->GetTransform().SetPosition({0, 5.0f, 0});
  box->SetActive(true);
  ears->heard.clear();
  Step(5);
  EXPECT_TRUE(ears->heard.empty());  // in the air: no stay and no exit of the old contact
  for (int i = 0; i < 100 && ears->heard.empty(); ++i) Step();
  ASSERT_FALSE(ears->heard.empty());
  EXPECT_EQ(ears->heard.front(), "Enter");
  EXPECT_FALSE(body->IsSleeping() && body->Velocity() != glm::vec3(0.0f));
}

TEST_F(SwitchOnAgain, CollidersOfAChildBodyFollowWhatHappensToIt) {
  struct Case {
    const char* name;
    bool destroyBody;  // else the child object is switched off and on again
  };
  for (const Case& c : {Case{"body destroyed", true}, Case{"child switched off", false}}) {
    SCOPED_TRACE(c.name);
    Figure f(world_, {0, 3.0f, 0});
    f.boneBody->SetKinematic(false);
    Step();
    const glm::vec3 inertia = f.rootBody->Core()->InertiaTensor();
    ASSERT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox}));
    if (c.destroyBody) {
      scene::Object::DestroyImmediate(Ref<scene::Object>(f.boneBody.Get()));
      // The bone's collider moves up to the root's body, which stays in the world.
      ASSERT_TRUE(f.boneBox->Core());
      EXPECT_EQ(f.boneBox->AttachedRigidbody().Get(), f.rootBody.Get());
      EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox, f.boneBox}));
      EXPECT_FALSE(f.joint->IsHolding());
    } else {
      f.bone->SetActive(false);
      EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox}));
      EXPECT_EQ(f.rootBody->Core()->InertiaTensor(), inertia);
      f.bone->SetActive(true);
      Step();
      EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox}));
      EXPECT_EQ(f.boneBody->Core()->Colliders(), CoresOf({f.boneBox}));
      EXPECT_FALSE(f.boneBody->Core()->IsKinematic());
      EXPECT_TRUE(f.joint->IsHolding());
    }
    scene::Object::DestroyImmediate(Ref<scene::Object>(f.root.Get()));
  }
}

TEST_F(SwitchOnAgain, AColliderSwitchedOffAloneOrChangedWhileOffIsRebuilt) {
  Figure f(world_, {0, 3.0f, 0});
  Step();
  // Off on its own: the root's body goes on without it, and takes it back.
  f.hatBox->SetEnabled(false);
  EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule}));
  f.hatBox->SetEnabled(true);
  EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox}));
  // A shape changed or a collider left off while the figure is away comes back as it is now.
  f.root->SetActive(false);
  static_cast<BoxCollider*>(f.hatBox.Get())->SetSize({1, 1, 1});
  f.boneBox->SetEnabled(false);
  f.hat->SetLayer(scene::LayerMask::NameToLayer("Default"));
  f.root->SetActive(true);
  EXPECT_EQ(f.hatBox->Core()->Layer(), 0);
  EXPECT_EQ(f.boneBox->Core(), nullptr);
  EXPECT_TRUE(f.boneBody->Core()->Colliders().empty());
  EXPECT_EQ(f.rootBody->Core()->Colliders(), CoresOf({f.capsule, f.hatBox}));
  EXPECT_NEAR(f.hatBox->GetBounds().extents.x, 0.5f, 0.01f);
}

TEST_F(SwitchOnAgain, SwitchedOffFiguresCanBeDestroyedOrOutliveTheirWorld) {
  Figure gone(world_, {0, 3.0f, 0});
  gone.root->SetActive(false);
  const int bodies = Sim().BodyCount();
  scene::Object::DestroyImmediate(Ref<scene::Object>(gone.root.Get()));
  EXPECT_EQ(Sim().BodyCount(), bodies);
  auto other = std::make_unique<scene::World>();
  PhysicsSystem::For(*other);
  Figure kept(*other, {0, 3.0f, 0});
  kept.root->SetActive(false);
  other.reset();  // no leak or stale pointer (the sanitizer build checks)
}

}  // namespace
}  // namespace engine::physics
