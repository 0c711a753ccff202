#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Follows the tutorial and reports it: "tarnwell: tutorial: played T, steps S1 S2 ..., elements
// highlighted N, completed C1 C2 ..." (`none` for an empty list). The steps are the onboarding
// steps the tutorial graphs name that reached the attribution service, in order.
class TutorialReport {
 public:
  explicit TutorialReport(engine::scene::World& world);
  TutorialReport(const TutorialReport&) = delete;
  TutorialReport& operator=(const TutorialReport&) = delete;

  std::string SummaryLine() const;

 private:
  void Watch();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  std::vector<std::string> played_;
  std::set<std::string> highlighted_;
  std::set<std::string> graphSteps_;
  std::set<std::string> graphsRead_;
};

}  // namespace tarnwell::app
