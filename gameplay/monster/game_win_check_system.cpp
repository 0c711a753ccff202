/*
 * Compares the score of each player body with the winning limit on every run and raises the
 * game-over event, marked as a win, when it is exceeded.
 */
#include "gameplay/monster/game_win_check_system.h"

#include "core/event_bus/bus_events.h"

namespace tarnwell::core::ecs::vulkrag {

void GameWinCheckSystem::Run(engine::ecs::EcsSystems&) {
  if (!eventBus_) return;
  auto& sizes = players_.Pool<SizeDataComp>();
  for (int player : players_) {
    // The limit itself is not enough: a score of 10000 is skipped, 10001 wins.
    if (sizes.Get(player).Score <= WinScore) continue;
    eventBus_->NewEventSingleton<events::GameOverEvent>().IsWin = true;
  }
}

}  // namespace tarnwell::core::ecs::vulkrag
