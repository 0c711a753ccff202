#pragma once

#include "engine/ecs/ecs_packed_entity.h"

namespace tarnwell::core::ecs::vulkrag {

// A request to award score to `ScoreOwner`; every request is gone after the score system's run.
struct ProcessScoreComp {
  engine::ecs::EcsPackedEntity ScoreOwner;
};

}  // namespace tarnwell::core::ecs::vulkrag
