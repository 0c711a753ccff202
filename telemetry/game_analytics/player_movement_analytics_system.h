/*
 * Declares the system that reports the player's position at a steady interval, and the timer
 * component it keeps on the player's entity. One filter finds players still without a timer, the
 * other those ready to be reported.
 */
#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "telemetry/analytics/i_analytics_service.h"

namespace tarnwell::core::ecs::analytics {

// Reports where the monster is every 5 s of game time.
class PlayerMovementAnalyticsSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kReportInterval = 5.0f;

  struct MovementAnalyticsComp {
    float Time = 0;           // seconds since the last report
    // Never reset by a report, unlike Time.
    float TimeFromStart = 0;  // seconds since the component was added
  };

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_newPlayer, _player, _movementPool, _goPool, _analyticsService, _time);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  // Adding the component takes a player out of this filter, so each gets it once.
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>,
                         engine::ecs::Exc<MovementAnalyticsComp>>
      _newPlayer;
  // Needs a game object as well, since the position is read from it; without one the timer stands
  // still.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<player::PlayerComp, common::GameObjectComp, MovementAnalyticsComp>>
      _player;
  engine::ecs::EcsPool<MovementAnalyticsComp>* _movementPool = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* _goPool = nullptr;
  engine::ecs::Custom<quillast::analytics::IAnalyticsService> _analyticsService;
  engine::ecs::Custom<engine::scene::Time> _time;
};

}  // namespace tarnwell::core::ecs::analytics
