/*
 * Reads the frame's analytics tags, reports them to the tracker and deletes them so that each
 * counts once. Run first finds the player, then works through the weapon, theft, robbery, car
 * destruction and death tags in turn. The last two compare the dealer of the last hit with the
 * player.
 */
#include "telemetry/game_analytics/analytics_collection_system.h"

#include "engine/scene/transform.h"

namespace tarnwell::analytics::ecs {

using core::ecs::damage::EDamageReasonType;

void AnalyticsCollectionSystem::Run(engine::ecs::EcsSystems&) {
  // Stays -1 with no player. The comparisons also ask for dealer >= 0, or a missing dealer and a
  // missing player, both -1, would count as a match.
  int player = -1;
  for (int entity : _playerFilter) {
    player = entity;
    break;
  }
  AnalyticsTracker* tracker = _analyticsTracker.Value;
  for (int entity : _weaponSelectionAnalyticsFilter) {
    if (tracker) tracker->TrackWeapon(_weaponSelectionPool->Get(entity).Name);
    _weaponSelectionPool->Del(entity);
  }
  for (int entity : _theftAnalyticsFilter) {
    if (tracker) tracker->TrackCarTheft();
    _theftPool->Del(entity);
  }
  for (int entity : _robAnalyticsFilter) {
    if (tracker) tracker->TrackObjectRob();
    _robPool->Del(entity);
  }
  for (int entity : _carDestructionAnalyticsFilter) {
    // This filter asks only for the tag, so the last damage may be absent, and LiveDealer reads it
    // without checking.
    const int dealer = _lastDamagePool->Has(entity) ? LiveDealer(entity) : -1;
    if (tracker && dealer >= 0 && dealer == player) tracker->TrackCarDestruction();
    _carDestructionPool->Del(entity);
  }
  for (int entity : _killedEntitiesFilter) {
    Killed(entity, player);
    _deathPool->Del(entity);
  }
}

void AnalyticsCollectionSystem::Killed(int entity, int player) {
  AnalyticsTracker* tracker = _analyticsTracker.Value;
  if (!tracker) return;
  const int dealer = LiveDealer(entity);
  if (entity != player) {
    if (dealer >= 0 && dealer == player) tracker->TrackKill();
    return;
  }
  EDamageReasonType reason = _lastDamagePool->Get(entity).Reason;
  // A weapon death counts as a police one if the shooter is a live police unit; other reasons pass
  // through unchanged.
  if (reason == EDamageReasonType::Weapon && dealer >= 0 && _policeUnitPool->Has(dealer)) {
    reason = EDamageReasonType::Police;
  }
  const engine::scene::Transform* body = _goPool->Get(entity).Transform.Get();
  const glm::vec3 at = body ? body->Position() : glm::vec3(0.0f);
  tracker->TrackPlayerDeath(at.x, at.y, at.z, reason);
}

int AnalyticsCollectionSystem::LiveDealer(int entity) const {
  int dealer = -1;
  // Unpack fails when the dealer no longer exists, so its hit is credited to nobody.
  if (!_lastDamagePool->Get(entity).DealerEntity.Unpack(_world, dealer)) return -1;
  return dealer;
}

}  // namespace tarnwell::analytics::ecs
