/*
 * Builds ponds, blocks and boats in a live scene, steps them and reads the outcome back from the
 * rigid bodies. Blocks and boats have gravity switched off, so a change of velocity comes from the
 * water alone. The boat tests build no pond: a FloatBody takes height 0 of the world as its
 * surface. Each test wires its parts before stepping, because start-up checks and their error
 * messages are expected to be done once the first step has run.
 */
#include <gtest/gtest.h>

#include "core/mono_links/mono_entity.h"
#include "core/pooling/poolable_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/physics/float_body.h"
#include "gameplay/physics/water_buoyancy.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::water {
namespace {

using engine::physics::BoxCollider;
using engine::physics::Rigidbody;
using engine::scene::GameObject;
using engine::scene::Ref;

constexpr float kStep = 0.02f;

class WaterTest : public testing::GameWorldTest {
 protected:
  WaterTest() {
    engine::physics::PhysicsSystem::For(scene);
    // The expected lift is worked out with 9.81, so the value is fixed here; it reaches the bodies
    // only through the water.
    engine::physics::Physics::SetGravity({0, -9.81f, 0});
  }
  // A pond 20 x 10 x 20 whose surface is at height 0.
  Ref<WaterBuoyancy> Pond() {
    // The centre at -5 with a half height of 5 puts the top at 0 and the bottom at -10.
    auto go = GameObject::Create(scene, "Pond");
    go->GetTransform().SetPosition({0, -5, 0});
    go->AddComponent<BoxCollider>()->SetSize({20, 10, 20});
    auto water = go->AddComponent<WaterBuoyancy>();
    // A bit mask: bit 0 admits layer 0, where the blocks stay unless a test moves them.
    water->interactionLayer = 1 << 0;
    return water;
  }
  // A body 2 wide, 1 high and 2 long that only the water moves.
  Ref<Rigidbody> Block(const glm::vec3& at, float mass) {
    auto go = GameObject::Create(scene, "Block");
    go->GetTransform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    auto body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    return body;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Frame(kStep);
  }
};

TEST_F(WaterTest, LiftsByDepthAndSubmergedVolumeLessTheMass) {
  auto water = Pond();
  auto light = Block({0, -4.5f, 0}, 1000);  // bottom 5 below the surface
  // It gets the same 9810 N as the light block, but 20000 is taken off; the negative remainder
  // must not become a downward push. At x = 6 it is clear of the other block and still inside the
  // pond.
  auto heavy = Block({6, -4.5f, 0}, 20000);
  Steps(3);  // in, then staying
  auto& collider = *light->GetGameObject().GetComponent<BoxCollider>();
  EXPECT_NEAR(water->CalculateSubmergedVolume(collider), 4.0f, 1e-3f);
  // Depth is a share of the pond's height, not metres: the block's bottom is 5 below the surface
  // of a 10 high volume, so 5 / 10 = 0.5.
  EXPECT_NEAR(water->CalculateDepth(collider), 0.5f, 1e-3f);

  // Only the change over one step counts, so the speed gained in the three earlier steps drops
  // out.
  const float before = light->Velocity().y;
  Steps(1);
  // 0.5 x 4 x 500 x 9.81 = 9810 up, less 1000: 8810 N on 1000 kg for one step.
  EXPECT_NEAR((light->Velocity().y - before) / kStep, 8.81f, 0.05f);
  EXPECT_EQ(heavy->Velocity(), glm::vec3(0.0f));  // never pulled down
}

TEST_F(WaterTest, OnlyBodiesOfTheEntityWorldSplash) {
  auto water = Pond();
  auto splash = GameObject::Create(scene, "Splash");
  splash->SetActive(false);
  water->splashEffectPrefab = splash->AddComponent<core::ecs::mono_links::MonoEntity>();
  Block({0, -1, 0}, 1);
  auto actor = Block({5, -1, 0}, 1);
  actor->GetGameObject().AddComponent<core::ecs::mono_links::MonoEntity>();
  auto ignored = Block({-5, -1, 0}, 1);
  // Layer 3 is bit value 8, and 8 & 1 is 0, so having an entity does not help this block.
  ignored->GetGameObject().SetLayer(3);  // not in the mask
  ignored->GetGameObject().AddComponent<core::ecs::mono_links::MonoEntity>();
  Steps(3);
  // Of the three blocks the first has no entity and the third is outside the mask, which leaves
  // only the actor.
  EXPECT_EQ(water->SplashCount(), 1);
  EXPECT_EQ(ignored->Velocity(), glm::vec3(0.0f));
}

// A splash that hands itself back when it is done is the one the next body gets.
TEST_F(WaterTest, ASplashHandedBackIsTakenAgain) {
  auto water = Pond();
  auto splash = GameObject::Create(scene, "Splash");
  splash->SetActive(false);
  water->splashEffectPrefab = splash->AddComponent<core::ecs::mono_links::MonoEntity>();
  splash->AddComponent<pooling::PoolableBehaviour>();
  // The inactive template carries a PoolableBehaviour too, yet the expected counts are 1 and 0:
  // the search has to skip inactive objects.
  auto splashes = [&] { return scene.FindObjectsOfType<pooling::PoolableBehaviour>(); };
  Block({5, -1, 0}, 1)->GetGameObject().AddComponent<core::ecs::mono_links::MonoEntity>();
  Steps(2);
  ASSERT_EQ(splashes().size(), 1u);
  const Ref<pooling::PoolableBehaviour> first = splashes().front();
  first->PushToPool();
  EXPECT_TRUE(splashes().empty());
  Block({-5, -1, 0}, 1)->GetGameObject().AddComponent<core::ecs::mono_links::MonoEntity>();
  Steps(2);
  // The count is a running total of splashes played, so it reaches 2 although one object served
  // both.
  EXPECT_EQ(water->SplashCount(), 2);
  ASSERT_EQ(splashes().size(), 1u);
  EXPECT_TRUE(splashes().front() == first);
}

TEST_F(WaterTest, AVolumeWithoutABoxOrHeightSaysSoAndPushesNothing) {
  auto bare = GameObject::Create(scene, "Puddle")->AddComponent<WaterBuoyancy>();
  auto flat = Pond();
  // Renamed so that the second message can be told apart by its object's name.
  flat->GetGameObject().SetName("Flat pond");
  flat->GetGameObject().GetComponent<BoxCollider>()->SetSize({20, 0, 20});
  Steps(1);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Puddle' has no box collider"), std::string::npos);
  EXPECT_NE(errors[1].find("'Flat pond'"), std::string::npos);
  EXPECT_FALSE(bare->Working());
  EXPECT_FALSE(flat->Working());
}

class FloatBodyTest : public WaterTest {
 protected:
  // A 1 x 1 x 4 hull with a floater under each corner.
  Ref<FloatBody> Boat(float floaterHeight) {
    auto go = GameObject::Create(scene, "Boat");
    // Kept off until the body and all four floaters are wired, so that the boat is complete when
    // it is activated.
    go->SetActive(false);
    go->AddComponent<BoxCollider>()->SetSize({1, 1, 4});
    auto body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto boat = go->AddComponent<FloatBody>();
    boat->Rb = body;
    // The second component of each corner becomes z below: half the hull's width is 0.5 and half
    // its length is 2.
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -2), {0.5f, -2}, {-0.5f, 2}, {0.5f, 2}}) {
      auto floater = GameObject::Create(scene, "Floater");
      floater->GetTransform().SetParent(&go->GetTransform(), false);
      floater->GetTransform().SetLocalPosition({corner.x, floaterHeight, corner.y});
      boat->Floaters.push_back(&floater->GetTransform());
    }
    go->SetActive(true);
    return boat;
  }
};

TEST_F(FloatBodyTest, FloatersUnderTheSurfaceLiftAtTheirPoints) {
  auto boat = Boat(-0.5f);
  boat->Floaters[0]->SetLocalPosition({-0.5f, -1.5f, -2});  // one corner deeper: the hull tips
  Steps(2);
  EXPECT_EQ(boat->FloatersUnderWater, 4);
  EXPECT_TRUE(boat->Underwater);
  EXPECT_FLOAT_EQ(boat->Rb->Drag(), 3.0f);
  EXPECT_FLOAT_EQ(boat->Rb->AngularDrag(), 1.0f);
  EXPECT_GT(boat->Rb->Velocity().y, 0.0f);
  EXPECT_GT(glm::length(boat->Rb->AngularVelocity()), 0.0f);
}

TEST_F(FloatBodyTest, AFloaterAtTheSurfaceIsNotUnderWater) {
  // The floaters sit exactly at height 0, which must count as dry, so the comparison with the
  // surface is strict.
  auto boat = Boat(0.0f);
  Steps(2);
  EXPECT_EQ(boat->FloatersUnderWater, 0);
  EXPECT_FALSE(boat->Underwater);
  EXPECT_EQ(boat->Rb->Velocity(), glm::vec3(0.0f));
}

TEST_F(FloatBodyTest, LeavingTheWaterSwitchesToAirDragInThatStep) {
  auto boat = Boat(-0.5f);
  Steps(1);
  ASSERT_TRUE(boat->Underwater);
  // Lifts the floaters from -0.5 to 1.5, clear of the surface; one further step must update both
  // drags.
  boat->GetTransform().SetPosition({0, 2, 0});
  Steps(1);
  EXPECT_FALSE(boat->Underwater);
  EXPECT_EQ(boat->FloatersUnderWater, 0);
  EXPECT_FLOAT_EQ(boat->Rb->Drag(), 0.0f);
  EXPECT_FLOAT_EQ(boat->Rb->AngularDrag(), 0.05f);
}

TEST_F(FloatBodyTest, WithoutABodyItSaysSoOnce) {
  auto boat = Boat(-0.5f);
  boat->Rb = nullptr;
  // Three steps but one message: the missing body must not be reported again on every step.
  Steps(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Boat' has no rigid body"), std::string::npos);
}

TEST_F(WaterTest, TheCustomCentreOfMassIsSetAtStart) {
  auto body = Block({0, 5, 0}, 1);
  // The test never assigns rb, so the component has to find the body on its own object when it
  // starts.
  auto mover = body->GetGameObject().AddComponent<RigidbodyCustomCenterOfMass>();
  mover->newCenterOfMass = {0, -0.4f, 0.5f};
  Steps(1);
  EXPECT_EQ(mover->rb, body);
  EXPECT_EQ(body->CenterOfMass(), glm::vec3(0, -0.4f, 0.5f));
}

}  // namespace
}  // namespace tarnwell::water
