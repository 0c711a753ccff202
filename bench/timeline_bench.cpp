// The timeline player's frame against a plain loop doing the same work: N tracks of four
// overlapping, cross-fading clips whose mixer moves its bound transform by weight and eased
// time; looping, one 1/60 s step per iteration. And the graph's rebuild, and the same tracks as
// the game's tween tracks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/timeline_player.h"
#include "engine/timeline/timeline_types.h"
#include "presentation/timeline/timeline_types.h"

namespace tl = engine::timeline;
using engine::scene::GameObject;
using engine::scene::Ref;

namespace {

// The player and the plain loop advance by the same step, so a full loop of the 5 s timeline takes
// 300 iterations in both.
constexpr double kStep = 1.0 / 60.0;
constexpr int kClips = 4;
constexpr double kClipStart = 1.0;  // clip k starts at k s
// Twice the distance between two starts, so neighbouring clips overlap for one second and at most
// two have weight at once.
constexpr double kClipLength = 2.0;

// A smooth step: 0.25 gives 0.0625 * 2.5 = 0.15625. Ease(x) and Ease(1 - x) add up to 1, and
// values outside 0 to 1 are clamped to the ends.
float Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// Differs per clip in x, from (1, 0, 1) for clip 0 to (4, 0, 1) for clip 3, so a wrong clip or
// weight would change the position.
glm::vec3 Offset(int clip) {
  return glm::vec3(static_cast<float>(clip + 1), 0.0f, 1.0f);
}

// Does the work of a whole track: it adds up the eased offsets of its inputs by weight and writes
// the transform once per frame.
class MoveMixer final : public tl::PlayableBehaviour {
 public:
  void ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) override {
    // The track takes only transforms.
    auto* transform = static_cast<engine::scene::Transform*>(info.output.Get());
    if (!transform) return;
    glm::vec3 p(0.0f);
    const tl::PlayableInputs inputs = playable.GetInputs();
    for (int i = 0; i < inputs.Count(); ++i) {
      const float w = inputs.Weight(i);
      // Most of the clips are outside the current time and have no weight, so they are skipped
      // before the division and the easing.
      if (w <= 0.0f) continue;
      p += w * Ease(static_cast<float>(inputs.Time(i) / inputs.Duration(i))) * Offset(i);
    }
    // The position is computed afresh from zero each frame and does not build on the last one, so
    // looping causes no drift.
    transform->SetLocalPosition(p);
  }
};

// The clip's playable has an empty behaviour, since the mixer computes the movement from the
// clip's time and weight. The blending capability is what declares that overlapping clips may
// cross-fade.
struct MoveAsset final : tl::PlayableAsset {
  tl::Playable CreatePlayable(tl::PlayableGraph& graph, GameObject*) override {
    return graph.CreatePlayable(std::make_unique<tl::PlayableBehaviour>());
  }
  int ClipCapabilities() const override { return tl::kClipCapsBlending; }
};

class MoveTrack final : public tl::TrackAsset {
 public:
  // Declares that the track is bound to a transform, which the cast in the mixer relies on.
  const tl::BindingType* OutputType() const override {
    return &tl::BindingType::Of<engine::scene::Transform>();
  }
  tl::Playable CreateTrackMixer(tl::PlayableGraph& graph, GameObject*, int inputs) override {
    return graph.CreatePlayable(std::make_unique<MoveMixer>(), inputs);
  }
};

// N tracks of four clips: the bench's own move track, or the game's tween track between two
// marks.
struct Scene {
  engine::scene::World world;
  Ref<tl::TimelinePlayer> player;
  std::vector<Ref<GameObject>> targets;

  // Writes the timeline as a JSON document and lets the registered types read it. The types come
  // first, because the document refers to them by name, and Play comes last, when asset, marks,
  // wrap mode and bindings are set.
  explicit Scene(int tracks, bool tween = false) {
    auto& types = tl::TimelineTypes::For(world);
    types.RegisterTrack<MoveTrack>("MoveTrack");
    types.RegisterClip<MoveAsset>("MoveAsset");
    tarnwell::timeline::RegisterTimelineTracks(types);
    nlohmann::json clips = nlohmann::json::array();
    for (int k = 0; k < kClips; ++k) {
      const nlohmann::json asset = tween ? nlohmann::json{{"type", "TweenClip"},
                                                          {"StartLocation", "From"},
                                                          {"EndLocation", "To"}}
                                         : nlohmann::json{{"type", "MoveAsset"}};
      // Clip 3 starts at 3 s and ends at 5 s, which is also the end of the timeline. The list is
      // built once and copied into each track.
      clips.push_back({{"start", k * kClipStart}, {"duration", kClipLength}, {"asset", asset}});
    }
    nlohmann::json doc = {{"tracks", nlohmann::json::array()}};
    for (int i = 0; i < tracks; ++i) {
      doc["tracks"].push_back({{"type", tween ? "TweenTrack" : "MoveTrack"},
                               {"name", "T" + std::to_string(i)},
                               {"clips", clips}});
    }
    auto asset = types.Read(world, doc, "bench.timeline.json");
    // The world takes over the asset, and the scene goes on with a reference to it.
    auto ref = engine::scene::RefCast<tl::TimelineAsset>(world.AdoptAsset(std::move(asset)));
    player = GameObject::Create(world, "Director")->AddComponent<tl::TimelinePlayer>();
    player->SetAsset(ref);
    if (tween) AddMarks();
    player->SetWrapMode(tl::DirectorWrapMode::Loop);
    // Each track drives an object of its own, found through the track's address, so no two tracks
    // write the same transform.
    for (const auto& track : ref->GetRootTracks()) {
      targets.push_back(GameObject::Create(world, track->name));
      player->SetGenericBinding(track.get(),
                                Ref<engine::scene::Object>(&targets.back()->GetTransform()));
    }
    player->Play();
  }

  // The reference names have to be the ones in the clips' StartLocation and EndLocation. The
  // second mark is both moved and turned by 60 degrees, so the tween has a position and a rotation
  // to work on.
  void AddMarks() {
    auto from = GameObject::Create(world, "From");
    auto to = GameObject::Create(world, "To");
    to->GetTransform().SetPositionAndRotation(
        {10, 2, 5}, glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
    player->SetReferenceValue("From", Ref<engine::scene::Object>(&from->GetTransform()));
    player->SetReferenceValue("To", Ref<engine::scene::Object>(&to->GetTransform()));
  }
};

void BM_TimelineEvaluate(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.player->Step(kStep);
  benchmark::DoNotOptimize(scene.targets.back()->GetTransform().LocalPosition());
}
BENCHMARK(BM_TimelineEvaluate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenTrackEvaluate(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true);
  for (auto _ : state) scene.player->Step(kStep);
  benchmark::DoNotOptimize(scene.targets.back()->GetTransform().Position());
}
BENCHMARK(BM_TweenTrackEvaluate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same clip search, weights, lerps and transform writes without a player: each track has
// its own four clips, as the player's tracks do.
void BM_PlainTrackLoop(benchmark::State& state) {
  // The loop's objects and clips are laid out before the timing, as the player's scene is.
  const int tracks = static_cast<int>(state.range(0));
  engine::scene::World world;
  std::vector<engine::scene::Transform*> targets;
  std::vector<Ref<GameObject>> keep;
  for (int i = 0; i < tracks; ++i) {
    keep.push_back(GameObject::Create(world, "T" + std::to_string(i)));
    targets.push_back(&keep.back()->GetTransform());
  }
  struct Clip {
    double start, duration, blendIn, blendOut;
  };
  std::vector<Clip> clips;
  for (int i = 0; i < tracks; ++i) {
    for (int k = 0; k < kClips; ++k) {
      // The overlap is 2 - 1 = 1 s. The first clip has nothing to fade in from and the last
      // nothing to fade out to, so they get 0 on that side.
      const double overlap = kClipLength - kClipStart;
      clips.push_back(
          {k * kClipStart, kClipLength, k > 0 ? overlap : 0.0, k < kClips - 1 ? overlap : 0.0});
    }
  }
  const double duration = (kClips - 1) * kClipStart + kClipLength;
  double time = 0.0;
  for (auto _ : state) {
    time += kStep;
    // Keeps the remainder instead of going back to zero: 5.01 becomes 0.01.
    if (time >= duration) time = std::fmod(time, duration);
    for (int i = 0; i < tracks; ++i) {
      glm::vec3 p(0.0f);
      // The clips of a track lie side by side, so track 2 has the entries 8 to 11.
      const Clip* const track = clips.data() + static_cast<std::ptrdiff_t>(i) * kClips;
      for (int k = 0; k < kClips; ++k) {
        const Clip& c = track[k];
        // Both ends count as inside. At exactly 2 s clips 0 and 2 are both let through, but their
        // fades give them weight 0 and clip 1 has the full weight.
        if (time < c.start || time > c.start + c.duration) continue;
        const double local = time - c.start;
        float w = 1.0f;
        if (c.blendIn > 0.0 && local < c.blendIn) w *= Ease(static_cast<float>(local / c.blendIn));
        const double out = c.duration - c.blendOut;
        if (c.blendOut > 0.0 && local > out) {
          w *= 1.0f - Ease(static_cast<float>((local - out) / c.blendOut));
        }
        // At 1.5 s clips 0 and 1 both weigh 0.5, with easings of 0.84375 and 0.15625, so x = 0.5 *
        // 0.84375 * 1 + 0.5 * 0.15625 * 2 = 0.578125 and z = 0.5.
        p += w * Ease(static_cast<float>(local / c.duration)) * Offset(k);
      }
      targets[static_cast<std::size_t>(i)]->SetLocalPosition(p);
    }
  }
  benchmark::DoNotOptimize(targets.back()->LocalPosition());
}
BENCHMARK(BM_PlainTrackLoop)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TimelineRebuild(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // No step is taken between rebuilds, so the figure is the cost of the graph alone for a timeline
  // that is already playing.
  for (auto _ : state) scene.player->RebuildGraph();
}
BENCHMARK(BM_TimelineRebuild)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
