#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "core/event_bus/event_bus.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the police every frame and reports by the end of the run: "tarnwell: police: spawned N
// (officers N, cars N, helicopters N), hits on the monster N, damage taken X, game over at T s"
// (or "game over: none"). A unit counts as spawned when its entity first shows up as a police
// unit; a hit is a frame in which the monster lost health to a police unit, the damage the
// health it lost that way; the game over time is when the attempt ended, on the game's clock.
class PoliceReport {
 public:
  explicit PoliceReport(engine::scene::World& world);
  PoliceReport(const PoliceReport&) = delete;
  PoliceReport& operator=(const PoliceReport&) = delete;

  std::string SummaryLine() const;
  int Spawned() const { return officers_ + cars_ + helicopters_; }
  int Hits() const { return hits_; }

 private:
  void Watch();
  void CountUnits();
  void CountHits();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  core::EventBus* bus_ = nullptr;
  core::EventBus::ActionDisposable gameOver_;
  std::unordered_set<int> live_;  // police unit entities seen last frame
  int officers_ = 0, cars_ = 0, helicopters_ = 0;
  int hits_ = 0;
  double damage_ = 0.0;
  int player_ = -1;
  float lastHealth_ = 0.0f;
  std::optional<double> gameOverAt_;
};

}  // namespace tarnwell::app
