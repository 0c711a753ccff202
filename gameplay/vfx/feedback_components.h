#pragma once

#include <glm/vec3.hpp>

namespace tarnwell::core::ecs::vfx {

// Request for a damage flash on the entity, at the hit point.
struct PlayDamageEffectComp {
  glm::vec3 point{0.0f};
};

// Request for a floating damage number over the entity.
struct DamageNumberSpawnComp {
  float Damage = 0.0f;
};

// The wreck sequence of a dead car.
struct DeadCarVfxComp {
  bool Started = false;  // the explosion has been played
  float Delay = 0.0f;    // seconds before the wreck disappears
};

}  // namespace tarnwell::core::ecs::vfx
