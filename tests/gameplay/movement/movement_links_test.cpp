/*
 * Reads three objects from scene text, instantiates them and checks that the movement links filled
 * the matching ECS components. The types must be registered before the text is read, and the world
 * before the copies are made, since the copies' entities are asked for right after. The checks
 * then compare component data with the text, and references with the components on the copies.
 */
#include <gtest/gtest.h>

#include "../../core/mono_links/game_world_fixture.h"
#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_links_types.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_registration.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/movement/movement_links.h"

namespace tarnwell::core::ecs {
namespace {

class MovementLinksTest : public testing::GameWorldTest {
 protected:
  // The text mixes entity, movement and navigation components, so all three groups of types have
  // to be known to the one registry.
  MovementLinksTest() {
    mono_links::RegisterMonoLinkTypes(registry);
    movement::RegisterMovementTypes(registry);
    engine::nav::RegisterNavTypes(registry);
  }
  engine::serial::TypeRegistry registry;
};

// A waypoint naming its successor, and a guard with its navigation agent, obstacle, offset
// following and a patrol whose point calls a method when it becomes the target.
TEST_F(MovementLinksTest, WalkingLinksAddTheirRecordsWithReferencesInTheirFile) {
  // A ref names the id of an object or component in this same text: 1 is the next waypoint, 3 the
  // guard's agent and 4 its obstacle. An id that is changed has to be changed in its refs as well.
  const char* text = R"({ "objects": [
    { "name": "Next", "id": 1 },
    { "name": "WayPoint", "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "WayPointLink", "Value": { "nextPoints": [ { "ref": 1 } ], "disabled": true } } ] },
    { "name": "Guard", "id": 2, "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "NavMeshAgent", "id": 3, "speed": 2 },
        { "type": "NavMeshObstacle", "id": 4, "shape": 0 },
        { "type": "NavAgentLink", "Value": { "agent": { "ref": 3 } } },
        { "type": "NavObstacleLink", "Value": { "obstacle": { "ref": 4 } } },
        { "type": "PlayerFollowLink", "Value": { "Offset": { "x": 1, "y": 0, "z": -2 } } },
        { "type": "PatrolLink", "Value": {
            "points": [ { "position": { "x": 5, "y": 0, "z": 1 }, "speed": 1.5, "time": 2,
                          "onReached": [ { "target": { "ref": 3 }, "method": "Wave" } ] } ],
            "randomWalk": true, "currentIndex": 0, "visitedPoints": [ 0 ] } } ] }
  ] })";
  auto roots = engine::serial::ReadObjects(scene, registry, text, "walkers.prefab.json");
  ASSERT_EQ(roots.size(), 3u);
  RegisterWorld();
  auto next = engine::scene::Instantiate(roots[0]);
  auto point = engine::scene::Instantiate(roots[1]);
  auto guard = engine::scene::Instantiate(roots[2]);
  const int w = point->GetComponent<mono_links::MonoEntity>()->Entity();
  const int g = guard->GetComponent<mono_links::MonoEntity>()->Entity();

  const auto& waypoint = ecs->GetPool<movement::WayPointComp>().Get(w);
  ASSERT_EQ(waypoint.nextPoints.size(), 1u);
  EXPECT_TRUE(waypoint.disabled);
  // The expected agent is the one on the instantiated guard. A link still pointing at the object
  // that was read would fail here, as it would for the obstacle below.
  EXPECT_EQ(ecs->GetPool<movement::NavAgentComp>().Get(g).agent.Get(),
            guard->GetComponent<engine::nav::NavMeshAgent>().Get());
  EXPECT_EQ(ecs->GetPool<movement::NavObstacleComp>().Get(g).obstacle.Get(),
            guard->GetComponent<engine::nav::NavMeshObstacle>().Get());
  EXPECT_EQ(ecs->GetPool<movement::PlayerFollowComp>().Get(g).Offset, glm::vec3(1, 0, -2));
  const auto& patrol = ecs->GetPool<movement::patrol::PatrolComp>().Get(g);
  ASSERT_EQ(patrol.points.size(), 1u);
  EXPECT_EQ(patrol.points[0].position, glm::vec3(5, 0, 1));
  // The patrol point's 1.5 differs from the agent's own speed of 2, so mixing up the two would
  // show.
  EXPECT_FLOAT_EQ(patrol.points[0].speed, 1.5f);
  EXPECT_TRUE(patrol.randomWalk);
  EXPECT_EQ(patrol.visitedPoints, std::vector<int>{0});
  // The call is stored by method name and is only looked at here, never invoked.
  ASSERT_EQ(patrol.points[0].onReached.persistent.size(), 1u);
  EXPECT_EQ(patrol.points[0].onReached.persistent[0].method, "Wave");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tarnwell::core::ecs
