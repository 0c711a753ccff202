#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/player_loop.h"
#include "telemetry/game_analytics/analytics_system.h"

namespace engine::scene {
class World;
}
namespace quillast::analytics {
class AnalyticsService;
}

namespace tarnwell::app {

// What the game's analytics reported: "tarnwell: game analytics: AttemptStart A, PlayerDeath D,
// AttemptEnd E, PlayerMovement M, LevelTechPerformance T, samples S, police units counted K".
// The events are those handed to the back-ends (the debug-log one among them); the samples and
// the police count are those of every level's analytics system of the run.
class GameAnalyticsReport {
 public:
  explicit GameAnalyticsReport(engine::scene::World& world);
  GameAnalyticsReport(const GameAnalyticsReport&) = delete;
  GameAnalyticsReport& operator=(const GameAnalyticsReport&) = delete;
  ~GameAnalyticsReport();

  std::string SummaryLine() const;

 private:
  using Figures = core::ecs::analytics::AnalyticsSystem::Figures;
  void Watch();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  quillast::analytics::AnalyticsService* service_ = nullptr;
  std::uint64_t subscription_ = 0;
  std::map<std::string, long long> delivered_;
  std::vector<std::shared_ptr<const Figures>> figures_;
};

}  // namespace tarnwell::app
