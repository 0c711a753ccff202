#pragma once

#include "core/config/world_objects_state_config.h"

namespace tarnwell::core::ecs::world_state {

// One configured world object of the level.
struct SpawnWorldObjectComp {
  configs::WorldObjectSpawnData Data;
};

}  // namespace tarnwell::core::ecs::world_state
