#pragma once

#include <string>
#include <type_traits>

#include "engine/timeline/playable_graph.h"
#include "engine/timeline/timeline_asset.h"

namespace tarnwell::timeline {

namespace tl = engine::timeline;

// The game's clip assets: each compilation makes a playable carrying a T and hands the new
// behaviour to the concrete asset to fill in. By then its track has told it which clip holds it.
template <class T>
class TimelineClipAsset : public tl::PlayableAsset,
                          public tl::IHasTimelineClipReference,
                          public tl::INamedTimelineClipAsset {
  static_assert(std::is_base_of_v<tl::PlayableBehaviour, T>);
  static_assert(std::is_default_constructible_v<T>);

 public:
  // The graph of the last compilation and its resolver of scene references (the player).
  tl::PlayableGraph Graph;
  engine::scene::Ref<engine::scene::Object> Resolver;

  tl::Playable CreatePlayable(tl::PlayableGraph& graph, engine::scene::GameObject*) override {
    Graph = graph;
    Resolver = graph.GetResolver();
    playable_ = graph.CreateBehaviourPlayable<T>();
    if (T* b = behaviour()) Initialize(*b);
    return playable_;
  }
  // The behaviour of the last compilation; none once its graph is gone.
  T* behaviour() const { return playable_.template GetBehaviour<T>(); }

  tl::TimelineClip* GetTimelineClip() const override { return timelineClip_; }
  void SetTimelineClip(tl::TimelineClip* clip) override { timelineClip_ = clip; }
  std::string Name() const override { return {}; }
  int ClipCapabilities() const override { return tl::kClipCapsNone; }

 protected:
  virtual void Initialize(T& behaviour) = 0;

 private:
  tl::Playable playable_;
  tl::TimelineClip* timelineClip_ = nullptr;
};

// The game's tracks: before the clips' playables are made, every clip asset learns its clip and
// named assets name their clips.
class TimelineTrackAsset : public tl::TrackAsset {
 public:
  tl::Playable CreateTrackMixer(tl::PlayableGraph& graph, engine::scene::GameObject* owner,
                                int inputCount) final;
  virtual tl::Playable CreateMixer(tl::PlayableGraph& graph, engine::scene::GameObject* owner,
                                   int inputCount);
  void ProcessClips();
};

}  // namespace tarnwell::timeline
