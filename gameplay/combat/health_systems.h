#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::core::ecs::health {

// Shows a health bar from a refresh, keeps it up for its show time, fades it over one second and
// hides it; a dead entity's bar fades at once.
class HpBarSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(refresh_, shown_, hidden_, dead_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Progress shown for the health; 0 when the maximum is not positive.
  static float Progress(const HealthComp& health);

 private:
  using HpBarComp = health_bar::HpBarComp;
  using HpBarUpdateComp = health_bar::HpBarUpdateComp;
  void Update(int entity, float dt);

  engine::ecs::EcsFilter<engine::ecs::Inc<HpBarComp, health_bar::RefreshHpBarRequest>> refresh_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HpBarComp, HealthComp, HpBarUpdateComp>> shown_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HpBarComp, HealthComp>, engine::ecs::Exc<HpBarUpdateComp>>
      hidden_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HpBarComp, HpBarUpdateComp, death::DeadComp>> dead_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Ends the attempt when the player's health runs out.
class PlayerHealthSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, config_, eventBus_, items_, playerService_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<HealthComp, common::GameObjectComp, player::PlayerComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp>>
      players_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<items::ItemsService> items_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
};

// Turns a human whose health ran out into a dying ragdoll.
class NpcHealthSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, humans_, config_, eventBus_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<HealthComp, common::GameObjectComp, common::HumanComp>,
                         engine::ecs::Exc<death::DeadComp, death::DieComp>>
      humans_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
};

// Regenerates health, counts down regeneration blocks and applies timed healing.
class HealthRegenSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, regenerating_, blocked_, restoring_, eventBus_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<HealthComp, HealthRegenComp>,
                         engine::ecs::Exc<BlockHealthRegenComp, death::DeadComp, death::DieComp>>
      regenerating_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HealthRegenComp, BlockHealthRegenComp>> blocked_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HealthComp, HealthRestoreComp>> restoring_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Moves the object of the body's first collider link to the dead layer, remembering its layer.
void MoveToDeadLayer(engine::scene::GameObject& body, int deadLayer);

}  // namespace tarnwell::core::ecs::health
