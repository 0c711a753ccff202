#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"

namespace tarnwell::core::ecs::destruction {

// A voxel damage event, on an entity of its own. `Entity` is the damaged object;
// `TotalVoxelsCount` is that object's initial voxel count.
struct AbstractVoxelsDamageEventComp {
  std::int32_t VoxelsDestroyed = 0;
  std::int32_t AsyncEventDisposeFrame = 0;
  std::int32_t TotalVoxelsCount = 0;
  engine::ecs::EcsPackedEntity Entity;
};

// A one-frame note, on an entity of its own, that `Entity` pushed into a fracture object at
// `Position` (world space).
struct AddFractureResistanceComp {
  engine::ecs::EcsPackedEntity Entity;
  glm::vec3 Position{0.0f};
};

}  // namespace tarnwell::core::ecs::destruction
