#pragma once

#include <set>
#include <string>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::timeline {
class TimelinePlayer;
}

namespace tarnwell::timeline {

// Which level-start cutscenes this run has played; held by the service registry, which outlives
// every level load of the run.
class PlayedCutscenes final {
 public:
  // False when `path` was played already; otherwise marks it.
  bool MarkPlayed(const std::string& path) { return played_.insert(path).second; }

 private:
  std::set<std::string> played_;
};

// Plays a cutscene template at the first start of its level in a run, not on later reloads: it
// copies the template, plays it and destroys the copy once it has ended.
class LevelStartCutscene final : public engine::scene::Behaviour {
 public:
  std::string _cutscene = "Cutscenes/CityIntro";

  // The copy while it plays; none before, after, and on reloads.
  const engine::scene::Ref<engine::timeline::TimelinePlayer>& Player() const { return player_; }
  // Starts the cutscene; false when it was played already or does not load.
  bool Play();

  static void DeclareFields(engine::serial::Fields<LevelStartCutscene>& fields);

 protected:
  void Start() override { Play(); }
  void OnDestroy() override;

 private:
  engine::scene::Ref<engine::timeline::TimelinePlayer> player_;
  int stoppedListener_ = 0;
};

}  // namespace tarnwell::timeline
