#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/timeline/playable_graph.h"

namespace engine::timeline {
class TimelineClip;
class TimelinePlayer;
}  // namespace engine::timeline

namespace tarnwell::timeline {

class SkipTrackBehaviour;

// A world-changing clip that a skip can bring to its end state.
class ISkipable {
 public:
  virtual ~ISkipable() = default;
  virtual const engine::timeline::TimelineClip* Clip() const = 0;
  virtual bool IsValid() const = 0;
  virtual bool TrySkipForward(double toTime) = 0;
  // The player that plays the clip; a skip only touches the clips of the skipped player.
  virtual engine::scene::Ref<engine::timeline::TimelinePlayer> Player() const = 0;
  // The clip's playable, by which the dispatcher holds it (none once its graph is gone).
  virtual engine::timeline::Playable Handle() const = 0;
};

// Decides whether a skip is possible now and carries it out: the skippable clips of the skipped
// player that end inside the current window reach their end state in end-time order, then the
// player jumps to the window's end.
class SkipTrackDispatcher {
 public:
  // Kept in clip end-time order; an equal end goes after those already listed.
  void Register(ISkipable& skipable);
  void RegisterSkipTrack(SkipTrackBehaviour* skipableTrack);
  void UnregisterSkipTrack(SkipTrackBehaviour* skipTrackBehaviour);
  bool CanSkip() const;
  void Skip();
  // How many skippable clips the last skip brought to their end state.
  int LastProcessedCount() const { return lastProcessedCount_; }

 private:
  static ISkipable* Of(const engine::timeline::Playable& p);
  SkipTrackBehaviour* Current() const;
  void ProcessSkipables(double toTime, const engine::timeline::TimelinePlayer* player);

  std::vector<engine::timeline::Playable> _skipables;
  std::vector<engine::timeline::Playable> _processedSkipables;
  engine::timeline::Playable _currentSkipableTrack;
  int lastProcessedCount_ = 0;
};

}  // namespace tarnwell::timeline
