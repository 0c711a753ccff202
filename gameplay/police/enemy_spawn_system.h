#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/common_components.h"
#include "core/config/enemies_config.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/render/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/police/enemy_components.h"

namespace tarnwell::core::ecs::enemies {

// Keeps the wave of the player's score stage in force: its spawners keep their number of enemies
// alive, each new one placed on the spawn area just outside the camera's view.
//
// The configuration is checked once at initialisation: an empty SpawData, a spawner without
// templates or a template path that does not resolve is logged naming the field, and the
// spawner (or the template) is left out.
class EnemiesSpawnSystem final : public engine::ecs::IEcsInitSystem,
                                 public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float UpdateDelay = 1.0f;  // s from a score change to the stage choice

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, counted_, deadSpawned_, players_, waiting_, idle_, newStage_, spawners_,
            config_, bus_, time_, scene_, camera_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  // The configuration as kept: what the check left of GameConfig.EnemiesConfig.
  const configs::EnemiesConfig& Config() const { return enemiesConfig_; }
  // Spawn requests made so far.
  int Spawned() const { return spawned_; }

  // The faults of `config`, each naming its field; the bad spawners and templates are taken out.
  // `resolves` answers why a template path cannot be used, or empty when it can.
  static std::vector<std::string> CheckConfig(
      configs::EnemiesConfig& config,
      const std::function<std::string(const std::string&)>& resolves);

 private:
  void ChooseStage(float score, float dt);
  void ReplaceSpawners();
  void RunSpawners(const glm::vec3& playerPosition, float dt);
  void Spawn(int spawner, const EnemiesSpaner& record, const glm::vec3& playerPosition);
  engine::scene::Random& GetRandom();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<EnemySpawnerIdComp>, engine::ecs::Exc<DontCountEnemyComp>>
      counted_;
  engine::ecs::EcsFilter<engine::ecs::Inc<death::DeadComp, EnemySpawnerIdComp>> deadSpawned_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<player::PlayerComp, vulkrag::SizeDataComp, common::GameObjectComp>>
      players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<EnemiesSpawnSystemComp, UpdateEnemiesSpawnSystemComp>>
      waiting_;
  engine::ecs::EcsFilter<engine::ecs::Inc<EnemiesSpawnSystemComp>,
                         engine::ecs::Exc<UpdateEnemiesSpawnSystemComp>>
      idle_;
  engine::ecs::EcsFilter<engine::ecs::Inc<UpdateEnemiesSpawnConfigComp>> newStage_;
  engine::ecs::EcsFilter<engine::ecs::Inc<EnemiesSpaner>> spawners_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> bus_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::ecs::Custom<engine::render::Camera> camera_;

  configs::EnemiesConfig enemiesConfig_;
  engine::scene::Random random_{1};
  int spawned_ = 0;
};

// Drops an entity from its spawner's count once its do-not-count time has run out.
class DontCountEnemiesTimerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, timers_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DontCountEnemyTimerComp>,
                         engine::ecs::Exc<DontCountEnemyComp>>
      timers_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::enemies
