#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::enemies {

// Where an armed enemy walks while it reloads: the points in turn, the next one to use, and how
// near (m) counts as arrived.
struct RetreatToComp {
  std::vector<engine::scene::Ref<engine::scene::Transform>> nextPoints;
  int index = 0;
  float distanceThreshold = 0.0f;
};

// An enemy on its way out of the fight.
struct RetreatingComp {};

// Seconds left before the entity stops counting against its spawner.
struct DontCountEnemyTimerComp {
  float Time = 0.0f;
};

}  // namespace tarnwell::core::ecs::enemies
