/*
 * Declares a component that switches between same-named root tracks as a timeline nears its end.
 * Enabling fills the track list and the listeners, and play events start or cancel the loop that
 * triggers each new pick.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tasks/cancellation.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::tasks {
template <class T>
class Task;
}
namespace engine::timeline {
class TimelinePlayer;
class TrackAsset;
}  // namespace engine::timeline

namespace tarnwell::timeline {

class BlendDirector;

// Of the root tracks sharing a name, plays one picked at random per pass of the timeline.
class TimelineTracksRandomizer final : public engine::scene::Behaviour {
 public:
  TimelineTracksRandomizer() = default;
  // Written by hand because the cancellation source is a unique_ptr, which cannot be copied.
  TimelineTracksRandomizer(const TimelineTracksRandomizer& other);

  static std::vector<engine::timeline::TrackAsset*> CollectRootTracks(
      const engine::timeline::TimelinePlayer& player, const std::string& name);
  void Randomize();

  static void DeclareFields(engine::serial::Fields<TimelineTracksRandomizer>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Static, so the suspended coroutine holds no bare this and can outlive the component.
  static engine::tasks::Task<void> Watch(engine::scene::Ref<TimelineTracksRandomizer> self,
                                         engine::tasks::CancellationToken token);
  void HandleDirectorPlayStart();
  void HandleDirectorStop();
  void HandleDirectorPause();

  std::string _trackName;
  engine::scene::Ref<engine::timeline::TimelinePlayer> _director;
  engine::scene::Ref<BlendDirector> _blendDirector;
  // Not owned: these point into the player's timeline asset and are collected again at each
  // enable.
  std::vector<engine::timeline::TrackAsset*> _randomizedTracks;
  std::unique_ptr<engine::tasks::CancellationSource> _playCts;
  // In the order played, stopped, paused; OnDisable relies on it to remove each from its own
  // event.
  int listeners_[3] = {0, 0, 0};
};

}  // namespace tarnwell::timeline
