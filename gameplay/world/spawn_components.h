#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace tarnwell::core::ecs::spawn {

class SpawnerData;

// A human that is never despawned by distance nor cleared from an area.
struct KeepLoadedComp {};

// One template a spawner may choose, with its relative chance.
struct PrefabData {
  engine::scene::Ref<engine::scene::GameObject> Prefab;
  std::int32_t Weight = 0;
};

// What a spawner point spawns, and the population above which it stops.
struct SpawnerData {
  std::vector<PrefabData> Prefabs;
  std::int32_t NpcCountLimit = 0;
};

// A spawner point of pedestrians.
struct SpawnerComp {
  spawn::SpawnerData SpawnerData;
};

// Request on a car: let its passengers out.
struct SpawnPassengersComp {
  bool AddPanic = false;
  bool AddRagDoll = false;           // thrown out as ragdolls
  float DisableShootingTime = 0.0f;  // seconds
};

}  // namespace tarnwell::core::ecs::spawn
