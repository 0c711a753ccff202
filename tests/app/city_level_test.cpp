/*
 * Boots the shipped city and checks that the level's main parts work together: the monster's
 * spawn, its walking and camera, and the baked navigation mesh. The first test waits for the body
 * to appear, holds a scripted stick and compares where the body and the camera end up. The other
 * two only query the loaded level, first for the source of its mesh and then for how the pond is
 * marked in it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/ui/ui_types.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/physics/water_buoyancy.h"
#include "gameplay/world/level_light_settings_config.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::Ref;
using engine::scene::Transform;

class CityLevel : public testing::ShippedGame {
 protected:
  CityLevel() : ShippedGame("city_level") {}

  // The live body's entity, or -1.
  int Monster() {
    // The ECS world may not be registered yet in the first frames, which also gives -1, so callers
    // can poll this each frame.
    engine::ecs::EcsWorld* ecs = GameEcs();
    if (!ecs) return -1;
    auto bodies =
        ecs->Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::common::GameObjectComp>>();
    for (int entity : bodies) return entity;
    return -1;
  }
  // Needs an entity that Monster() returned. The transform is looked up again at each call, so the
  // reading is always current.
  Transform& Body(int monster) {
    return *GameEcs()->GetPool<ce::common::GameObjectComp>().Get(monster).Transform;
  }
};

TEST_F(CityLevel, TheMonsterSpawnsOnTheStreetAndWalksWhereTheStickPointsWithTheCameraBehind) {
  int monster = -1;
  // Stops in the very frame the body appears; running on would let it move before its spawn
  // position is compared.
  for (int i = 0; i < 120 && monster < 0; ++i) {
    Frame();
    monster = Monster();
  }
  ASSERT_GE(monster, 0) << "no body within two seconds";
  auto point = world_->Find("Player Spawn Point");
  ASSERT_TRUE(point);
  // Kept by value, as the start from which the walk is measured later.
  const glm::vec3 spawn = point->GetTransform().Position();
  EXPECT_LT(glm::distance(Body(monster).Position(), spawn), 0.01f) << "placed in its first frame";
  EXPECT_LT(glm::distance(Body(monster).Forward(), point->GetTransform().Forward()), 1e-3f);
  auto* rig = core::ServiceLocator::Get<camera::CameraRig>();
  ASSERT_TRUE(rig && rig->PlayerCamera);
  // Compares addresses: the camera must follow this body's own transform, not one that happens to
  // stand at the same place.
  EXPECT_EQ(rig->PlayerCamera->Follow().Get(), &Body(monster));

  // Stick up for three seconds, as a script holds it: away from the camera, which looks along the
  // street.
  engine::input::InputSystem::Default().SetValue(engine::input::paths::kGamepadLeftStick, {0, 1},
                                                 engine::input::InputSource::Scripted);
  for (int i = 0; i < 180; ++i) Frame();
  const glm::vec3 walked = Body(monster).Position() - spawn;
  // The dot product keeps only the part of the walk along the street: 6 m ahead and 2 m sideways
  // counts as 6.
  EXPECT_GT(glm::dot(walked, point->GetTransform().Forward()), 5.0f) << "down the street";
  EXPECT_LT(std::abs(walked.y), 0.5f) << "on the ground";
  const glm::vec3 eye = rig->Camera->GetTransform().Position();
  const glm::vec3 toBody = Body(monster).Position() - eye;
  // The height is zeroed before normalizing, so a camera high above does not spoil the angle. 0.9
  // lets the body's heading differ from the line of sight by about 25 degrees.
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toBody.x, 0, toBody.z)), Body(monster).Forward()),
            0.9f)
      << "the camera stays behind the monster";
  EXPECT_GT(eye.y, Body(monster).Position().y + 5.0f) << "and above it";
}

// The level takes the navigation mesh citygen baked rather than baking its own.
TEST_F(CityLevel, TheCityLoadsItsBakedNavigationMesh) {
  const auto surfaces = world_->FindObjectsOfType<engine::nav::NavMeshSurface>();
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_TRUE(surfaces.front()->Built());
  // Built() alone would also hold for a mesh baked at load; this tells the two apart.
  EXPECT_TRUE(surfaces.front()->UsedAsset());
}

// The baked city keeps the park's pond apart: a walker's agent looking for ground in the middle
// of the water finds it only beside the pond, whose area it leaves out.
TEST_F(CityLevel, WalkersFindNoGroundOnThePond) {
  const auto ponds = world_->FindObjectsOfType<water::WaterBuoyancy>();
  ASSERT_EQ(ponds.size(), 1u);
  // The collider's world box stands for the water's extent; its centre is the point sampled below.
  const engine::physics::Bounds water =
      ponds.front()->GetGameObject().GetComponent<engine::physics::BoxCollider>()->GetBounds();
  // The mask is taken from the level's own walker, so the test follows its settings. Were no agent
  // named Park Patrol, it would stay at all areas and the pond itself could be found.
  int walkers = engine::nav::kAllAreas;
  for (const auto& agent : world_->FindObjectsOfType<engine::nav::NavMeshAgent>()) {
    if (agent->GetGameObject().Name() == "Park Patrol") walkers = agent->AreaMask();
  }
  engine::nav::NavMeshHit hit;
  // The search must succeed within 10 m; a failed one would leave no position worth checking.
  ASSERT_TRUE(engine::nav::NavMesh::SamplePosition(water.center, &hit, 10.0f, walkers));
  const glm::vec3 lo = water.min(), hi = water.max(), p = hit.position;
  // Outside the box along x or z is enough, and its edge counts as outside. Height is ignored,
  // since the ground beside the pond may lie at another level.
  const bool beside = p.x <= lo.x || p.x >= hi.x || p.z <= lo.z || p.z >= hi.z;
  EXPECT_TRUE(beside) << p.x << ", " << p.z;
  // The same point and reach with every area allowed, so the mask is the only difference between
  // the two searches.
  EXPECT_TRUE(
      engine::nav::NavMesh::SamplePosition(water.center, &hit, 10.0f, engine::nav::kAllAreas));
  // The mask has one bit per area, so 1 << 1, which is 2, means area 1 and no other.
  EXPECT_EQ(hit.mask, 1 << 1) << "the pond is in the mesh, in its own area";
}

}  // namespace
}  // namespace tarnwell::app
