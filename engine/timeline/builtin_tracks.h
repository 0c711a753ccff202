#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/timeline/timeline_asset.h"

namespace engine::anim {
class AnimationClip;
}

namespace engine::timeline {

class TimelineTypes;
struct TimelineReadContext;

// An engine clip played on the bound animator: {"clip": "path"} or an inline clip.
class AnimationPlayableAsset final : public PlayableAsset {
 public:
  nlohmann::json clip;
  std::shared_ptr<const anim::AnimationClip> loaded;

  void Load(const TimelineReadContext& at);
  Playable CreatePlayable(PlayableGraph& graph, scene::GameObject* owner) override;
  double Duration() const override;
  int ClipCapabilities() const override { return kClipCapsBlending; }
};
void from_json(const nlohmann::json& j, AnimationPlayableAsset& a);
void to_json(nlohmann::json& j, const AnimationPlayableAsset& a);

// Blends its clips' poses over the bound animator's own.
class AnimationTrack final : public TrackAsset {
 public:
  const BindingType* OutputType() const override;
  bool IsAnimationTrack() const override { return true; }
  Playable CreateTrackMixer(PlayableGraph& graph, scene::GameObject* owner,
                            int inputCount) override;
};

// Its clips are the times the bound object is active.
class ActivationPlayableAsset final : public PlayableAsset {
 public:
  Playable CreatePlayable(PlayableGraph& graph, scene::GameObject* owner) override;
};

class ActivationTrack final : public TrackAsset {
 public:
  const BindingType* OutputType() const override;
  Playable CreateTrackMixer(PlayableGraph& graph, scene::GameObject* owner,
                            int inputCount) override;
};

// Its markers call a method by name on the bound object's components.
class SignalTrack final : public TrackAsset {
 public:
  const BindingType* OutputType() const override;
  void OnMarker(const Marker& marker, const scene::Ref<scene::Object>& bound) const override;
};

void RegisterBuiltinTimelineTypes(TimelineTypes& types);

}  // namespace engine::timeline
