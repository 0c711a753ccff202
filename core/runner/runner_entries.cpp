#include "core/runner/runner_entries.h"

#include "core/common/body_request_systems.h"
#include "core/common/destroy_systems.h"
#include "core/common/parent_systems.h"
#include "core/common/spawn_system.h"
#include "core/common/timer_systems.h"
#include "core/common/transform_systems.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/gun_events.h"
#include "core/event_bus/score_events.h"
#include "core/event_bus/vfx_events.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/camera/camera_systems.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/attack_target_systems.h"
#include "gameplay/combat/damage_system.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/combat/explosion_system.h"
#include "gameplay/combat/health_systems.h"
#include "gameplay/combat/load_gun_system.h"
#include "gameplay/items/collect_item_system.h"
#include "gameplay/items/drop_systems.h"
#include "gameplay/items/update_new_items_system.h"
#include "gameplay/items/upgrades_system.h"
#include "gameplay/monster/change_size_system.h"
#include "gameplay/monster/destructions_magnet_system.h"
#include "gameplay/monster/magnet_delay_system.h"
#include "gameplay/monster/penetration_resistance.h"
#include "gameplay/monster/player_collision_system.h"
#include "gameplay/monster/player_lifecycle_systems.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/score_system.h"
#include "gameplay/monster/target_system.h"
#include "gameplay/movement/agent_move_system.h"
#include "gameplay/movement/animation_controller_system.h"
#include "gameplay/movement/follow_systems.h"
#include "gameplay/movement/move_input_systems.h"
#include "gameplay/movement/panic_commands_system.h"
#include "gameplay/movement/patrol_system.h"
#include "gameplay/movement/waypoint_system.h"
#include "gameplay/npc/panic_system.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/ground_check.h"
#include "gameplay/physics/penetration.h"
#include "gameplay/physics/ragdoll_system.h"
#include "gameplay/police/enemy_spawn_system.h"
#include "gameplay/police/helicopter_systems.h"
#include "gameplay/police/police_systems.h"
#include "gameplay/police/retreat_system.h"
#include "gameplay/vehicles/ai_car_chase_system.h"
#include "gameplay/vehicles/car_contact_systems.h"
#include "gameplay/vehicles/car_systems.h"
#include "gameplay/vfx/damage_effect_system.h"
#include "gameplay/vfx/dead_car_vfx_system.h"
#include "gameplay/vfx/number_systems.h"
#include "gameplay/vfx/object_hightlight_sysytem.h"
#include "gameplay/vfx/player_vfx_system.h"
#include "gameplay/vfx/weapon_vfx_system.h"
#include "gameplay/world/disable_by_distance_system.h"
#include "gameplay/world/district_system.h"
#include "gameplay/world/interaction_animation_system.h"
#include "gameplay/world/interaction_system.h"
#include "gameplay/world/optimisation_visibility_system.h"
#include "gameplay/world/particle_culling_system.h"
#include "gameplay/world/spawn_npc_system.h"
#include "gameplay/world/time_system.h"
#include "gameplay/world/traffic_control_systems.h"
#include "gameplay/world/unload_off_sight_system.h"
#include "gameplay/world/unload_out_camera_system.h"
#include "gameplay/world/unload_system.h"
#include "gameplay/world/world_objects_state_system.h"
#include "presentation/audio/haptic_systems.h"
#include "presentation/input/read_input_system.h"
#include "presentation/tutorial/tutorial_system.h"
#include "telemetry/cheats/cheats_system.h"
#include "telemetry/game_analytics/analytics_system.h"
#include "telemetry/game_analytics/player_movement_analytics_system.h"
#include "voxels/destruction/apply_destruction_system.h"
#include "voxels/destruction/critical_damage_systems.h"
#include "voxels/destruction/fracture_collision_system.h"
#include "voxels/destruction/fractures_system.h"
#include "voxels/destruction/spawn_systems.h"

namespace tarnwell::core::ecs {
namespace {

using namespace tarnwell::core::ecs::common;
using namespace tarnwell::core::ecs::events;
using namespace tarnwell::core::ecs::physics::events;

template <class S>
constexpr RunnerEntry System(std::string_view name) {
  return {name, [](RunnerBuild& build) { build.Systems.Add<S>(); }};
}

template <class C>
constexpr RunnerEntry OneFrame(std::string_view name) {
  return {name, [](RunnerBuild& build) { build.Systems.OneFrame<C>(); }};
}

// Dispatches the events that windows and services listen to.
void AddInvokeSystem(RunnerBuild& build) {
  auto invoke = build.Bus.NewInvokeSystem();
  invoke->IncSingleton<NotEnoughItemsEvent>()
      .IncSingleton<GameOverEvent>()
      .IncSingleton<PlayerUpgradeEvent>()
      .IncSingleton<PlayerDistrictChangedEvent>()
      .IncSingleton<PlayerLevelUpEvent>()
      .IncSingleton<PlayerDeadEvent>()
      .IncSingleton<PlayerWantedEvent>()
      .IncSingleton<PlayerExpChangedEvent>()
      .IncSingleton<guns::GunDataUpdatedEvent>()
      .IncSingleton<CreatePlayerEvent>()
      .IncSingleton<HealthChangeEvent>()
      .IncSingleton<InBattleModeEvent>()
      .IncSingleton<OutBattleModeEvent>()
      .IncSingleton<vulkrag::ScoreChangedEvent>()
      .IncSingleton<ShootingEvent>()
      .IncSingleton<vfx::PlayerPlayDamageEffectEvent>()
      .IncReplicant<DropCollectedEvent>();
  build.Systems.Add(std::move(invoke));
}

// Deletes this frame's events. The upgrade, level-up and death events are deleted by the systems
// that raise them; the others listed here without dispatch are read from the bus directly.
void AddDestroyEventsSystem(RunnerBuild& build) {
  auto destroy = build.Bus.GetDestroyEventsSystem(16);
  destroy->IncSingleton<NotEnoughItemsEvent>()
      .IncSingleton<CutsceneEndEvent>()
      .IncSingleton<GameOverEvent>()
      .IncSingleton<PlayerDistrictChangedEvent>()
      .IncSingleton<PlayerWantedEvent>()
      .IncSingleton<PlayerExpChangedEvent>()
      .IncSingleton<guns::RefillAmmoEvent>()
      .IncSingleton<guns::GunDataUpdatedEvent>()
      .IncSingleton<CreatePlayerEvent>()
      .IncSingleton<HealthChangeEvent>()
      .IncSingleton<InBattleModeEvent>()
      .IncSingleton<OutBattleModeEvent>()
      .IncSingleton<vulkrag::ScoreChangedEvent>()
      .IncSingleton<DeactivateBattleModeEvent>()
      .IncSingleton<vfx::PlayerPlayDamageEffectEvent>()
      .IncSingleton<ShootingEvent>()
      .IncReplicant<DropCollectedEvent>()
      .IncReplicant<damage::DamageEvent>()
      .IncReplicant<KilledEvent>();
  build.Systems.Add(std::move(destroy));
}

}  // namespace

const std::vector<RunnerEntry>& UpdateGroupEntries() {
  static const std::vector<RunnerEntry> entries = {
      System<player::CreatePlayerSystem>("CreatePlayerSystem"),
      System<cheats::CheatsSystem>("CheatsSystem"),
      System<CopyTransformSystem>("CopyTransformSystem"),
      System<ChangeTransformSystem>("ChangeTransformSystem"),
      System<LerpTransformSystem>("LerpTransformSystem"),
      System<traffic::InitializeTrafficSystem>("InitializeTrafficSystem"),
      System<guns::LoadGunSystem>("LoadGunSystem"),
      System<car::CarHealthSystem>("CarHealthSystem"),
      System<car::CarFlipSystem>("CarFlipSystem"),
      System<explosion::ExplosionSystem>("ExplosionSystem"),
      System<police::PoliceCarSystem>("PoliceCarSystem"),
      System<police::PoliceManSystem>("PoliceManSystem"),
      System<police::PoliceHelicopterSystem>("PoliceHelicopterSystem"),
      System<helicopter::HelicopterHealthSystem>("HelicopterHealthSystem"),
      System<helicopter::ApplyCriticalHelicopterSystem>("ApplyCriticalHelicopterSystem"),
      System<health::HpBarSystem>("HpBarSystem"),
      System<health::PlayerHealthSystem>("PlayerHealthSystem"),
      System<health::NpcHealthSystem>("NpcHealthSystem"),
      System<health::HealthRegenSystem>("HealthRegenSystem"),
      System<movement::ProcessPanicCommandsSystem>("ProcessPanicCommandsSystem"),
      OneFrame<npc::PanicActivatedComp>("OneFrame<PanicActivatedComp>"),
      System<npc::PanicSystem>("PanicSystem"),
      System<district::DistrictSystem>("DistrictSystem"),
      System<traffic::TrafficControlSystem>("TrafficControlSystem"),
      System<time_control::TimeSystem>("TimeSystem"),
      System<items::new_state::UpdateNewItemsSystem>("UpdateNewItemsSystem"),
      System<camera::CameraDistanceSystem>("CameraDistanceSystem"),
      System<player::RespawnPlayerSystem>("RespawnPlayerSystem"),
      System<input::ReadInputSystem>("ReadInputSystem"),
      System<car::ai::AiCarChaseSystem>("AiCarChaseSystem"),
      System<camera::CameraDirectionSystem>("CameraDirectionSystem"),
      System<movement::MoveInputSystem>("MoveInputSystem"),
      System<car::CarControllerSystem>("CarControllerSystem"),
      System<shoot::ManualAttackTargetDetectSystem>("ManualAttackTargetDetectSystem"),
      System<shoot::AttackTargetDetectSystem>("AttackTargetDetectSystem"),
      System<shoot::AttackTargetSelectSystem>("AttackTargetSelectSystem"),
      System<movement::LookAtShootTargetSystem>("LookAtShootTargetSystem"),
      System<shoot::AttackTargetLeaveSystem>("AttackTargetLeaveSystem"),
      System<shoot::AimSystem>("AimSystem"),
      System<shoot::AttackSystem>("AttackSystem"),
      OneFrame<shoot::CanAttackComp>("OneFrame<CanAttackComp>"),
      System<enemies::RetreatSystem>("RetreatSystem"),
      System<death::CorpseSystem>("CorpseSystem"),
      System<spawn::SpawnNpcSystem>("SpawnNpcSystem"),
      System<SpawnSystem>("SpawnSystem"),
      System<rag_doll::RagDollSystem>("RagDollSystem"),
      System<car::EmptyCarSystem>("EmptyCarSystem"),
      System<RemoveMeshCollidersSystem>("RemoveMeshCollidersSystem"),
      System<player::SetPlayerCameraSystem>("SetPlayerCameraSystem"),
      System<movement::AgentMoveSystem>("AgentMoveSystem"),
      System<SleepSystem>("SleepSystem"),
      System<shoot::GunDelaySystem>("GunDelaySystem"),
      System<AddForceSystem>("AddForceSystem"),
      System<LifetimeSystem>("LifetimeSystem"),
      System<death::DieSystem>("DieSystem"),
      System<death::DeadSystem>("DeadSystem"),
      System<death::UnderworldDeathSystem>("UnderworldDeathSystem"),
      System<world_state::WorldObjectsStateSystem>("WorldObjectsStateSystem"),
      System<physics::PenetrationCollidersBakeSystem>("PenetrationCollidersBakeSystem"),
      System<physics::PenetrationBodyBakeSystem>("PenetrationBodyBakeSystem"),
      System<physics::PenetrationPhysicsSystem>("PenetrationPhysicsSystem"),
      System<animation_controller::AnimationControllerSystem>("AnimationControllerSystem"),
      System<vfx::weapon_vfx::WeaponVfxSystem>("WeaponVfxSystem"),
      OneFrame<shoot::ManualAttackComp>("OneFrame<ManualAttackComp>"),
      OneFrame<shoot::ManualAttackTargetComp>("OneFrame<ManualAttackTargetComp>"),
      OneFrame<shoot::AttackComp>("OneFrame<AttackComp>"),
      System<vulkrag::PlayerCollisionSystem>("PlayerCollisionSystem"),
      System<vulkrag::AnimatorPenetrationResistanceSystem>("AnimatorPenetrationResistanceSystem"),
      System<rag_doll::ActivateRagDollSystem>("ActivateRagDollSystem"),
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
      System<movement::WayPointSystem>("WayPointSystem"),
      System<movement::PlayerFollowSystem>("PlayerFollowSystem"),
      System<movement::patrol::PatrolSystem>("PatrolSystem"),
      System<vfx::DamageEffectSystem>("DamageEffectSystem"),
      System<vfx::ObjectHightlightSysytem>("ObjectHightlightSysytem"),
      System<movement::AgentFollowTargetMonoEntitySystem>("AgentFollowTargetMonoEntitySystem"),
      System<movement::AgentFollowSystem>("AgentFollowSystem"),
      OneFrame<movement::AgentStopFollowComp>("OneFrame<AgentStopFollowComp>"),
      System<vulkrag::MagnetDelaySystem>("MagnetDelaySystem"),
      System<items::DropItemSpawnSystem>("DropItemSpawnSystem"),
      System<items::DropDisappearSystem>("DropDisappearSystem"),
      System<items::DeadDropSystem>("DeadDropSystem"),
      System<items::CollectItemSystem>("CollectItemSystem"),
      System<vfx::CollectItemNumbersSystem>("CollectItemNumbersSystem"),
      System<ImpactSystem>("ImpactSystem"),
      System<vfx::DeadCarVfxSystem>("DeadCarVfxSystem"),
      System<optimization::OffSightSystem>("OffSightSystem"),
      System<optimization::UnloadSystem>("UnloadSystem"),
      System<vfx::PlayerVfxSystem>("PlayerVfxSystem"),
      System<vfx::VfxNumbersSystem>("VfxNumbersSystem"),
      System<interactions::InteractionSystem>("InteractionSystem"),
      System<interactions::InteractionAnimationSystem>("InteractionAnimationSystem"),
      System<DestroyOnDeleteSystem>("DestroyOnDeleteSystem"),
      System<DestroySystemOf<shoot::AttackTargetsComp>>("DestroySystem"),
      System<optimization::VisibilitySystem>("VisibilitySystem"),
      System<culling::ParticleCullingSystem>("ParticleCullingSystem"),
      System<optimization::DisableByDistanceSystem>("DisableByDistanceSystem"),
      System<optimization::UnloadOutCameraSystem>("UnloadOutCameraSystem"),
      System<tutorial::TutorialSystem>("TutorialSystem"),
      System<haptic::HapticSystem>("HapticSystem"),
      System<parent::ConnectParentSystem>("ConnectParentSystem"),
      System<upgrades::UpgradesSystem>("UpgradesSystem"),
      System<vulkrag::TargetSystem>("TargetSystem"),
      System<enemies::DontCountEnemiesTimerSystem>("DontCountEnemiesTimerSystem"),
      System<analytics::AnalyticsSystem>("AnalyticsSystem"),
      System<analytics::PlayerMovementAnalyticsSystem>("PlayerMovementAnalyticsSystem"),
      {"InvokeSystem", AddInvokeSystem},
      {"DestroyEventsSystem", AddDestroyEventsSystem},
      OneFrame<OnTriggerEnterEvent>("OneFrame<OnTriggerEnterEvent>"),
      OneFrame<OnTriggerExitEvent>("OneFrame<OnTriggerExitEvent>"),
      OneFrame<OnCollisionEnterEvent>("OneFrame<OnCollisionEnterEvent>"),
      OneFrame<OnCollisionStayEvent>("OneFrame<OnCollisionStayEvent>"),
      OneFrame<OnCollisionExitEvent>("OneFrame<OnCollisionExitEvent>"),
      OneFrame<BecameVisibleEvent>("OneFrame<BecameVisibleEvent>"),
      OneFrame<BecameInvisibleEvent>("OneFrame<BecameInvisibleEvent>"),
  };
  return entries;
}

const std::vector<RunnerEntry>& PhysicsGroupEntries() {
  static const std::vector<RunnerEntry> entries = {
      System<physics::GroundCheckSystem>("GroundCheckSystem"),
      OneFrame<OnTriggerStayEvent>("OneFrame<OnTriggerStayEvent>"),
  };
  return entries;
}

}  // namespace tarnwell::core::ecs
