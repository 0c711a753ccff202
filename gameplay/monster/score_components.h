#pragma once

#include <cstdint>

#include "engine/ecs/ecs_packed_entity.h"

namespace tarnwell::core::ecs::vulkrag {

// The full score value of an object.
struct ScoreComp {
  std::int32_t Score = 0;
};

// A request to award score to `ScoreOwner`: on a voxel damage event's entity, or on an object the
// magnet swallowed. Gone after the score system's run.
struct ProcessScoreComp {
  engine::ecs::EcsPackedEntity ScoreOwner;
};

// Score waiting on its owner; awards of one frame add up.
struct AddScoreComp {
  float Score = 0;
};

}  // namespace tarnwell::core::ecs::vulkrag
