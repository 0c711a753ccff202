#pragma once

#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Declares the game won while a player's body has more than `WinScore` score.
class GameWinCheckSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float WinScore = 10000.0f;

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(players_, eventBus_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, SizeDataComp>> players_;
  engine::ecs::Custom<EventBus> eventBus_;
};

}  // namespace tarnwell::core::ecs::vulkrag
