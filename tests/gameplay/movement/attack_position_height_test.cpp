/*
 * Stands capsule monsters in one world, most with a box pushed into their side, ticks it twice and
 * reads back two animator floats. All the animators share the fixture's single controller asset,
 * but each is read through its own reference, so all cases can run together in the same two ticks.
 */
#include "gameplay/movement/attack_position_height_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::core::ecs::animation_controller {
namespace {

using engine::anim::StringToHash;
using engine::scene::GameObject;
using engine::scene::Ref;

// Monsters with capsules of radius 1 standing on the ground, each with one box on layer 8 at its
// side (x 0.5 to 2 from its axis) spanning the given heights, or none.
class AttackPositionHeightTest : public ::testing::Test {
 protected:
  AttackPositionHeightTest() {
    world_.Scenes().CreateScene("Level");
    engine::physics::PhysicsSystem::For(world_);
    controller_.parameters = {
        {"AttackPositionHeight", StringToHash("AttackPositionHeight"),
         engine::anim::ParameterType::Float, 0},
        {"Collide", StringToHash("Collide"), engine::anim::ParameterType::Float, 0}};
  }
  Ref<engine::anim::Animator> Monster(float x, float height, std::optional<glm::vec2> box) {
    auto go = GameObject::Create(world_, "Monster");
    go->GetTransform().SetPosition({x, 0, 0});
    auto capsule = go->AddComponent<engine::physics::CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(height);
    // Half the height as the centre puts the capsule's bottom at y 0, the level the box heights
    // are measured from.
    capsule->SetCenter({0, height / 2, 0});
    auto animator = go->AddComponent<engine::anim::Animator>();
    animator->SetController(&controller_);
    go->AddComponent<AttackPositionHeightController>()->layerMask = 1 << 8;
    if (box) {
      auto thing = GameObject::Create(world_, "Thing");
      thing->SetLayer(8);
      // The box's half width is 0.75, so a centre at 1.25 makes it start 0.5 from the axis and cut
      // into the capsule of radius 1.
      thing->GetTransform().SetPosition({x + 1.25f, (box->x + box->y) / 2, 0});
      thing->AddComponent<engine::physics::BoxCollider>()->SetSize({1.5f, box->y - box->x, 1});
    }
    return animator;
  }
  engine::scene::World world_;
  engine::anim::AnimatorController controller_;
};

// The height is a fraction of the span between the two cap centres. With height 6 and radius 1
// these lie at y 1 and 5, so a contact at 4, the box's bottom, gives (4 - 1) / (5 - 1) = 0.75.
// With height 2 both centres fall on y 1 and the span is zero; 0 is expected there, while Collide
// still reads 1.
TEST_F(AttackPositionHeightTest, TheContactsHeightRunsFromTheBottomCapsCentreToTheTopOnes) {
  struct Case {
    const char* what;
    float height;
    std::optional<glm::vec2> box;  // its bottom and top
    float attackHeight, collide;
  } cases[] = {
      {"nothing", 6, std::nullopt, 0, 0},
      {"at the bottom cap's centre", 6, glm::vec2(0, 1), 0, 1},
      {"three quarters up", 6, glm::vec2(4, 6), 0.75f, 1},
      {"a capsule no taller than it is wide", 2, glm::vec2(0, 1.5f), 0, 1},
  };
  std::vector<Ref<engine::anim::Animator>> animators;
  float x = 0.0f;
  for (const Case& c : cases) {
    animators.push_back(Monster(x, c.height, c.box));
    x += 20.0f;
  }
  world_.Tick(0.02);
  world_.Tick(0.02);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(animators[i]->GetFloat(StringToHash("AttackPositionHeight")), cases[i].attackHeight,
                1e-4f);
    EXPECT_EQ(animators[i]->GetFloat(StringToHash("Collide")), cases[i].collide);
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::animation_controller
