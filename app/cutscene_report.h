#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}
namespace tarnwell::cutscenes {
class CutsceneScreenUIWindow;
}

namespace tarnwell::app {

// Follows the level-start cutscene and reports it: "tarnwell: cutscene CityIntro: started at
// frame F, skipped at S s to E s past K clips, ended at frame G; lighting level, intro camera
// off" (or "played to its end", or "started at frame F, playing at T s" while it runs); a skip is
// seen as the timeline's jump. It also reports the cutscene player: "tarnwell: cutscene player:
// played N, skips from the window K, gameplay window after it: start panel" (or "gameplay
// panel", "hidden"; "none" before any cutscene has ended).
class CutsceneReport {
 public:
  explicit CutsceneReport(engine::scene::World& world);
  CutsceneReport(const CutsceneReport&) = delete;
  CutsceneReport& operator=(const CutsceneReport&) = delete;

  // Whether the level's cutscene has started and ended.
  bool Ended() const { return endedAt_ >= 0; }
  std::string SummaryLine() const;
  std::string PlayerLine() const;

 private:
  void Watch();
  void WatchIntro();
  void WatchPlayer();

  engine::scene::World& world_;
  engine::scene::PhaseRegistration watch_;
  std::string name_;
  std::int64_t startedAt_ = -1;
  std::int64_t endedAt_ = -1;
  double time_ = 0.0;
  double skippedFrom_ = -1.0;
  double skippedTo_ = 0.0;
  int skippedClips_ = 0;
  bool introCameraLive_ = false;
  bool wasPlaying_ = false;
  std::string afterLast_ = "none";
  // The cutscene windows seen and the skips each had made when last seen.
  std::vector<std::pair<engine::scene::Ref<cutscenes::CutsceneScreenUIWindow>, int>> windows_;
};

}  // namespace tarnwell::app
