#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/object.h"

namespace engine::traffic {
class TrafficComponent;
}

namespace tarnwell::core::ecs::traffic {

// The level's traffic package.
struct TrafficComp {
  engine::scene::Ref<engine::traffic::TrafficComponent> TrafficComponent;
};

// The traffic component has been started.
struct TrafficInitializedComp {};

// Requests, each on an entity of its own, served by the traffic control.

// Keep this fraction (0..1) of the package's maximum vehicle count on the roads.
struct ChangeTrafficDensityComp {
  float Density = 0.0f;
};

// Enables the named car way points, or disables those near Center. Kept until the package has
// started.
struct ControlTrafficWaypointsByNamesComp {
  bool Enable = false;
  glm::vec3 Center{0.0f};
  std::vector<std::string> Names;
};

struct DisableTrafficWaypointsOnAreaComp {
  glm::vec3 Center{0.0f};
  float Radius = 0.0f;
  bool Car = false;
  bool Human = false;
};

// Also makes every disabled spawner work again, whatever the flags.
struct EnableAllTrafficWaypointsComp {
  bool Car = false;
  bool Human = false;
};

struct ClearTrafficOnAreaComp {
  glm::vec3 Center{0.0f};
  float Radius = 0.0f;
  bool Car = false;
  bool Human = false;
  bool DisableSpawners = false;
};

}  // namespace tarnwell::core::ecs::traffic
