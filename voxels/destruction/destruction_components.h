#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace quillast::voxel_engine::destructions {
class DestructableVoxels;
}

namespace tarnwell::core::ecs::destruction {

// A destruction request on the entity that was hit; `Force` is used by fracture hits only.
struct ApplyDestructionComp {
  glm::vec3 Point{0.0f};
  float Radius = 0;
  glm::vec3 Force{0.0f};
  engine::ecs::EcsPackedEntity DestructorEntity;
};

// The object is to be destroyed outright; `Damager` receives its score.
struct ApplyCriticalDamageComp {
  engine::ecs::EcsPackedEntity Damager;
};

// A voxel damage event, on an entity of its own beside the destructor's score request.
struct AbstractVoxelsDamageEventComp {
  std::int32_t VoxelsDestroyed = 0;
  std::int32_t AsyncEventDisposeFrame = 0;
  std::int32_t TotalVoxelsCount = 0;
  engine::ecs::EcsPackedEntity Entity;
};

// One frame's note that `Entity` pushed into a fracture object at `Position`.
struct AddFractureResistanceComp {
  engine::ecs::EcsPackedEntity Entity;
  glm::vec3 Position{0.0f};
};

// The entity takes no more destruction.
struct IgnoreDestructionComp {};

// A destructible scene object.
struct DestructibleComp {
  engine::scene::Ref<quillast::voxel_engine::destructions::DestructableVoxels> DestructibleVoxels;
  engine::scene::Ref<engine::scene::GameObject> SpawnPrefab;
  engine::scene::Ref<engine::scene::GameObject> SpawnPrefabPos;
  bool PlayerInteractable = false;
  bool OverrideGlobal = false;  // use this DestroyOnDestructionTime, not the global one
  float ChangeLayerOnDestructionTime = 0;
  std::int32_t Layer = 0;
  float DestroyOnDestructionTime = 0;
  bool Spawned = false;
};

// The destructible parts of one object.
struct DestructionObjectComp {
  std::vector<engine::scene::Ref<quillast::voxel_engine::destructions::DestructableVoxels>>
      DestructibleVoxels;
};

}  // namespace tarnwell::core::ecs::destruction
