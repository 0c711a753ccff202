#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/animation_curve.h"
#include "engine/scene/object.h"
#include "engine/timeline/playable_graph.h"

namespace engine::scene {
class GameObject;
}

namespace engine::timeline {

struct BindingType;
class TimelineClip;
class TrackAsset;

// What a clip's asset can do, reported to the tools; the player itself only reads Blending.
enum ClipCaps : int {
  kClipCapsNone = 0,
  kClipCapsLooping = 1,
  kClipCapsExtrapolation = 2,
  kClipCapsClipIn = 4,
  kClipCapsSpeedMultiplier = 8,
  kClipCapsBlending = 16,
  kClipCapsAll = -1,
};

// The object a clip holds: it makes the clip's playable each time the timeline is compiled.
class PlayableAsset {
 public:
  static constexpr double kDefaultDuration = 5.0;
  virtual ~PlayableAsset() = default;
  virtual Playable CreatePlayable(PlayableGraph& graph, scene::GameObject* owner) = 0;
  // The clip's length when the file gives none.
  virtual double Duration() const { return kDefaultDuration; }
  virtual int ClipCapabilities() const { return kClipCapsNone; }
};

// A clip's asset that wants to know the clip that holds it.
class IHasTimelineClipReference {
 public:
  virtual ~IHasTimelineClipReference() = default;
  virtual TimelineClip* GetTimelineClip() const = 0;
  virtual void SetTimelineClip(TimelineClip* clip) = 0;
};

// A clip's asset that names its clips; an empty name keeps the clip's own.
class INamedTimelineClipAsset {
 public:
  virtual ~INamedTimelineClipAsset() = default;
  virtual std::string Name() const = 0;
};

enum class MixCurve { EaseInOut, Linear };

// How a clip's weight rises and falls over its length.
struct ClipBlend {
  ClipBlend(double duration, double blendIn, double blendOut, MixCurve mixIn, MixCurve mixOut)
      : duration(duration),
        blendIn(blendIn),
        outStart(duration - blendOut),
        inScale(blendIn > 0.0 ? 1.0 / blendIn : 0.0),
        outScale(blendOut > 0.0 ? 1.0 / blendOut : 0.0),
        mixIn(mixIn),
        mixOut(mixOut) {}

  double duration;
  double blendIn;
  double outStart;
  double inScale;   // 1 / the blend-in, 0 without one
  double outScale;  // 1 / the blend-out, 0 without one
  MixCurve mixIn;
  MixCurve mixOut;

  // The weight at a local time inside the clip (not negative). Inline: the graph asks it of
  // every clip under the time, every frame. Without an ease its side is never entered: no time
  // inside is before a blend-in of 0, and past a blend-out of 0 its scale of 0 mixes nothing.
  float WeightAt(double localTime) const {
    float w = 1.0f;
    if (localTime < blendIn) w *= Mix(mixIn, localTime * inScale);
    if (localTime > outStart) w *= 1.0f - Mix(mixOut, (localTime - outStart) * outScale);
    return w;
  }
  // `x` is not negative.
  static float Mix(MixCurve curve, double x) {
    const float t = static_cast<float>(std::min(x, 1.0));
    return curve == MixCurve::Linear ? t : t * t * (3.0f - 2.0f * t);
  }
};

// A time range of a track, with its asset.
class TimelineClip {
 public:
  double start = 0.0;
  double duration = 0.0;
  std::string displayName;
  double easeInDuration = 0.0;
  double easeOutDuration = 0.0;
  MixCurve mixInCurve = MixCurve::EaseInOut;
  MixCurve mixOutCurve = MixCurve::EaseInOut;
  int clipCaps = kClipCapsNone;
  std::unique_ptr<PlayableAsset> asset;
  TrackAsset* parentTrack = nullptr;

  double End() const { return start + duration; }
  // The fade-in and fade-out actually used: the eases, or the overlap with a neighbour when the
  // asset blends and the overlap is longer.
  double BlendInDuration() const { return blendIn_; }
  double BlendOutDuration() const { return blendOut_; }
  ClipBlend Blend() const { return {duration, blendIn_, blendOut_, mixInCurve, mixOutCurve}; }

 private:
  friend class TrackAsset;
  double blendIn_ = 0.0;
  double blendOut_ = 0.0;
};

// A point in time on a track; signal tracks call a method of their bound object there.
struct Marker {
  double time = 0.0;
  std::string method;
  std::string argument;
  // Also fired when a jump lands past it (otherwise only when play crosses it).
  bool retroactive = false;
};

// A root track: its clips and markers in time order, and how it is compiled.
class TrackAsset {
 public:
  virtual ~TrackAsset() = default;

  std::string name;
  bool muted = false;
  std::vector<std::unique_ptr<TimelineClip>> clips;
  std::vector<Marker> markers;

  const std::string& Name() const { return name; }
  // From the first clip's start to the last clip's end; 0 without clips.
  double Start() const;
  double Duration() const;

  // The kind of object the track's output must be bound to; none for an unbound track.
  virtual const BindingType* OutputType() const { return nullptr; }
  // Animation tracks drive an animator through an animation output.
  virtual bool IsAnimationTrack() const { return false; }
  // Made before the clips' playables, with one input per clip.
  virtual Playable CreateTrackMixer(PlayableGraph& graph, scene::GameObject* owner, int inputCount);
  // Called when play crosses a marker (or a jump passes a retroactive one).
  virtual void OnMarker(const Marker& marker, const scene::Ref<scene::Object>& bound) const;

  // Sorts clips and markers and works out the blends; called once the track is read.
  void Prepare();
};

// One output of a timeline: named after its track, bound to an object of the track's type.
struct OutputBinding {
  std::string streamName;
  TrackAsset* sourceObject = nullptr;
  const BindingType* outputTargetType = nullptr;
};

// A timeline: root tracks in order. Loaded from "<path>.timeline.json".
class TimelineAsset final : public scene::Object {
 public:
  std::vector<std::unique_ptr<TrackAsset>> tracks;
  std::string file;

  // From 0 to the last clip end or marker of any track; worked out once, as clips and markers
  // do not change after reading.
  double Duration() const;
  const std::vector<std::unique_ptr<TrackAsset>>& GetRootTracks() const { return tracks; }
  std::vector<OutputBinding> Outputs() const;
  // The timeline's playable: the unmuted tracks' mixers (then their clips), one input per track
  // in root order, which is also the output port of each.
  Playable CreatePlayable(PlayableGraph& graph, scene::GameObject* owner) const;

 private:
  mutable double duration_ = -1.0;
};

}  // namespace engine::timeline
