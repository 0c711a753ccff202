#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/optimisation_components.h"

namespace tarnwell::core::ecs::optimization {

// Switches marked objects off while they stand at OptimizeDistance or farther from the monster
// (the last player in filter order), on again when nearer. Without a player nothing changes.
class DisableByDistanceSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(marked_, players_, config_); }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Objects switched off so far, for the run's summary.
  long long SwitchedOff = 0;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableByDistanceComp, common::GameObjectComp>> marked_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::Custom<configs::GameConfig> config_;
};

}  // namespace tarnwell::core::ecs::optimization
