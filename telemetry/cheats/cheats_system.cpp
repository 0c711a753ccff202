/*
 * Polls four debug keys on each Run and applies them to the ECS world. Police and panic become
 * request components on new entities, while killing and rag-doll write to components of the people
 * themselves. Inject has to fill the pools and filters before the first Run.
 */
#include "telemetry/cheats/cheats_system.h"

#include "engine/input/input_system.h"
#include "engine/scene/transform.h"
#include "telemetry/cheats/spawn_police_around_comp.h"

namespace tarnwell::core::ecs::cheats {

void CheatsSystem::Run(engine::ecs::EcsSystems&) {
  const auto& input = engine::input::InputSystem::Default();
  if (input.WasPressedThisFrame(kSpawnPoliceKey)) SpawnPoliceAround();
  if (input.WasPressedThisFrame(kPanicKey)) Panic();
  if (input.WasPressedThisFrame(kKillKey)) KillPlayers();
  if (input.WasPressedThisFrame(kRagDollKey)) RagDollHumans();
}

// On false, position is left untouched and the callers skip that player.
bool CheatsSystem::PlayerPosition(int entity, glm::vec3& position) const {
  if (!_gameObjectPool->Has(entity)) return false;
  const auto& transform = _gameObjectPool->Get(entity).Transform;
  if (!transform) return false;
  position = transform->Position();
  return true;
}

void CheatsSystem::SpawnPoliceAround() {
  for (int entity : _playerFilter) {
    glm::vec3 at(0.0f);
    if (!PlayerPosition(entity, at)) continue;
    auto& request = _world->GetPool<wanted::SpawnPoliceAroundComp>().Add(_world->NewEntity());
    request.Center = at;
    request.Radius = kPoliceRadius;
  }
}

void CheatsSystem::Panic() {
  // Without a configuration the command is still issued, with radius 0.
  const float radius = _gameConfig ? _gameConfig->PlayerConfig.ActRadius : 0.0f;
  for (int entity : _playerFilter) {
    glm::vec3 at(0.0f);
    if (!PlayerPosition(entity, at)) continue;
    auto& command = _panicCommandPool->Add(_world->NewEntity());
    command.Position = at;
    command.Radius = radius;
  }
}

void CheatsSystem::KillPlayers() {
  for (int entity : _playerFilter) {
    if (!_healthPool->Has(entity)) continue;
    auto& health = _healthPool->Get(entity);
    auto& last =
        _lastDamagePool->Has(entity) ? _lastDamagePool->Get(entity) : _lastDamagePool->Add(entity);
    // The damage must be recorded before health is cleared: a player with 70 health gets Damage
    // 70, where the reverse order would record 0.
    last.Damage = health.Health;
    last.Reason = damage::EDamageReasonType::Cheat;
    health.Health = 0;
  }
}

// The filter excludes people who already have ActiveRagDollComp, so Add never meets an existing
// one.
void CheatsSystem::RagDollHumans() {
  // The filter is walked safely while each person leaves it.
  for (int entity : _humanFilter) _activeRagDollPool->Add(entity).Time = kRagDollTime;
}

}  // namespace tarnwell::core::ecs::cheats
