#pragma once

namespace tarnwell::core::ecs::enemies {

// An enemy on its way out of the fight.
struct RetreatingComp {};

// Seconds left before the entity stops counting against its spawner.
struct DontCountEnemyTimerComp {
  float Time = 0.0f;
};

}  // namespace tarnwell::core::ecs::enemies
