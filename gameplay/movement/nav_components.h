#pragma once

#include "engine/scene/object.h"

namespace engine::nav {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine::nav

namespace tarnwell::core::ecs::movement {

// The object's navigation-mesh agent.
struct NavAgentComp {
  engine::scene::Ref<engine::nav::NavMeshAgent> agent;
};

// The object's navigation-mesh obstacle; it is off while the agent is on.
struct NavObstacleComp {
  engine::scene::Ref<engine::nav::NavMeshObstacle> obstacle;
};

}  // namespace tarnwell::core::ecs::movement
