/*
 * Holds the enemy tuning as nested plain data: the root lists score stages, a stage lists spawners
 * and a spawner lists prefab entries. The macros at the end convert them from the innermost type
 * outwards, and a key absent from the JSON takes the member's initialiser.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/serial/config_asset.h"

namespace tarnwell::core::configs {

// A list element is an object with a Prefab key, not a bare string.
struct PrefabSpawnData {
  std::string Prefab;
};

struct EnemySpawnerConfig {
  int MaxEnemiesCount = 5;
  float Delay = 1;
  std::vector<PrefabSpawnData> PrefabsData;
};

// One score stage of the enemy waves.
struct EnemiesSpawnData {
  int RequiredScore = 0;
  float MinDistanceToPlayer = 15;
  float SpawnMargin = 0;
  std::vector<EnemySpawnerConfig> SpawnersConfig;
};

struct EnemiesConfig {
  float ChaiseCarToGoMaxSpeed = 0;
  float ChaiseCarToGoDistance = 0;
  float ChaiseNoCarToGoDistance = 0;
  // The member name is also the JSON key, so renaming it would make existing assets read as an
  // empty stage list without an error.
  std::vector<EnemiesSpawnData> SpawData;
  int MaxIterations = 4;
  float SearchAngleIterationRotation = 90;
  float NavmeshMaxSearchDistance = 3;
  float DistanceDiscardThresh = 1;
  float PoliceCarIgnoreTimer = 1;
  float UnloadOutCameraTimer = 3;
  float DisableAttackAfterCarTime = 3;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PrefabSpawnData, Prefab)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EnemySpawnerConfig, MaxEnemiesCount, Delay,
                                                PrefabsData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EnemiesSpawnData, RequiredScore,
                                                MinDistanceToPlayer, SpawnMargin, SpawnersConfig)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    EnemiesConfig, ChaiseCarToGoMaxSpeed, ChaiseCarToGoDistance, ChaiseNoCarToGoDistance, SpawData,
    MaxIterations, SearchAngleIterationRotation, NavmeshMaxSearchDistance, DistanceDiscardThresh,
    PoliceCarIgnoreTimer, UnloadOutCameraTimer, DisableAttackAfterCarTime)

}  // namespace tarnwell::core::configs
