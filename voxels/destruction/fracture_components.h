#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"

namespace quillast::voxel_engine::destructions {
class VoxelsFractureObject;
}

namespace tarnwell::core::ecs::destruction {

class CustomDynamicVoxelsObject;

// The entity's scene object breaks into debris.
struct FractureComp {
  engine::scene::Ref<quillast::voxel_engine::destructions::VoxelsFractureObject> FractureObject;
};

// The entity breaks fracture objects it touches with this hit radius; 0 or less breaks nothing.
struct FractureDestructorComp {
  float Radius = 0;
};

// Contacts do not break this fracture object, except the player's sustained contact.
struct IgnoreFractureCollisionComp {};

// One contact point of this frame, on an entity of its own.
struct CacheDestructionComp {
  glm::vec3 Point{0.0f};
  float Radius = 0;
  glm::vec3 Force{0.0f};
  engine::ecs::EcsPackedEntity Entity;  // the fracture object's entity
  engine::ecs::EcsPackedEntity DestructorEntity;
};

// One debris piece in the world, on an entity of its own.
struct FracturePartComp {
  engine::scene::Ref<CustomDynamicVoxelsObject> Fracture;
  std::int32_t VoxelsCount = 0;
};

// Remaining life of a debris piece.
struct FractureTimerComp {
  float Timer = 0;  // s
};

// On a fracture object: rebuild it once `Timer` has run out and the player is far enough away.
struct VoxelsRecoverComp {
  float Timer = 0;
};

// Cancels VoxelsRecoverComp on the same entity.
struct IgnoreVoxelsRecoverComp {};

}  // namespace tarnwell::core::ecs::destruction
