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
namespace tarnwell::cutscenes {
class Cutscene;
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

// Plays a cutscene template through the cutscene player at the first start of its level in a run,
// not on later reloads, once the gameplay window shows; when it has ended the start panel shows.
class LevelStartCutscene final : public engine::scene::Behaviour {
 public:
  std::string _cutscene = "Cutscenes/CityIntro";

  // The copy while it plays; none before, after, and on reloads.
  engine::scene::Ref<engine::timeline::TimelinePlayer> Player() const;
  // Starts the cutscene now; false when it was played already or does not load.
  bool Play();

  static void DeclareFields(engine::serial::Fields<LevelStartCutscene>& fields);

 protected:
  void Update() override;

 private:
  engine::scene::Ref<cutscenes::Cutscene> cutscene_;
  bool waited_ = false;
};

}  // namespace tarnwell::timeline
