/*
 * Implements the stock track and clip types: what each track binds to and which graph nodes it
 * makes. An animation clip must go through Load first, since CreatePlayable and Duration work from
 * `loaded`. Animation nodes carry no behaviour: their poses are gathered when the bound animator
 * runs its blenders. Activation is decided every frame by a mixer behaviour, and signals act only
 * through markers.
 */
#include "engine/timeline/builtin_tracks.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/world.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/timeline_types.h"
#include "engine/ui/ui_event.h"

namespace engine::timeline {
namespace {

// Keeps the bound object active while any clip of the track is under the time.
class ActivationMixer final : public PlayableBehaviour {
 public:
  void ProcessFrame(PlayableView playable, const FrameData& info) override {
    auto go = scene::RefCast<scene::GameObject>(info.output);
    if (!go) return;
    bool inside = false;
    // The graph zeroes an input's weight when the time leaves its clip, so one positive weight is
    // enough: weights 0, 0.4 give active.
    for (int i = 0; i < playable.GetInputCount() && !inside; ++i) {
      inside = playable.GetInputWeight(i) > 0.0f;
    }
    // Compared with the object's present state, not a remembered one, so a change made elsewhere
    // is overridden at the next frame.
    if (go->ActiveSelf() != inside) go->SetActive(inside);
  }
};

}  // namespace

void from_json(const nlohmann::json& j, AnimationPlayableAsset& a) {
  // Kept as raw JSON, because resolving it needs the world and file that only Load receives; a
  // missing key throws.
  a.clip = j.at("clip");
}
void to_json(nlohmann::json& j, const AnimationPlayableAsset& a) {
  j = {{"clip", a.clip}};
}

void AnimationPlayableAsset::Load(const TimelineReadContext& at) {
  if (clip.is_string()) {
    const auto path = clip.get<std::string>();
    auto c = at.world.GetResources().Load<anim::AnimationClip>(path);
    if (!c)
      throw serial::SerialError(at.file, at.path + "/clip",
                                "the clip '" + path + "' does not load");
    // A copy of its own, so `loaded` does not depend on the resource.
    loaded = std::make_shared<anim::AnimationClip>(*c);
    return;
  }
  // Rethrown with this clip's place in the file.
  try {
    loaded = anim::ReadClip(clip, at.file);
  } catch (const std::exception& e) {
    throw serial::SerialError(at.file, at.path + "/clip", e.what());
  }
}

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, scene::GameObject*) {
  return graph.CreateAnimationClipPlayable(loaded);
}

double AnimationPlayableAsset::Duration() const {
  // A length of 2.5 gives 2.5; an unloaded or zero-length clip gets the default.
  return loaded && loaded->length > 0.0f ? loaded->length : kDefaultDuration;
}

const BindingType* AnimationTrack::OutputType() const {
  return &BindingType::Of<anim::Animator>();
}

Playable AnimationTrack::CreateTrackMixer(PlayableGraph& graph, scene::GameObject*,
                                          int inputCount) {
  return graph.CreateAnimationMixer(inputCount);
}

Playable ActivationPlayableAsset::CreatePlayable(PlayableGraph& graph, scene::GameObject*) {
  // The base behaviour ignores frames, so the graph stops calling it after the first.
  return graph.CreatePlayable(std::make_unique<PlayableBehaviour>());
}

const BindingType* ActivationTrack::OutputType() const {
  return &BindingType::Of<scene::GameObject>();
}

Playable ActivationTrack::CreateTrackMixer(PlayableGraph& graph, scene::GameObject*,
                                           int inputCount) {
  return graph.CreatePlayable(std::make_unique<ActivationMixer>(), inputCount);
}

const BindingType* SignalTrack::OutputType() const {
  return &BindingType::Of<scene::GameObject>();
}

void SignalTrack::OnMarker(const Marker& marker, const scene::Ref<scene::Object>& bound) const {
  // An empty binding drops the marker silently.
  if (auto go = scene::RefCast<scene::GameObject>(bound)) {
    ui::InvokeOnObject(*go, marker.method, marker.argument);
  }
}

void RegisterBuiltinTimelineTypes(TimelineTypes& types) {
  types.RegisterTrack<AnimationTrack>("AnimationTrack");
  types.RegisterClip<AnimationPlayableAsset>("AnimationPlayableAsset");
  types.RegisterTrack<ActivationTrack>("ActivationTrack");
  types.RegisterClip<ActivationPlayableAsset>("ActivationPlayableAsset");
  types.RegisterTrack<SignalTrack>("SignalTrack");
}

}  // namespace engine::timeline
