#pragma once

#include <string>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the city's people every frame and reports what they did by the end of the run:
// "tarnwell: people: N, walking W, waypoints reached R, walked D m" (N: live humans other than
// the player; W: those walking to a target now; R: waypoint arrivals that sent someone on, seen
// as a walker's target moving to another waypoint; D: ground distance covered by all of them).
class PeopleReport {
 public:
  explicit PeopleReport(engine::scene::World& world);
  PeopleReport(const PeopleReport&) = delete;
  PeopleReport& operator=(const PeopleReport&) = delete;

  std::string SummaryLine() const;
  int WaypointsReached() const { return reached_; }
  double Walked() const { return walked_; }

 private:
  struct Seen {
    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f};
  };
  void Watch();

  engine::scene::PhaseRegistration watch_;
  std::unordered_map<int, Seen> seen_;  // by entity
  int reached_ = 0;
  double walked_ = 0.0;
};

}  // namespace tarnwell::app
