#pragma once

#include <cstdint>
#include <string>
#include <typeindex>

#include "engine/scene/component.h"
#include "engine/timeline/playable_graph.h"
#include "engine/timeline/timeline_asset.h"
#include "presentation/timeline/multi_dictionary.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::tasks {
class Routine;
template <class T>
class Task;
}  // namespace engine::tasks
namespace engine::timeline {
class TimelinePlayer;
}

namespace tarnwell::timeline {

// Blends the timeline's first animation output over the character's own animation: the output's
// target is taken over by an output of this component whose weight fades in on play and out
// before the end or on stop.
class BlendDirector final : public engine::scene::Behaviour {
 public:
  enum class BlendType : std::uint8_t { None = 0, In = 1, Out = 2 };
  enum class State : std::uint8_t { None = 0, Playing = 1, Stopped = 2 };

  const engine::scene::Ref<engine::timeline::TimelinePlayer>& Director() const {
    return _playableDirector;
  }
  bool IsPlaying() const;
  State CurrentState() const { return _currentState; }

  // A negative endTime means the end of the first output track.
  void Play(float blendInDuration, float blendOutDuration, float startTime, float endTime);
  void Stop(float blendDuration);
  void Rebuild();
  // Binds `component` to every output named referenceId whose required type is exactly T, then
  // rebuilds the player's graph.
  template <class T>
  void Bind(const std::string& referenceId, const engine::scene::Ref<T>& component) {
    BindExact(referenceId, typeid(T), engine::scene::Ref<engine::scene::Object>(component));
  }

  // The output this component built (invalid until it is built, and once its graph is gone).
  engine::timeline::PlayableOutput Output() const { return _output; }

  static void DeclareFields(engine::serial::Fields<BlendDirector>& fields);

 protected:
  void Awake() override;

 private:
  static engine::tasks::Task<void> BlendIn(engine::tasks::Routine r,
                                           engine::scene::Ref<BlendDirector> self, float blendTime,
                                           float startTime);
  static engine::tasks::Task<void> BlendOut(engine::tasks::Routine r,
                                            engine::scene::Ref<BlendDirector> self, float blendTime,
                                            float startWeight);
  static engine::tasks::Task<void> WatchFinalBlend(engine::tasks::Routine r,
                                                   engine::scene::Ref<BlendDirector> self);
  void BuildOutput();
  void StartBlendOut(float blendTime, float startWeight);
  void BindExact(const std::string& referenceId, std::type_index type,
                 const engine::scene::Ref<engine::scene::Object>& component);

  engine::scene::Ref<engine::timeline::TimelinePlayer> _playableDirector;
  engine::timeline::PlayableOutput _output;
  engine::timeline::Playable _mixer;
  const engine::timeline::TrackAsset* _trackAsset = nullptr;
  double _outTime = -1.0;
  float _scheduledBlendOutDuration = 0.0f;
  engine::timeline::PlayableOutput _originalOutput;
  int _outputTrackIndex = 0;
  bool _abortBlend = false;
  BlendType _currentBlend = BlendType::None;
  State _currentState = State::None;
  MultiDictionary<std::string, engine::timeline::OutputBinding> _timelineBindings;
  bool bindingsBuilt_ = false;
};

}  // namespace tarnwell::timeline
