#pragma once

namespace tarnwell::core::ecs::health {

// Current and maximum health, in the same units.
struct HealthComp {
  float MaxHealth = 0;
  float Health = 0;
};

}  // namespace tarnwell::core::ecs::health
