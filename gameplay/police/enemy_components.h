#pragma once

#include <cstdint>

#include "gameplay/police/retreat_components.h"  // DontCountEnemyTimerComp, set by police cars

namespace tarnwell::core::configs {
struct EnemiesSpawnData;
struct EnemySpawnerConfig;
}  // namespace tarnwell::core::configs

// The waves of enemies sent after the player.
namespace tarnwell::core::ecs::enemies {

// Marks the one entity that stands for the choice of the wave in force.
struct EnemiesSpawnSystemComp {};

// The wave must be chosen again once Delay (s) has run out.
struct UpdateEnemiesSpawnSystemComp {
  float Delay = 0.0f;
};

// The stage just chosen, waiting to replace the spawners. Configurations point into the one the
// spawn system keeps.
struct UpdateEnemiesSpawnConfigComp {
  const configs::EnemiesSpawnData* Config = nullptr;
};

// One spawner of the stage in force; Delay is the time left until its next attempt.
struct EnemiesSpaner {
  const configs::EnemySpawnerConfig* Config = nullptr;
  float Delay = 0.0f;        // s
  float SpawnMargin = 0.0f;  // m
};

// On a spawned enemy: the spawner that made it.
struct EnemySpawnerIdComp {
  std::int32_t Id = 0;
};

// The entity no longer counts against its spawner.
struct DontCountEnemyComp {};

}  // namespace tarnwell::core::ecs::enemies
