/*
 * Checks two physics rules: bodies pass through destructibles whose size requirement they meet,
 * and a ground check decides when a body counts as standing. For the first, the bake systems turn
 * colliders and bodies into size records, the penetration system gathers these into arrays of
 * fixed capacity, and the physics step shows the result as the distance walked. For the second,
 * physics moves cubes over floors and the system runs after each step. Both fixtures make their
 * entities first, then call Build, then step.
 */
#include "gameplay/physics/penetration.h"

#include <gtest/gtest.h>

#include <optional>

#include "../ecs_scene_fixture.h"
#include "core/config/player_config.h"
#include "core/physics/physics_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/physics/ground_check.h"

namespace {

using namespace tarnwell::core::ecs;
using namespace tarnwell::core::ecs::physics;
using engine::physics::BoxCollider;
using engine::physics::CapsuleCollider;
using engine::physics::Rigidbody;
using engine::scene::GameObject;
using engine::scene::Ref;

// Fifty steps per second for both fixtures; the step counts and distances in the tests follow from
// it.
constexpr float kStep = 0.02f;

class PenetrationTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    engine::physics::Physics::SetGravity({0, -9.81f, 0});
    config_.DestructiblesConfig.Friction = 0.0f;
    config_.DestructiblesConfig.MaxImpulse = 5.0f;
    auto ground = GameObject::Create(scene_, "Ground");
    // Half the box's height below zero, so its top is at y = 0, where the monsters' feet are.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 100});
  }
  void Build() {
    auto system = std::make_unique<PenetrationPhysicsSystem>();
    // Kept as a plain pointer because ownership moves into the systems below; it is valid as long
    // as systems_ holds them.
    penetration_ = system.get();
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<PenetrationCollidersBakeSystem>();
    systems_->Add<PenetrationBodyBakeSystem>();
    // Added after both bake systems, so within a frame the records are written before the arrays
    // are filled from them.
    systems_->Add(std::move(system));
    systems_->Inject(&config_, &scene_.GetTime());
    systems_->Init();
  }
  // A monster at x: a capsule 5 tall and 2 wide of the given size, walking toward +z at 4 m/s as
  // root motion drives it.
  int Monster(float x, float size) {
    const int e = NewObjectEntity({x, 0, 0}, "Monster");
    auto& go = *Get<common::GameObjectComp>(e).GameObject;
    go.SetLayer(9);
    auto capsule = go.AddComponent<CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(5.0f);
    // Half the height, which puts the capsule's lowest point at the entity's own position, on the
    // ground.
    capsule->SetCenter({0, 2.5f, 0});
    auto body = go.AddComponent<Rigidbody>();
    body->SetMass(400);
    // Keeps the capsule upright; toppling would shift its position and blur the distances
    // measured.
    body->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    bodies_.push_back(body);
    Add<PenetrationRigidbodyComp>(e).Rigidbody = body;
    // Held by pointer so that the address stored in the component below stays valid when the
    // vector grows.
    sizes_.push_back(std::make_unique<tarnwell::core::configs::SizeData>());
    sizes_.back()->Size = size;
    Add<vulkrag::SizeDataComp>(e).Data = sizes_.back().get();
    Add<vulkrag::SizeLevelChangedEventComp>(e);
    return e;
  }
  // A solid destructible 6 wide and 2 deep across the path at x, its face 4 ahead; a required
  // size, or none (< 0).
  int Wall(float x, float required) {
    // With a depth of 2 the wall spans z 5 to 7. A capsule of radius 1 touches it when its centre
    // is at z = 4, and at 6 high the wall tops the monster.
    const int e = NewObjectEntity({x, 3, 6}, "Wall");
    auto box = Get<common::GameObjectComp>(e).GameObject->AddComponent<BoxCollider>();
    box->SetSize({6, 6, 2});
    Add<PenetrationColliderComp>(e).Collider = box;
    if (required >= 0.0f) Add<vulkrag::DamageSizeRequirementComp>(e).Size = required;
    return e;
  }
  void Walk(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      // Set again before each step, since contacts change it; the vertical part is kept so that
      // gravity still acts.
      for (auto& body : bodies_) body->SetVelocity({0, body->Velocity().y, 4});
      // The systems run before the physics step, so the step meets arrays that are up to date.
      systems_->Run();
      scene_.Tick(kStep);
    }
  }

  tarnwell::core::configs::GameConfig config_;
  std::vector<std::unique_ptr<tarnwell::core::configs::SizeData>> sizes_;
  std::vector<Ref<Rigidbody>> bodies_;
  PenetrationPhysicsSystem* penetration_ = nullptr;
};

TEST_F(PenetrationTest, TheBodyPassesDestructiblesItsSizeAllowsAndIsStoppedByBiggerOnes) {
  struct Case {
    float bodySize;
    float required;  // < 0: no requirement
    bool passes;
  } cases[] = {{3, 3, true}, {3, 4, false}, {0, -1, true}, {3, 2.5f, true}};
  std::vector<int> monsters;
  float x = 0.0f;
  for (const Case& c : cases) {
    monsters.push_back(Monster(x, c.bodySize));
    Wall(x, c.required);
    // Walls are 6 wide, so at 20 apart no monster can touch a neighbour's wall.
    x += 20.0f;
  }
  Build();
  // Unhindered, 3 s at 4 m/s is 12 m. The capsule has left the wall at z = 8, so 9 can be passed
  // only by going through, while a stopped one stays near 4.
  Walk(3.0f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "body " << c.bodySize << ", wall " << c.required);
    const glm::vec3 at = TransformOf(monsters[i]).Position();
    if (c.passes) {
      EXPECT_GT(at.z, 9.0f) << "walked through";
    } else {
      EXPECT_LT(at.z, 4.1f) << "stopped at the wall's face";
    }
    EXPECT_NEAR(at.y, 0.0f, 0.3f) << "not lifted over it";
  }
}

TEST_F(PenetrationTest, CollidersReachTheArrayEveryTwoSecondsBodiesEachFrame) {
  const int monster = Monster(0, 3);
  const int wall = Wall(0, 3);
  Build();
  Frame(0.25);
  EXPECT_EQ(penetration_->CollidersCount(), 1);
  EXPECT_EQ(penetration_->RigidBodiesCount(), 1);
  EXPECT_FLOAT_EQ(Get<PenetrationColliderModificatorComp>(wall).Size, 3.0f);
  EXPECT_FLOAT_EQ(Get<PenetrationRigidbodyModificatorComp>(monster).Size, 3.0f);
  // The first frame has already filled the array. Seven quarter seconds make 1.75 s, too early for
  // the new wall, and the eighth reaches 2 s and takes it in.
  Wall(20, -1);  // after the refresh: left out until the next, 2 s after it
  for (int i = 0; i < 7; ++i) Frame(0.25);
  EXPECT_EQ(penetration_->CollidersCount(), 1);
  Frame(0.25);
  EXPECT_EQ(penetration_->CollidersCount(), 2);
  // The flag is static and so shared by all instances; left set, it would carry over into the next
  // test.
  EXPECT_FALSE(PenetrationPhysicsSystem::lockChange);
}

TEST_F(PenetrationTest, ArraysTakeNoRecordsPastTheirCapacityAndSayItOnce) {
  // The records are written directly, without real colliders, since only their number matters
  // here; the ids are distinct and start at 1.
  for (int i = 0; i < PenetrationPhysicsSystem::kMaxColliders + 5; ++i)
    Add<PenetrationColliderModificatorComp>(ecs_.NewEntity()).InstanceId = i + 1;
  for (int i = 0; i < PenetrationPhysicsSystem::kMaxRigidBodies + 5; ++i) {
    const int e = ecs_.NewEntity();
    Add<PenetrationRigidbodyComp>(e);
    Add<PenetrationRigidbodyModificatorComp>(e).InstanceId = i + 1;
  }
  Build();
  // Several frames, so that a warning repeated on every pass would push the error count above two.
  for (int i = 0; i < 3; ++i) Frame(2.0);
  EXPECT_EQ(penetration_->CollidersCount(), PenetrationPhysicsSystem::kMaxColliders);
  EXPECT_EQ(penetration_->RigidBodiesCount(), PenetrationPhysicsSystem::kMaxRigidBodies);
  EXPECT_EQ(errors_.size(), 2u);  // one warning for each array
}

// Ground check: 1 m cubes on floors on layer 8, falling freely or driven at a vertical speed, the
// test sphere's radius 0.6 round their position.
class GroundCheckTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    engine::physics::Physics::SetGravity({0, -9.81f, 0});
  }
  int Body(float x, std::int32_t groundMask, std::optional<float> driven) {
    auto floor = GameObject::Create(scene_, "Floor");
    floor->SetLayer(8);
    floor->GetTransform().SetPosition({x, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    // A driven body hangs clear of its floor.
    const int e = NewObjectEntity({x, driven ? 5.0f : 0.5f, 0}, "Body");
    auto& go = *Get<common::GameObjectComp>(e).GameObject;
    go.SetLayer(9);
    go.AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto body = go.AddComponent<Rigidbody>();
    // Driven bodies get no gravity, or it would alter the set speed during the step.
    body->SetUseGravity(!driven);
    if (driven) driven_.push_back({body, *driven});
    Add<RigidbodyComp>(e).Rigidbody = body;
    auto& check = Add<GroundCheckComp>(e);
    // The cube's centre is 0.5 above its underside, so the sphere reaches 0.1 below it.
    check.RayLength = 0.6f;
    check.GroundMask = groundMask;
    return e;
  }
  void Build() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<GroundCheckSystem>();
    systems_->Inject(&scene_.GetTime());
    systems_->Init();
  }
  void Step() {
    // Physics goes first here, so the ground check sees the velocity and position of this same
    // step.
    for (auto& [body, vy] : driven_) body->SetVelocity({0, vy, 0});
    scene_.Tick(kStep);
    systems_->Run();
  }
  bool Grounded(int e) { return Get<GroundCheckComp>(e).IsGrounded; }
  std::vector<std::pair<Ref<Rigidbody>, float>> driven_;
};

TEST_F(GroundCheckTest, GroundAtOnceSettledOnOtherThingsAfterTheFallStopsRisingNever) {
  // The floors are on layer 8, so a mask of 1 << 3 finds no ground and leaves the settling rule
  // alone to decide. At -0.01 m/s a body counts as settled once its fall-stop timer has run out,
  // while one rising at 1 m/s does not.
  struct Case {
    const char* what;
    std::int32_t mask;
    std::optional<float> vy;
    bool afterOneStep, afterHalfASecond;
  } cases[] = {{"on ground", 1 << 8, std::nullopt, true, true},
               {"settled on no ground", 1 << 3, -0.01f, false, true},
               {"rising", 1 << 3, 1.0f, false, false}};
  std::vector<int> bodies;
  float x = 0.0f;
  for (const Case& c : cases) {
    bodies.push_back(Body(x, c.mask, c.vy));
    // Worth five steps of 0.02 s: one step cannot use it up, the 25 that follow can.
    Get<GroundCheckComp>(bodies.back()).FallStopTimer = 0.1f;  // as after a fall
    x += 10.0f;
  }
  Build();
  Step();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Grounded(bodies[i]), cases[i].afterOneStep) << cases[i].what;
  for (int i = 0; i < 25; ++i) Step();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Grounded(bodies[i]), cases[i].afterHalfASecond) << cases[i].what;
}

TEST_F(GroundCheckTest, ARagdollKeepsItsLastAnswer) {
  const int e = Body(0, 1 << 8, std::nullopt);
  Build();
  Step();
  EXPECT_TRUE(Grounded(e));
  Add<rag_doll::ActiveRagDollComp>(e);
  // Twenty metres up, far beyond the sphere's reach, so a fresh check would say no; the answer
  // stays yes because the entity is skipped.
  TransformOf(e).SetPosition({0, 20, 0});
  Step();
  EXPECT_TRUE(Grounded(e));
}

}  // namespace
