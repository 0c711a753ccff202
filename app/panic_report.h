#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/player_loop.h"
#include "gameplay/world/district_components.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the city's panic and the monster's district every frame and reports by the end of the
// run: "tarnwell: panic: started N, calmed C, most at once M; districts: reports R, monster in D,
// visited V" (N: panics begun; C: panics run out; M: most people panicking in one frame;
// R: "player changed district" log lines; D: the monster's recorded district now; V: the
// districts it was recorded in, in the order first seen).
class PanicReport {
 public:
  explicit PanicReport(engine::scene::World& world);
  PanicReport(const PanicReport&) = delete;
  PanicReport& operator=(const PanicReport&) = delete;

  std::string SummaryLine() const;
  int Started() const { return started_; }
  int Calmed() const { return calmed_; }
  int DistrictReports() const { return reports_; }
  const std::vector<core::ecs::district::District>& Visited() const { return visited_; }

 private:
  void Watch();

  engine::scene::PhaseRegistration watch_;
  engine::scene::LogSubscription log_;
  std::unordered_set<int> panicking_;  // entities panicking at the last look
  int started_ = 0;
  int calmed_ = 0;
  int most_ = 0;
  int reports_ = 0;
  std::vector<core::ecs::district::District> visited_;
};

}  // namespace tarnwell::app
