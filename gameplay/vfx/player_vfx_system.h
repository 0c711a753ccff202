#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/pooling/poolable_particles.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/effect_prefab.h"

namespace tarnwell::core::ecs::vfx {

// The monster's own effects: a level-up effect that follows it, sized like it, when it grows or
// buys an upgrade; a pooled disappear effect where it dies.
class PlayerVfxSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, eventBus_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Level-up effects requested, for the run's summary.
  long long LevelUps() const { return levelUps_; }

 private:
  void LevelUp(const common::GameObjectComp& player);
  void Disappear(const common::GameObjectComp& player);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  EffectPrefab<engine::scene::GameObject> levelUpPrefab_{"PlayerLevelUpEffectPrefab"};
  EffectPrefab<pooling::PoolableParticles> disappearPrefab_{"PlayerDisappearEffectPrefab"};
  long long levelUps_ = 0;
};

}  // namespace tarnwell::core::ecs::vfx
