#pragma once

#include <glm/vec3.hpp>

namespace tarnwell::core::ecs::wanted {

// A request, on an entity of its own, for police around a point. Nothing serves it yet: it stays
// with the level's entities.
struct SpawnPoliceAroundComp {
  glm::vec3 Center{0.0f};
  float Radius = 0.0f;
};

}  // namespace tarnwell::core::ecs::wanted
