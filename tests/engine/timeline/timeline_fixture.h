/*
 * Gives timeline tests a world, a player and clips that turn what happens to them into lines of
 * text. Read makes a RecordingAsset for each such clip in a JSON text; when a player builds its
 * graph, the asset supplies a behaviour, and that writes its notifications through Note into the
 * fixture's notes, which tests compare in order. The pointer behind Note is shared by the whole
 * program and set only while a fixture lives, so two fixtures can't record side by side. Logged
 * errors are gathered apart from the notes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_player.h"
#include "engine/timeline/timeline_types.h"

namespace engine::timeline::testing {

// What the recording behaviours saw, in order: "<label>:<notification>".
inline std::vector<std::string>* gNotes = nullptr;

inline void Note(const std::string& text) {
  if (gNotes) gNotes->push_back(text);
}

// What a recording clip is asked to do, as its asset reads it.
struct Recording {
  std::string label;
  bool frames = false;
  bool throwOnPlay = false;
  // At its first frame: a new playable in its graph, then its player jumps here and evaluates.
  double jumpTo = -1.0;
  // At each play: a new playable in its graph.
  bool growOnPlay = false;
};

// Notes its notifications; frames only when asked, with the weight and local time.
class RecordingBehaviour : public PlayableBehaviour, public Recording {
 public:
  void OnPlayableCreate(Playable) override { Note(label + ":create"); }
  void OnBehaviourPlay(Playable p, const FrameData&) override {
    Note(label + ":play");
    if (growOnPlay) p.GetGraph().CreatePlayable(std::make_unique<PlayableBehaviour>());
    if (throwOnPlay) throw std::runtime_error("refused");
  }
  void ProcessFrame(PlayableView p, const FrameData& info) override {
    // Returns before the jump too, so jumpTo works only in a clip that also sets frames.
    if (!frames) return;
    char text[96];
    std::snprintf(text, sizeof text, "%s:frame %.3f w%.3f", label.c_str(), p.GetTime(),
                  info.weight);
    Note(text);
    if (jumpTo >= 0.0) Jump(p.GetGraph());
  }
  void OnBehaviourPause(Playable, const FrameData&) override { Note(label + ":pause"); }
  void OnPlayableDestroy(Playable) override { Note(label + ":destroy"); }

 private:
  void Jump(PlayableGraph graph) {
    const double to = jumpTo;
    // Cleared before Evaluate, which can run this ProcessFrame again: a target still inside the
    // clip would otherwise jump without end.
    jumpTo = -1.0;
    Note(label + ":jump");
    graph.CreatePlayable(std::make_unique<PlayableBehaviour>());
    auto director = scene::RefCast<TimelinePlayer>(graph.GetResolver());
    director->SetTime(to);
    director->Evaluate();
  }
};

struct RecordingAsset final : PlayableAsset, Recording {
  Playable CreatePlayable(PlayableGraph& graph, scene::GameObject*) override {
    auto b = std::make_unique<RecordingBehaviour>();
    // Copies only the Recording part. The asset keeps its own jumpTo, so a behaviour made by a
    // rebuild can jump again.
    static_cast<Recording&>(*b) = *this;
    return graph.CreatePlayable(std::move(b));
  }
  int ClipCapabilities() const override { return kClipCapsBlending; }
};
// A key left out of the JSON keeps the member's default, so a clip with only a label notes no
// frames and never jumps.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecordingAsset, label, frames, throwOnPlay, jumpTo,
                                                growOnPlay)

// Its mixer notes "mixer:..." and, per frame when asked, the bound object's name.
class RecordingTrack final : public TrackAsset {
 public:
  bool frames = false;
  Playable CreateTrackMixer(PlayableGraph& graph, scene::GameObject*, int inputCount) override {
    auto b = std::make_unique<Mixer>();
    b->frames = frames;
    return graph.CreatePlayable(std::move(b), inputCount);
  }

 private:
  struct Mixer final : RecordingBehaviour {
    Mixer() { label = "mixer"; }
    void ProcessFrame(PlayableView, const FrameData& info) override {
      if (frames) Note(std::string("mixer:bound ") + (info.output ? info.output->Name() : "none"));
    }
  };
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecordingTrack, frames)

struct TimelineTest : ::testing::Test {
  scene::World world;
  std::vector<std::string> notes;
  std::vector<std::string> errors;
  scene::LogSubscription log = scene::SubscribeLog([this](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  scene::Ref<scene::GameObject> go = scene::GameObject::Create(world, "Director");
  scene::Ref<TimelinePlayer> player = go->AddComponent<TimelinePlayer>();

  TimelineTest() {
    gNotes = &notes;
    auto& types = TimelineTypes::For(world);
    types.RegisterTrack<RecordingTrack>("RecordingTrack");
    types.RegisterClip<RecordingAsset>("RecordingAsset");
  }
  // Members go after this body, in reverse order, so notes dies before world. Anything destroyed
  // with the world then finds a null pointer, not a dead vector.
  ~TimelineTest() override { gNotes = nullptr; }

  scene::Ref<TimelineAsset> Read(const std::string& text, const std::string& file = "t.json") {
    // Throws on malformed or refused input before the world adopts anything.
    auto asset = TimelineTypes::For(world).Read(world, nlohmann::json::parse(text), file);
    asset->SetName(file);
    return scene::RefCast<TimelineAsset>(world.AdoptAsset(std::move(asset)));
  }
  void Use(const std::string& text, DirectorWrapMode mode = DirectorWrapMode::Hold) {
    player->SetAsset(Read(text));
    player->SetWrapMode(mode);
  }
  // One frame of the world.
  void Frames(int count, double dt = 0.25) {
    // Quarter seconds add up exactly in binary, so tests can compare times such as 9 * 0.25 = 2.25
    // without drift.
    for (int i = 0; i < count; ++i) world.Tick(dt);
  }
};

}  // namespace engine::timeline::testing
