#pragma once

#include <string>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the level's cars every frame and reports by the end of the run:
// "tarnwell: cars: N, AI driven A, patrol laps L, driven D m" (N: cars still alive; A: those an AI
// driver or the traffic package drives now; L: laps the AI-driven patrol cars completed, as their
// patrol records count them; D: ground distance covered by cars while someone drives them: an AI
// driver, a player sitting in them or the traffic package).
class CarReport {
 public:
  explicit CarReport(engine::scene::World& world);
  CarReport(const CarReport&) = delete;
  CarReport& operator=(const CarReport&) = delete;

  std::string SummaryLine() const;
  int PatrolLaps() const { return laps_; }
  double Driven() const { return driven_; }

 private:
  struct Seen {
    glm::vec3 position{0.0f};
    int laps = 0;  // the patrol record's count when last seen
  };
  void Watch();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  std::unordered_map<int, Seen> seen_;  // by entity
  int laps_ = 0;
  double driven_ = 0.0;
};

}  // namespace tarnwell::app
