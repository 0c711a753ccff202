/*
 * Runs the city level from its start and checks the state its world objects settle into. After
 * thirty frames one test reads three results of the same run: way points switched off in the
 * traffic graph, the barrier spawned through an ECS entity, and the flattened dressing hierarchy.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/flatten_hierarchy.h"
#include "gameplay/world/traffic_control_components.h"
#include "gameplay/world/world_objects_state_components.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;

class CityWorldState : public testing::ShippedGame {
 protected:
  CityWorldState() : ShippedGame("city_world_state") {}
};

// On a fresh save the roadworks stand on their lane, whose two way points the running traffic no
// longer uses; the traffic follows the monster; the dressing's lights are root objects.
TEST_F(CityWorldState, TheRoadworksBlockTheirLaneAndTheDressingIsFlat) {
  // Gives the level time to start its traffic and spawn its objects; the checks below read the
  // settled result and run no more frames.
  for (int i = 0; i < 30; ++i) Frame();
  engine::ecs::EcsWorld& ecs = *GameEcs();
  auto traffic = world_->FindObjectOfType<engine::traffic::TrafficComponent>();
  ASSERT_TRUE(traffic);
  ASSERT_TRUE(traffic->Started());
  EXPECT_GT(traffic->DrivenCount(), 1);
  const auto& graph = traffic->Simulation()->Graph();
  EXPECT_FALSE(graph.Enabled(graph.Find("out_0_0_0")));
  EXPECT_FALSE(graph.Enabled(graph.Find("in_1_0_0")));
  // A way point of another lane stays enabled, which shows that the block is limited to the named
  // points.
  EXPECT_TRUE(graph.Enabled(graph.Find("out_1_0_0")));
  // No entity may still hold this component once the frames have run.
  EXPECT_EQ(ecs.Filter<engine::ecs::Inc<ce::traffic::ControlTrafficWaypointsByNamesComp>>()
                .GetEntitiesCount(),
            0);

  int barriers = 0;
  for (int e :
       ecs.Filter<
           engine::ecs::Inc<ce::world_state::SpawnWorldObjectComp, ce::common::GameObjectComp>>()) {
    ++barriers;
    const auto& object = ecs.GetPool<ce::common::GameObjectComp>().Get(e);
    ASSERT_TRUE(object.GameObject);
    // The spawned root stays at the origin and its single child carries the placement, so the
    // position is read from the child.
    EXPECT_EQ(object.Transform->Position(), glm::vec3(0.0f));
    ASSERT_EQ(object.Transform->ChildCount(), 1u);
    const glm::vec3 at = object.Transform->GetChild(0).Position();
    EXPECT_NEAR(at.z, -57.75f, 1e-3f);  // across the lane 2 m right of the centre line
    EXPECT_NEAR(at.x, -40.5f, 1e-3f);
  }
  EXPECT_EQ(barriers, 1);

  auto dressing = world_->Find("Dressing");
  ASSERT_TRUE(dressing);
  EXPECT_TRUE(dressing->GetComponent<ce::world_state::FlattenHierarchy>());
  int lights = 0;
  // Walks the transforms of the whole world and not just the dressing's children, because a
  // flattened light no longer hangs below it.
  for (const auto& go : world_->FindObjectsOfType<engine::scene::Transform>()) {
    if (go->GetGameObject().Name() != "Traffic Light") continue;
    ++lights;
    EXPECT_EQ(go->Parent(), nullptr);
  }
  // A lower bound, so more lights may be added to the level; it also keeps the loop above from
  // passing with no light found.
  EXPECT_GE(lights, 16);
  // The dressing may keep direct children, but none of them may have children of its own.
  for (std::size_t i = 0; i < dressing->GetTransform().ChildCount(); ++i) {
    EXPECT_EQ(dressing->GetTransform().GetChild(i).ChildCount(), 0u);
  }
}

}  // namespace
}  // namespace tarnwell::app
