/*
 * Declares the system that walks a reloading enemy to a retreat point, with two filters split by
 * RetreatingComp, so that an enemy is either waiting to be sent or already on its way.
 */
#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/police/retreat_components.h"

namespace tarnwell::core::ecs::enemies {

// Sends an armed enemy that reloads in battle to its next retreat point, and ends the retreat
// when it arrives.
class RetreatSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kRetreatSpeed = 2.0f;  // m/s

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, ready_, retreating_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  // Excluding RetreatingComp keeps an enemy from being given another point while it is still
  // walking.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::HumanComp, common::GameObjectComp, battle::BattleModeComp,
                       RetreatToComp, shoot::GunReloadComp>,
      engine::ecs::Exc<player::PlayerComp, RetreatingComp>>
      ready_;
  // Battle and reload are not required here, so a retreat runs to its end even if either stops
  // first.
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp, common::GameObjectComp, RetreatToComp,
                                          RetreatingComp, movement::AgentComp>,
                         engine::ecs::Exc<player::PlayerComp>>
      retreating_;
};

}  // namespace tarnwell::core::ecs::enemies
