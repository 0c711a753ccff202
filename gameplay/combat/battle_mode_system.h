#pragma once

#include "core/common/common_components.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"

namespace tarnwell::core::ecs::battle {

// Puts the owner of a battle-mode trigger into battle mode while an enemy human stands within the
// trigger's radius, lets battle mode time out, and ends it for every player on request. Not part
// of the level's runner.
class BattleModeSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, triggers_, humans_, battles_, players_, fractions_, playerMarks_, eventBus_,
            time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void ScanTrigger(int triggerEntity);
  void CountDown(float dt);
  void Deactivate();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<BattleModeTriggerComp>> triggers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp, common::GameObjectComp>> humans_;
  engine::ecs::EcsFilter<engine::ecs::Inc<BattleModeComp>> battles_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, BattleModeComp>> players_;
  engine::ecs::EcsPool<shoot::FractionComp>* fractions_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* playerMarks_ = nullptr;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::battle
