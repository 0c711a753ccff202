/*
 * Lists the last part of the update group and closes the frame. Movement, effects, drops,
 * unloading, tutorial and analytics systems come first; then the bus events are dispatched to
 * listeners and deleted, and the physics and visibility events are removed. Two entries use
 * functions of this file instead of the System helper, because their systems are made by the event
 * bus and must be told which event types they handle. Dispatch has to stay ahead of deletion, or
 * listeners would miss the frame's events.
 */
#include "core/runner/runner_entry_slices.h"

#include "core/common/body_request_systems.h"
#include "core/common/destroy_systems.h"
#include "core/common/parent_systems.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/gun_events.h"
#include "core/event_bus/score_events.h"
#include "core/event_bus/vfx_events.h"
#include "core/physics/physics_events.h"
#include "gameplay/items/collect_item_system.h"
#include "gameplay/items/drop_systems.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/upgrades_system.h"
#include "gameplay/monster/magnet_delay_system.h"
#include "gameplay/monster/target_system.h"
#include "gameplay/movement/follow_systems.h"
#include "gameplay/movement/patrol_system.h"
#include "gameplay/movement/waypoint_system.h"
#include "gameplay/police/enemy_spawn_system.h"
#include "gameplay/vfx/damage_effect_system.h"
#include "gameplay/vfx/dead_car_vfx_system.h"
#include "gameplay/vfx/number_systems.h"
#include "gameplay/vfx/object_hightlight_sysytem.h"
#include "gameplay/vfx/player_vfx_system.h"
#include "gameplay/world/disable_by_distance_system.h"
#include "gameplay/world/interaction_animation_system.h"
#include "gameplay/world/interaction_system.h"
#include "gameplay/world/optimisation_visibility_system.h"
#include "gameplay/world/particle_culling_system.h"
#include "gameplay/world/unload_off_sight_system.h"
#include "gameplay/world/unload_out_camera_system.h"
#include "gameplay/world/unload_system.h"
#include "presentation/audio/haptic_systems.h"
#include "presentation/tutorial/tutorial_system.h"
#include "telemetry/game_analytics/analytics_system.h"
#include "telemetry/game_analytics/player_movement_analytics_system.h"

namespace tarnwell::core::ecs::slices {

using namespace tarnwell::core::ecs::common;
using namespace tarnwell::core::ecs::events;
using namespace tarnwell::core::ecs::physics::events;

namespace {

// Dispatches the events that windows and services listen to.
void AddInvokeSystem(RunnerBuild& build) {
  // The bus makes the system and the group takes it over, so this runs once for each runner that
  // is started, with that runner's own bus.
  auto invoke = build.Bus.NewInvokeSystem();
  // An event type missing here is not passed on by this system, though systems can still read it
  // from the bus. DamageEvent, for example, is only in the deletion list. The kind has to agree
  // between the two lists: DropCollectedEvent is a replicant in both, the other types here are
  // singletons.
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
  // All event types are named before this point, since the move gives invoke up.
  build.Systems.Add(std::move(invoke));
}

// Deletes this frame's events. The upgrade, level-up and death events are deleted by the systems
// that raise them; the others listed here without dispatch are read from the bus directly.
void AddDestroyEventsSystem(RunnerBuild& build) {
  auto destroy = build.Bus.GetDestroyEventsSystem(16);
  // A new bus event needs a line here unless the system that raises it also deletes it; otherwise
  // it would still be on the bus in the next frame. GameOverEvent is in both lists, so it is
  // dispatched and then deleted. PlayerDeadEvent is only dispatched above, and deleting it here as
  // well would take that job from its own system. CutsceneEndEvent, RefillAmmoEvent,
  // DeactivateBattleModeEvent, DamageEvent and KilledEvent are deleted without dispatch.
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

// New gameplay systems go above InvokeSystem. Below DestroyEventsSystem a system would no longer
// find the bus events deleted there, and an event it raised would stay until the next frame's
// deletion.
std::vector<RunnerEntry> WorldEntries() {
  // AgentStopFollowComp is removed after both agent follow systems, so each can react to it.
  // DropItemSpawnSystem precedes DeadDropSystem, so a spawn request left by the latter waits one
  // frame. CollectItemNumbersSystem directly follows CollectItemSystem and can show its result at
  // once. The seven clean-ups at the end keep trigger, collision and visibility events readable
  // for the whole update group. With two fixed steps between two updates, enter events of both are
  // still there, whereas stay events of triggers are cleared in each fixed step by the physics
  // group.
  return {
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
}

}  // namespace tarnwell::core::ecs::slices
