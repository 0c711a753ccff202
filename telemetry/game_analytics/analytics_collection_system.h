/*
 * Declares the system that drains analytics tags into a tracker, with the filters that pick the
 * tagged entities and the pools that read and delete the tags. Inject has to come before Run,
 * since the pools start null and Run uses them unchecked. Killed decides what a death counts as,
 * and LiveDealer tells it who dealt the last hit.
 */
#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/police_components.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "telemetry/game_analytics/car_destruction_analytics_comp.h"
#include "telemetry/game_analytics/collection_analytics_comps.h"
#include "telemetry/game_analytics/death_analytics_comp.h"

namespace tarnwell::analytics::ecs {

// Turns the analytics tags of the frame into the tracker's statistics and removes them. No level
// runs it: the tags stay on their entities.
class AnalyticsCollectionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  // A filter or pool added below has to be listed here too, or Run would use it unfilled.
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_world, _playerFilter, _weaponSelectionAnalyticsFilter, _theftAnalyticsFilter,
            _robAnalyticsFilter, _carDestructionAnalyticsFilter, _killedEntitiesFilter,
            _weaponSelectionPool, _theftPool, _robPool, _carDestructionPool, _deathPool,
            _lastDamagePool, _goPool, _policeUnitPool, _analyticsTracker);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  // Reports the player's own death with place and reason, and another entity's as a kill if the
  // player dealt the last hit. Reads the last damage unchecked, and the game object too for the
  // player.
  void Killed(int entity, int player);
  // The living dealer of the entity's last hit, or -1.
  int LiveDealer(int entity) const;

  template <class T>
  using Only = engine::ecs::EcsFilter<engine::ecs::Inc<T>>;

  engine::ecs::EcsWorld* _world = nullptr;
  // Run takes the first match as the player and ignores the rest.
  Only<core::ecs::player::PlayerComp> _playerFilter;
  Only<core::ecs::analytics::WeaponSelectionAnalyticsComp> _weaponSelectionAnalyticsFilter;
  Only<core::ecs::analytics::TheftAnalyticsComp> _theftAnalyticsFilter;
  Only<core::ecs::analytics::RobAnalyticsComp> _robAnalyticsFilter;
  Only<core::ecs::analytics::CarDestructionAnalyticsComp> _carDestructionAnalyticsFilter;
  // Requires the components that Killed reads without checking. An entity with the death tag that
  // lacks one of the other three isn't matched, so its tag stays.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<core::ecs::death::DeadComp, core::ecs::damage::LastDamageComp,
                       core::ecs::analytics::DeathAnalyticsComp, core::ecs::common::GameObjectComp>>
      _killedEntitiesFilter;
  engine::ecs::EcsPool<core::ecs::analytics::WeaponSelectionAnalyticsComp>* _weaponSelectionPool =
      nullptr;
  engine::ecs::EcsPool<core::ecs::analytics::TheftAnalyticsComp>* _theftPool = nullptr;
  engine::ecs::EcsPool<core::ecs::analytics::RobAnalyticsComp>* _robPool = nullptr;
  engine::ecs::EcsPool<core::ecs::analytics::CarDestructionAnalyticsComp>* _carDestructionPool =
      nullptr;
  engine::ecs::EcsPool<core::ecs::analytics::DeathAnalyticsComp>* _deathPool = nullptr;
  engine::ecs::EcsPool<core::ecs::damage::LastDamageComp>* _lastDamagePool = nullptr;
  engine::ecs::EcsPool<core::ecs::common::GameObjectComp>* _goPool = nullptr;
  engine::ecs::EcsPool<core::ecs::police::PoliceUnitComp>* _policeUnitPool = nullptr;
  // Its Value may be null: the matched tags are then still deleted, but nothing is reported.
  engine::ecs::Custom<AnalyticsTracker> _analyticsTracker;
};

}  // namespace tarnwell::analytics::ecs
