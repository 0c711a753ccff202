/*
 * Ticks two debug behaviours inside a small World and checks what they leave behind. The first
 * reads the static spawn corners and is judged by the lines in the world's DebugLines; the second
 * waits for its test flag, then hands the limbs from the animator to physics.
 */
#include "telemetry/cheats/debug_behaviours.h"

#include <gtest/gtest.h>

#include "core/common/camera_projection_data.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::cheats {
namespace {

using core::ecs::common::CameraProjectionData;
using engine::render::Color;

TEST(EnemiesSpawnCornersDebug, SwitchesItselfOffAndOutlinesTheCornersOnceThereAreAny) {
  engine::scene::World world;
  auto go = engine::scene::GameObject::Create(world, "SpawnArea");
  go->AddComponent<EnemiesSpawnCornersDebug>();
  // Adding the component deactivates its object, so the test has to activate it before a tick can
  // draw.
  EXPECT_FALSE(go->ActiveSelf());
  auto& lines = engine::render::DebugLines::For(world);
  const Color blue{0, 0, 1, 1};
  // A colour other than the red of the outline, so the check at the end can tell that the shared
  // drawing colour was put back.
  lines.color = blue;
  CameraProjectionData::SpawnCorners = {};
  go->SetActive(true);
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(lines.Count(), 0u) << "no corners computed yet";

  CameraProjectionData::SpawnCorners = {glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1),
                                        glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1)};
  world.Tick(1.0 / 60.0);
  const auto& drawn = lines.Lines();
  ASSERT_EQ(drawn.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(drawn[i].start, CameraProjectionData::SpawnCorners[i]);
    // The modulo closes the outline: for i = 3 the end is corner 0.
    EXPECT_EQ(drawn[i].end, CameraProjectionData::SpawnCorners[(i + 1) % 4]);
    EXPECT_EQ(drawn[i].color, (Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(lines.color, blue);
  // The corners are static and would otherwise carry over into later tests.
  CameraProjectionData::SpawnCorners = {};
}

TEST(RagdollTest, ThrowsEveryBodyUpOnceTheAnimatorLetsGo) {
  engine::scene::World world;
  engine::physics::PhysicsSystem::For(world);
  auto root = engine::scene::GameObject::Create(world, "Character");
  auto animator = root->AddComponent<engine::anim::Animator>();
  std::vector<engine::scene::Ref<engine::physics::Rigidbody>> bodies;
  // Both entries are the same root transform, so the loop makes two sibling limbs and the throw is
  // checked on more than one body.
  for (auto* parent : {&root->GetTransform(), &root->GetTransform()}) {
    auto limb = engine::scene::GameObject::Create(*parent, "Limb");
    limb->AddComponent<engine::physics::BoxCollider>();
    auto body = limb->AddComponent<engine::physics::Rigidbody>();
    body->SetKinematic(true);
    // With ordinary gravity a 0.02 second step would change the speed by about 0.2, far beyond the
    // tolerance used below.
    body->SetUseGravity(false);
    bodies.push_back(body);
  }
  auto tester = root->AddComponent<RagdollTest>();
  world.Tick(0.02);
  EXPECT_TRUE(bodies[0]->IsKinematic()) << "nothing happens until asked";
  EXPECT_TRUE(animator->Enabled());

  tester->test = true;
  world.Tick(0.02);
  // The flag works as a one-shot request: the tick that serves it also clears it.
  EXPECT_FALSE(tester->test);
  EXPECT_FALSE(animator->Enabled());
  for (const auto& body : bodies) {
    EXPECT_FALSE(body->IsKinematic());
    // An upward impulse of 1 gives a speed of 1 / mass, so a body of mass 2 would rise at 0.5.
    EXPECT_NEAR(body->Velocity().y, 1.0f / body->Mass(), 1e-3f);
  }
}

}  // namespace
}  // namespace tarnwell::cheats
