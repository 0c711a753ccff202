#pragma once

namespace tarnwell::core::ecs::vfx {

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
