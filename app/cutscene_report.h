#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Follows the level-start cutscene and reports it: "tarnwell: cutscene CityIntro: started at
// frame F, skipped at S s to E s past K clips, ended at frame G; lighting level, intro camera
// off" (or "played to its end", or "started at frame F, playing at T s" while it runs). With
// `skipAt` above 0 it skips as a player would, once that far in and while a skip is possible.
class CutsceneReport {
 public:
  CutsceneReport(engine::scene::World& world, double skipAt);
  CutsceneReport(const CutsceneReport&) = delete;
  CutsceneReport& operator=(const CutsceneReport&) = delete;

  // Whether the level's cutscene has started and ended.
  bool Ended() const { return endedAt_ >= 0; }
  std::string SummaryLine() const;

 private:
  void Watch();

  engine::scene::World& world_;
  double skipAt_;
  engine::scene::PhaseRegistration watch_;
  std::string name_;
  std::int64_t startedAt_ = -1;
  std::int64_t endedAt_ = -1;
  double time_ = 0.0;
  double skippedFrom_ = -1.0;
  double skippedTo_ = 0.0;
  int skippedClips_ = 0;
  bool introCameraLive_ = false;
};

}  // namespace tarnwell::app
