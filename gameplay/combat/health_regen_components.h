#pragma once

namespace tarnwell::core::ecs::health::health_regen {

// Health regeneration of an entity; `regenerating` is set while the last regeneration step left
// it below its maximum.
struct HealthRegenComp {
  float healthPerSecond = 0;
  bool regenerating = false;
};

}  // namespace tarnwell::core::ecs::health::health_regen
