#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::destruction {

// On a fracture object: spawn `prefab` at `transform` once the share of voxels still standing is
// `threshold` or less; `spawned` records that it happened.
struct SpawnOnDestructionComp {
  engine::scene::Ref<engine::scene::GameObject> prefab;
  engine::scene::Ref<engine::scene::Transform> transform;
  float threshold = 0;
  bool spawned = false;
};

// On a trigger: spawn `prefab` where it stands when the player enters, then remove the trigger.
struct SpawnOnTriggerComp {
  engine::scene::Ref<engine::scene::GameObject> prefab;
  bool spawned = false;
};

// A trigger zone that wakes destructibles.
struct PhysicsTriggerComp {};

// On a destructible: the wake-up zones overlapping it now.
struct PhysicsCounterComp {
  std::int32_t Count = 0;
};

}  // namespace tarnwell::core::ecs::destruction
