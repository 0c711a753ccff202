/*
 * Moves a bound transform between marked locations as timeline clips play. A clip is read from
 * JSON, and its playable carries the resolved locations, the curve and the switches in a
 * behaviour. On each frame the track's mixer sums the behaviours of the weighted inputs and fills
 * the remaining weight with the initial pose. That pose has to be captured before the mixer first
 * writes to the transform, since later reads would return tweened values.
 */
#include "presentation/timeline/tween/tween_track.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/utils/curves/animation_curve.h"
#include "core/utils/extensions/quaternion_utils.h"
#include "engine/scene/transform.h"
#include "engine/timeline/binding_type.h"
#include "presentation/timeline/exposed_reference.h"

namespace tarnwell::timeline::tween {

namespace Q = utils::QuaternionUtils;
using engine::scene::AnimationCurve;
using engine::scene::Transform;

// Built on first use and then shared, so the reference handed out stays valid.
const AnimationCurve& TweenMixerBehaviour::DefaultCurve() {
  static const AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  return curve;
}

void TweenMixerBehaviour::InitializeIfNecessary(const Transform& transform) {
  // The flag is cleared after the first capture, so later frames cannot overwrite the initial pose
  // with one the mixer wrote itself.
  if (!shouldInitializeTransform) return;
  initialPosition = transform.Position();
  initialRotation = transform.Rotation();
  shouldInitializeTransform = false;
}

const AnimationCurve& TweenMixerBehaviour::GetCurve(const TweenBehaviour& behaviour) {
  // A curve without keys has no shape to evaluate, so progress becomes linear: 0.25 of the way
  // through the clip gives 0.25.
  return behaviour.Curve.length() > 0 ? behaviour.Curve : DefaultCurve();
}

glm::vec3 TweenMixerBehaviour::TweenPosition(const TweenBehaviour& b, float eased,
                                             float weight) const {
  // Locations are read anew on each call, so a marker that moves during playback takes the tween
  // with it.
  const glm::vec3 start = b.StartLocation ? b.StartLocation->Position() : initialPosition;
  const glm::vec3 end = b.EndLocation ? b.EndLocation->Position() : initialPosition;
  // The result is already multiplied by the weight, ready to be summed. From x = 0 to 10 with
  // eased 0.5 and weight 0.25 it is 1.25. The clamp stops a curve that overshoots, say to 1.2, at
  // the end location.
  return (start + (end - start) * std::clamp(eased, 0.0f, 1.0f)) * weight;
}

glm::quat TweenMixerBehaviour::TweenRotation(const glm::quat& current, const TweenBehaviour& b,
                                             float eased, float weight) const {
  const glm::quat start = b.StartLocation ? b.StartLocation->Rotation() : initialRotation;
  const glm::quat end = b.EndLocation ? b.EndLocation->Rotation() : initialRotation;
  const float t = std::clamp(eased, 0.0f, 1.0f);
  // Normalised linear interpolation along the shorter way.
  const glm::quat to = glm::dot(start, end) < 0.0f ? -end : end;
  // A weighted sum of two unit quaternions is generally shorter than unit length, hence the
  // normalising before it is blended into the running rotation.
  const glm::quat desired = Q::Add(Q::Scale(start, 1.0f - t), Q::Scale(to, t));
  return Q::Blend(current, Q::NormalizeSafe(desired), weight);
}

Transform* TweenMixerBehaviour::Target(const engine::scene::Ref<engine::scene::Object>& bound) {
  // A default handle on both sides also counts as unchanged and leaves the target empty;
  // ProcessFrame then returns before capturing a pose.
  if (bound.Handle() != bound_.Handle()) {
    bound_ = bound;
    target_ = AsTransform(bound);
  }
  return target_.Get();
}

const TweenBehaviour* TweenMixerBehaviour::Tween(tl::PlayableView playable, int input) {
  const tl::PlayableBehaviour* b = playable.GetInputBehaviour(input);
  const auto at = static_cast<std::size_t>(input);
  if (at >= tweens_.size()) tweens_.resize(at + 1, {nullptr, nullptr});
  // This reference is taken after the resize, which may move the vector's storage.
  auto& [seen, tween] = tweens_[at];
  if (b != seen) {
    seen = b;
    tween = dynamic_cast<const TweenBehaviour*>(b);
  }
  return tween;
}

void TweenMixerBehaviour::ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) {
  Transform* transform = Target(info.output);
  if (!transform) return;
  InitializeIfNecessary(*transform);
  glm::vec3 position(0.0f);
  glm::quat rotation = Q::Zero;
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
  const tl::PlayableInputs inputs = playable.GetInputs();
  for (int i = 0; i < inputs.Count(); ++i) {
    // Inputs without weight are skipped before the cast and the curve evaluation, as they would
    // add nothing.
    const float w = inputs.Weight(i);
    const TweenBehaviour* b = w > 0.0f ? Tween(playable, i) : nullptr;
    if (!b) continue;
    const double duration = inputs.Duration(i);
    // Time becomes a fraction of the clip: 0.5 s into 2 s gives 0.25. A clip of zero length counts
    // as finished, which also avoids dividing by zero.
    const float t = duration > 0.0 ? static_cast<float>(inputs.Time(i) / duration) : 1.0f;
    const float eased = GetCurve(*b).Evaluate(t);
    // Position and rotation keep separate weight sums, so a clip that tweens just one of them
    // leaves its share of the other to the initial pose.
    if (b->ShouldTweenPosition) {
      positionWeight += w;
      position += TweenPosition(*b, eased, w);
    }
    if (b->ShouldTweenRotation) {
      rotationWeight += w;
      rotation = TweenRotation(rotation, *b, eased, w);
    }
  }
  const glm::quat blended = Q::Blend(rotation, initialRotation, 1.0f - rotationWeight);
  // A mix at partial weight is not of unit length; the transform takes only rotations.
  const float length = glm::length(blended);
  // With one clip giving 1.25 at weight 0.25 and an initial x of 4, the result is 1.25 + 4 * 0.75
  // = 4.25. A blend of almost no length has no usable direction, so the initial rotation replaces
  // it instead of a division by nearly zero.
  transform->SetPositionAndRotation(
      position + initialPosition * (1.0f - positionWeight),
      length * length > Q::Epsilon ? blended / length : initialRotation);
}

tl::Playable TweenClip::CreatePlayable(tl::PlayableGraph& graph, engine::scene::GameObject*) {
  tl::Playable playable = graph.CreateBehaviourPlayable<TweenBehaviour>();
  auto* b = playable.GetBehaviour<TweenBehaviour>();
  if (!b) return playable;
  b->StartLocation = ResolveTransform(graph.GetResolver(), StartLocation);
  b->EndLocation = ResolveTransform(graph.GetResolver(), EndLocation);
  b->Curve = Curve;
  b->ShouldTweenPosition = ShouldTweenPosition;
  b->ShouldTweenRotation = ShouldTweenRotation;
  return playable;
}

void from_json(const nlohmann::json& j, TweenClip& c) {
  // Supplies the ease-in-out curve when the key is absent. A curve that is present but has no keys
  // is kept, and plays as linear through GetCurve.
  const TweenClip defaults;
  c.StartLocation = j.value("StartLocation", std::string());
  c.EndLocation = j.value("EndLocation", std::string());
  c.ShouldTweenPosition = j.value("ShouldTweenPosition", true);
  c.ShouldTweenRotation = j.value("ShouldTweenRotation", true);
  c.Curve = j.contains("Curve") ? j.at("Curve").get<AnimationCurve>() : defaults.Curve;
}
void to_json(nlohmann::json& j, const TweenClip& c) {
  j = {{"StartLocation", c.StartLocation},
       {"EndLocation", c.EndLocation},
       {"ShouldTweenPosition", c.ShouldTweenPosition},
       {"ShouldTweenRotation", c.ShouldTweenRotation},
       {"Curve", c.Curve}};
}

const tl::BindingType* TweenTrack::OutputType() const {
  return &tl::BindingType::Of<Transform>();
}

tl::Playable TweenTrack::CreateTrackMixer(tl::PlayableGraph& graph, engine::scene::GameObject*,
                                          int inputCount) {
  // The mixer holds the captured pose and its caches, so each track playable gets its own
  // instance.
  return graph.CreatePlayable(std::make_unique<TweenMixerBehaviour>(), inputCount);
}

}  // namespace tarnwell::timeline::tween
