#pragma once

#include <array>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"

namespace tarnwell::core::ecs::cheats {

// Debug keys, each acting once in the frame it goes down, in this order: C asks for police round
// every player, P makes people panic round every player, K kills every player, R throws every
// person (not the player, not one already down) into rag-doll for 5 s.
class CheatsSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr const char* kSpawnPoliceKey = "<Keyboard>/c";
  static constexpr const char* kPanicKey = "<Keyboard>/p";
  static constexpr const char* kKillKey = "<Keyboard>/k";
  static constexpr const char* kRagDollKey = "<Keyboard>/r";
  static constexpr std::array<const char*, 4> kKeys = {kSpawnPoliceKey, kPanicKey, kKillKey,
                                                       kRagDollKey};
  static constexpr float kPoliceRadius = 15.0f;
  static constexpr float kRagDollTime = 5.0f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_world, _humanFilter, _playerFilter, _gameObjectPool, _healthPool, _lastDamagePool,
            _panicCommandPool, _activeRagDollPool, _gameConfig);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void SpawnPoliceAround();
  void Panic();
  void KillPlayers();
  void RagDollHumans();
  bool PlayerPosition(int entity, glm::vec3& position) const;

  engine::ecs::EcsWorld* _world = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp>,
                         engine::ecs::Exc<player::PlayerComp, rag_doll::ActiveRagDollComp>>
      _humanFilter;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>> _playerFilter;
  engine::ecs::EcsPool<common::GameObjectComp>* _gameObjectPool = nullptr;
  engine::ecs::EcsPool<health::HealthComp>* _healthPool = nullptr;
  engine::ecs::EcsPool<damage::LastDamageComp>* _lastDamagePool = nullptr;
  engine::ecs::EcsPool<movement::PanicCommandComp>* _panicCommandPool = nullptr;
  engine::ecs::EcsPool<rag_doll::ActiveRagDollComp>* _activeRagDollPool = nullptr;
  engine::ecs::Custom<configs::GameConfig> _gameConfig;
};

}  // namespace tarnwell::core::ecs::cheats
