/*
 * Lists the third part of the update group: triggers, destruction and its critical cases, score
 * and size, enemy spawning, damage and fractures. It runs after the combat slice and before the
 * world slice, whose last entries dispatch and delete the frame's events. Events raised on the bus
 * here are therefore still present for the world slice's own systems.
 */
#include "core/runner/runner_entry_slices.h"

#include "gameplay/combat/damage_system.h"
#include "gameplay/monster/change_size_system.h"
#include "gameplay/monster/destructions_magnet_system.h"
#include "gameplay/monster/score_system.h"
#include "gameplay/police/enemy_spawn_system.h"
#include "presentation/audio/haptic_systems.h"
#include "voxels/destruction/apply_destruction_system.h"
#include "voxels/destruction/critical_damage_systems.h"
#include "voxels/destruction/fracture_collision_system.h"
#include "voxels/destruction/fractures_system.h"
#include "voxels/destruction/spawn_systems.h"

namespace tarnwell::core::ecs::slices {

using namespace tarnwell::core::ecs::common;

std::vector<RunnerEntry> DestructionEntries() {
  // Three clean-ups split the list. AddFractureResistanceComp is gone before
  // ApplyDestructionSystem, so only the entries above can read one from earlier.
  // SizeLevelChangedEventComp is cleared between ScoreSystem and ChangeSizeSystem; one added after
  // that place lasts through the rest of the frame and up to ScoreSystem in the next.
  // CacheDestructionComp stays until both fracture systems have run and does not reach the world
  // slice.
  return {
      System<destruction::PhysicsTriggerSystem>("PhysicsTriggerSystem"),
      System<haptic::CarCollisionHapticSystem>("CarCollisionHapticSystem"),
      OneFrame<destruction::AddFractureResistanceComp>("OneFrame<AddFractureResistanceComp>"),
      System<destruction::ApplyDestructionSystem>("ApplyDestructionSystem"),
      System<destruction::SpawnOnDestructionSystem>("SpawnOnDestructionSystem"),
      System<destruction::SpawnOnTriggerSystem>("SpawnOnTriggerSystem"),
      System<destruction::ApplyCriticalFractureDestructionSystem>(
          "ApplyCriticalFractureDestructionSystem"),
      System<destruction::ApplyCriticalCarDestructionSystem>("ApplyCriticalCarDestructionSystem"),
      System<destruction::ApplyCriticalDamageHumanSystem>("ApplyCriticalDamageHumanSystem"),
      System<destruction::ApplyCriticalDamageMiscSystem>("ApplyCriticalDamageMiscSystem"),
      System<vulkrag::DestructionsMagnetSystem>("DestructionsMagnetSystem"),
      System<vulkrag::ScoreSystem>("ScoreSystem"),
      OneFrame<vulkrag::SizeLevelChangedEventComp>("OneFrame<SizeLevelChangedEventComp>"),
      System<vulkrag::ChangeSizeSystem>("ChangeSizeSystem"),
      System<enemies::EnemiesSpawnSystem>("EnemiesSpawnSystem"),
      System<destruction::DestructionsRecoverSystem>("DestructionsRecoverSystem"),
      System<damage::DamageSystem>("DamageSystem"),
      System<destruction::FracturesSystem>("FracturesSystem"),
      System<destruction::FractureCollisionSystem>("FractureCollisionSystem"),
      OneFrame<destruction::CacheDestructionComp>("OneFrame<CacheDestructionComp>"),
  };
}

}  // namespace tarnwell::core::ecs::slices
