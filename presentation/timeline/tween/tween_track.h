#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/animation_curve.h"
#include "engine/scene/object.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::timeline::tween {

namespace tl = engine::timeline;

// One clip's move between two marked locations, resolved when the timeline is compiled.
class TweenBehaviour final : public tl::PlayableBehaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> StartLocation;
  engine::scene::Ref<engine::scene::Transform> EndLocation;
  bool ShouldTweenPosition = true;
  bool ShouldTweenRotation = true;
  engine::scene::AnimationCurve Curve;
};

// Mixes the clips' tweens by weight; the weight left over goes to the pose the object had when
// the track first played, so that eases blend from and back to it.
class TweenMixerBehaviour final : public tl::PlayableBehaviour {
 public:
  static const engine::scene::AnimationCurve& DefaultCurve();

  void ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) override;
  void InitializeIfNecessary(const engine::scene::Transform& transform);
  static const engine::scene::AnimationCurve& GetCurve(const TweenBehaviour& behaviour);
  glm::vec3 TweenPosition(const TweenBehaviour& behaviour, float eased, float weight) const;
  glm::quat TweenRotation(const glm::quat& current, const TweenBehaviour& behaviour, float eased,
                          float weight) const;

 private:
  // The bound object as a transform, worked out again only when the binding changes.
  engine::scene::Transform* Target(const engine::scene::Ref<engine::scene::Object>& bound);
  // The input's clip behaviour as a tween, cast again only when the input's behaviour changes
  // (behaviours live as long as their graph, so a pointer names one behaviour).
  const TweenBehaviour* Tween(tl::PlayableView playable, int input);

  engine::scene::Ref<engine::scene::Object> bound_;
  engine::scene::Ref<engine::scene::Transform> target_;
  std::vector<std::pair<const tl::PlayableBehaviour*, const TweenBehaviour*>> tweens_;
  bool shouldInitializeTransform = true;
  glm::vec3 initialPosition{0.0f};
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The preview registration of the bound transform's properties belongs to an editor; there is
// none, so the clip has no such step.
class TweenClip final : public tl::PlayableAsset {
 public:
  // Names of the player's scene references; an empty or unknown one is the initial pose.
  std::string StartLocation;
  std::string EndLocation;
  bool ShouldTweenPosition = true;
  bool ShouldTweenRotation = true;
  engine::scene::AnimationCurve Curve = engine::scene::AnimationCurve::EaseInOut(0, 0, 1, 1);

  tl::Playable CreatePlayable(tl::PlayableGraph& graph, engine::scene::GameObject* owner) override;
  int ClipCapabilities() const override { return tl::kClipCapsBlending; }
};
void from_json(const nlohmann::json& j, TweenClip& c);
void to_json(nlohmann::json& j, const TweenClip& c);

class TweenTrack final : public tl::TrackAsset {
 public:
  const tl::BindingType* OutputType() const override;
  tl::Playable CreateTrackMixer(tl::PlayableGraph& graph, engine::scene::GameObject* owner,
                                int inputCount) override;
};

}  // namespace tarnwell::timeline::tween
