/*
 * Gives each new player a movement timer, then advances the timers and sends a position event
 * whenever one reaches the report interval. The timers run on even when there is no analytics
 * service.
 */
#include "telemetry/game_analytics/player_movement_analytics_system.h"

#include "core/common/frame_time.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_system.h"

namespace tarnwell::core::ecs::analytics {

void PlayerMovementAnalyticsSystem::Run(engine::ecs::EcsSystems&) {
  for (int player : _newPlayer) _movementPool->Add(player);

  const float dt = common::FrameDeltaTime(_time, "PlayerMovementAnalyticsSystem");
  for (int player : _player) {
    MovementAnalyticsComp& movement = _movementPool->Get(player);
    movement.Time += dt;
    movement.TimeFromStart += dt;
    if (movement.Time < kReportInterval) continue;
    // One report a frame; a long frame leaves the rest for the next.
    movement.Time -= kReportInterval;
    if (!_analyticsService) continue;
    const quillast::analytics::ParameterMap values{
        {"coordinates_exact", CoordinatesText(_goPool->Get(player))},
        {"coordinates_block", std::monostate{}},
        {"time_from_stage_start", movement.TimeFromStart},
    };
    _analyticsService->SendEvent(tarnwell::analytics::EventsIds::PlayerMovement, &values, nullptr);
  }
}

}  // namespace tarnwell::core::ecs::analytics
