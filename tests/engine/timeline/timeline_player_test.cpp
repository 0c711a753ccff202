/*
 * Checks what a timeline player tells its clips and what it does to the objects bound to its
 * tracks. Most tests load a timeline from JSON, call Play, which builds the graph, then step the
 * world by quarter seconds and compare notes, times or object state. A plain frame moves the time
 * on by 0.25, while the first frame after SetTime evaluates at the set time itself. When a clip
 * and its mixer start in the same frame, the clip's play comes first; when they pause together,
 * the mixer's pause does.
 */
#include "engine/timeline/timeline_player.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/builtin_tracks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"
#include "timeline_fixture.h"

namespace engine::timeline::testing {
namespace {

using Notes = std::vector<std::string>;

// A before B on one track; the timeline lasts 4 s.
constexpr const char* kTwoClips = R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
  {"start": 1, "duration": 1, "asset": {"type": "RecordingAsset", "label": "A"}},
  {"start": 3, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B"}}]}]})";

// Play builds the graph mixer first, then the clips in track order, and a rebuild repeats these
// three notes.
const Notes kCreated = {"mixer:create", "A:create", "B:create"};
Notes Then(Notes a, const Notes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs each case on a player of its own. What happens at the end, 4 s, depends on the mode: None
// stops and goes back to 0, Hold stays at 4 with B still playing, and Loop starts over, so 17
// frames (4.25 s) end at 0.25.
TEST_F(TimelineTest, NotificationsFollowTheTimeTheStateAndTheWrapMode) {
  struct Case {
    const char* name;
    DirectorWrapMode mode;
    std::function<void(TimelineTest&, TimelinePlayer&)> act;
    Notes expected;
    double time;
    PlayState state;
  };
  const Notes destroyed = {"mixer:destroy", "A:destroy", "B:destroy"};
  const std::vector<Case> cases = {
      {"enter and leave", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer&) { t.Frames(9); },
       Then(kCreated, {"mixer:play", "A:play", "A:pause"}), 2.25, PlayState::Playing},
      {"pause and resume inside", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer& p) {
         // Six frames reach 1.5, inside A. Pausing keeps the graph, so resuming brings plays but
         // no creates.
         t.Frames(6);
         p.Pause();
         p.Play();
         t.Frames(1);
       },
       Then(kCreated, {"mixer:play", "A:play", "mixer:pause", "A:pause", "A:play", "mixer:play"}),
       1.75, PlayState::Playing},
      {"a jump over a clip", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer& p) {
         // From 0.5 the time jumps to 2.5, and the three frames evaluate 2.5, 2.75 and 3.0. None
         // of these falls within A, so A gets neither play nor pause; B plays at its very start.
         t.Frames(2);
         p.SetTime(2.5);
         t.Frames(3);
       },
       Then(kCreated, {"mixer:play", "B:play"}), 3.0, PlayState::Playing},
      {"stop", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer& p) {
         // Stopped at 1.5: what plays is paused first, then the whole graph is destroyed, B
         // included although it never played, and the time returns to 0.
         t.Frames(6);
         p.Stop();
       },
       Then(Then(kCreated, {"mixer:play", "A:play", "mixer:pause", "A:pause"}), destroyed), 0.0,
       PlayState::Paused},
      {"the end without wrap", DirectorWrapMode::None,
       [](TimelineTest& t, TimelinePlayer&) { t.Frames(20); },
       Then(Then(kCreated, {"mixer:play", "A:play", "A:pause", "B:play", "mixer:pause", "B:pause"}),
            destroyed),
       0.0, PlayState::Paused},
      {"the end held", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer&) { t.Frames(20); },
       Then(kCreated, {"mixer:play", "A:play", "A:pause", "B:play"}), 4.0, PlayState::Playing},
      {"the end looped", DirectorWrapMode::Loop,
       [](TimelineTest& t, TimelinePlayer&) { t.Frames(17); },
       Then(kCreated, {"mixer:play", "A:play", "A:pause", "B:play", "B:pause"}), 0.25,
       PlayState::Playing},
      {"a rebuild while playing", DirectorWrapMode::Hold,
       [](TimelineTest& t, TimelinePlayer& p) {
         // The old graph is paused and destroyed at 1.5, but the time outlives it: the new one
         // carries on inside A at 1.75.
         t.Frames(6);
         p.RebuildGraph();
         t.Frames(1);
       },
       Then(Then(Then(kCreated, {"mixer:play", "A:play", "mixer:pause", "A:pause"}), destroyed),
            Then(kCreated, {"A:play", "mixer:play"})),
       1.75, PlayState::Playing},
  };
  const auto asset = Read(kTwoClips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = scene::GameObject::Create(world, c.name)->AddComponent<TimelinePlayer>();
    p->SetAsset(asset);
    p->SetWrapMode(c.mode);
    int stops = 0;
    p->stopped.AddListener([&](TimelinePlayer&) { ++stops; });
    // Cleared after the setup and before Play, so the expected lists begin with the creates and
    // hold nothing from the previous player's destruction.
    notes.clear();
    p->Play();
    c.act(*this, *p);
    EXPECT_EQ(notes, c.expected);
    EXPECT_DOUBLE_EQ(p->Time(), c.time);
    EXPECT_EQ(p->State(), c.state);
    // A case that ends paused got there by a stop. Pause alone doesn't raise the event: the pause
    // and resume case expects 0.
    EXPECT_EQ(stops, c.state == PlayState::Paused ? 1 : 0);
    // Destroyed at once, because a player left playing would move with the next case's frames and
    // add its notes to that case's list.
    scene::Object::DestroyImmediate(scene::Ref<scene::Object>(&p->GetGameObject()));
  }
}

// A clip's frame that grows the graph and evaluates it again at another time: the frame under
// way goes on at the new time, and later frames follow the clips from there.
TEST_F(TimelineTest, AFrameThatJumpsAndEvaluatesAgainLeavesEveryTrackAtTheNewTime) {
  // J on the first track starts at 1 and jumps to 3.5. The second track has a clip at each of the
  // two times, so its notes show which time it was evaluated at.
  Use(R"({"tracks": [
    {"type": "RecordingTrack", "name": "T1", "clips": [
      {"start": 1, "duration": 1, "asset": {"type": "RecordingAsset", "label": "J", "frames": true, "jumpTo": 3.5}}]},
    {"type": "RecordingTrack", "name": "T2", "clips": [
      {"start": 1, "duration": 1, "asset": {"type": "RecordingAsset", "label": "A"}},
      {"start": 3, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B"}}]}]})");
  player->Play();
  Frames(1);
  notes.clear();
  Frames(3);
  // At 1.0 the nested evaluation at 3.5 pauses J and plays B. A never plays, although 1.0 is its
  // start: the outer frame doesn't go back to the old time.
  EXPECT_EQ(notes, Notes({"J:play", "J:frame 0.000 w1.000", "J:jump", "J:pause", "B:play"}));
  EXPECT_DOUBLE_EQ(player->Time(), 3.5);
  notes.clear();
  Frames(1);
  EXPECT_TRUE(notes.empty());
  player->SetTime(1.25);
  Frames(1);
  // J's behaviour used up its jump the first time, so now it only notes its frame, at local time
  // 1.25 - 1 = 0.25.
  EXPECT_EQ(notes, Notes({"J:play", "J:frame 0.250 w1.000", "A:play", "B:pause"}));
}

// A clip's play that grows the graph: a jump back later still pauses it and plays the clip before.
TEST_F(TimelineTest, APlayThatGrowsTheGraphIsPausedWhenAJumpLeavesItsClip) {
  Use(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
    {"start": 1, "duration": 1, "asset": {"type": "RecordingAsset", "label": "A"}},
    {"start": 3, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B", "growOnPlay": true}}]}]})");
  player->Play();
  Frames(6);
  player->SetTime(3.5);
  Frames(1);
  notes.clear();
  player->SetTime(1.5);
  Frames(1);
  // B added a playable during its own play notification. The player must still know B as playing
  // after that, or its pause would be missing here.
  EXPECT_EQ(notes, Notes({"A:play", "B:pause"}));
}

TEST_F(TimelineTest, PlayedFiresOnlyOnAChangeAndHandlesDieWithTheGraph) {
  Use(kTwoClips);
  int played = 0;
  player->played.AddListener([&](TimelinePlayer&) { ++played; });
  player->Play();
  player->Play();
  EXPECT_EQ(played, 1);
  PlayableGraph graph = player->Graph();
  // The output's source playable has the track's mixer as its input 0, and the mixer in turn has
  // one input per clip.
  Playable mixer = graph.GetOutput(0).GetSourcePlayable().GetInput(0);
  PlayableOutput output = graph.GetOutput(0);
  ASSERT_TRUE(graph.IsValid() && mixer.IsValid() && output.IsValid());
  EXPECT_EQ(mixer.GetInputCount(), 2);
  player->Stop();
  EXPECT_FALSE(graph.IsValid());
  EXPECT_FALSE(mixer.IsValid());
  EXPECT_FALSE(output.IsValid());
  // A dead handle can still be asked: it reports no inputs.
  EXPECT_EQ(mixer.GetInputCount(), 0);
}

TEST_F(TimelineTest, DestroyingThePlayersObjectPausesThePlayingClipsFirst) {
  Use(kTwoClips);
  player->Play();
  Frames(5);
  notes.clear();
  scene::Object::DestroyImmediate(scene::Ref<scene::Object>(go.Get()));
  EXPECT_EQ(notes, (Notes{"mixer:pause", "A:pause", "mixer:destroy", "A:destroy", "B:destroy"}));
}

TEST_F(TimelineTest, EaseWeightsAndBlendingClipsCrossFade) {
  Use(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
    {"start": 0, "duration": 2, "easeIn": 1, "mixIn": "Linear",
     "asset": {"type": "RecordingAsset", "label": "A", "frames": true}},
    {"start": 1.5, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B", "frames": true}}]}]})");
  player->Play();
  notes.clear();
  Frames(2);  // 0.5: half-way up A's linear ease
  Frames(4);  // 1.5: B starts; A is fully in
  Frames(1);  // 1.75: the overlap's middle
  // A's weight is its time over the 1 s ease, then full until B starts. The overlap runs from 1.5
  // to 2.0: B enters with weight 0, and 0.25 s later each has half.
  EXPECT_EQ(notes, (Notes{"A:play", "A:frame 0.250 w0.250", "mixer:play", "A:frame 0.500 w0.500",
                          "A:frame 0.750 w0.750", "A:frame 1.000 w1.000", "A:frame 1.250 w1.000",
                          "A:frame 1.500 w1.000", "B:play", "B:frame 0.000 w0.000",
                          "A:frame 1.750 w0.500", "B:frame 0.250 w0.500"}));
}

TEST_F(TimelineTest, AMixersInputsReadInOneGoMatchTheHandlesAndEmptyWithTheGraph) {
  Use(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
    {"start": 0, "duration": 2, "asset": {"type": "RecordingAsset", "label": "A"}},
    {"start": 1.5, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B"}}]}]})");
  player->Play();
  Frames(7);  // 1.75: both clips under the time, cross-fading
  Playable mixer = player->Graph().GetOutput(0).GetSourcePlayable().GetInput(0);
  const PlayableInputs inputs = mixer.GetInputs();
  ASSERT_EQ(inputs.Count(), 2);
  // Clip time is the timeline's time less the clip's start: 1.75 - 0 and 1.75 - 1.5.
  const double times[] = {1.75, 0.25}, durations[] = {2.0, 1.0};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(inputs.Weight(i), 0.5f);
    EXPECT_FLOAT_EQ(inputs.Weight(i), mixer.GetInputWeight(i));
    EXPECT_DOUBLE_EQ(inputs.Time(i), times[i]);
    EXPECT_DOUBLE_EQ(inputs.Time(i), mixer.GetInput(i).GetTime());
    EXPECT_DOUBLE_EQ(inputs.Duration(i), durations[i]);
  }
  for (int outside : {-1, 2}) {
    EXPECT_EQ(inputs.Weight(outside), 0.0f);
    EXPECT_EQ(inputs.Time(outside), 0.0);
    EXPECT_EQ(inputs.Duration(outside), 0.0);
  }
  // A behaviour's view of its node reads what its handle reads.
  const PlayableView view(mixer);
  EXPECT_EQ(view.GetInputs().Count(), 2);
  EXPECT_FLOAT_EQ(view.GetInputWeight(1), 0.5f);
  EXPECT_EQ(view.Handle(), mixer);
  EXPECT_NE(view.GetInputBehaviour<RecordingBehaviour>(0), nullptr);
  EXPECT_EQ(view.GetInputBehaviour(2), nullptr);
  player->Stop();
  EXPECT_EQ(mixer.GetInputs().Count(), 0);
  const PlayableView gone(mixer);
  EXPECT_FALSE(gone.IsValid());
  EXPECT_EQ(gone.GetInputCount(), 0);
  EXPECT_FALSE(gone.Handle().IsValid());
}

TEST_F(TimelineTest, BindingsFollowTheLiveGraphSurviveRebuildsAndRefuseTheWrongType) {
  Use(R"({"tracks": [
    {"type": "RecordingTrack", "name": "T", "frames": true, "clips": [
      {"start": 0, "duration": 4, "asset": {"type": "RecordingAsset", "label": "A"}}]},
    {"type": "ActivationTrack", "name": "Prop", "clips": [
      {"start": 0, "duration": 1, "asset": {"type": "ActivationPlayableAsset"}}]}]})");
  auto target = scene::GameObject::Create(world, "Target");
  const TrackAsset* track = player->Asset()->GetRootTracks()[0].get();
  player->Play();
  Frames(1);
  player->SetGenericBinding(track, target);
  Frames(1);
  player->RebuildGraph();
  Frames(1);
  // Notes 0 to 3 are the creates of the mixer and A and their plays, so the per-frame lines start
  // at index 4. The ActivationTrack adds none.
  EXPECT_EQ(notes[4], "mixer:bound none");
  EXPECT_EQ(notes[5], "mixer:bound Target");
  EXPECT_EQ(notes.back(), "mixer:bound Target");
  EXPECT_EQ(player->GetGenericBinding(track), target);

  const TrackAsset* prop = player->Asset()->GetRootTracks()[1].get();
  auto animator = go->AddComponent<anim::Animator>();
  // An ActivationTrack takes a GameObject, so the Animator is refused: one error is logged and the
  // track stays unbound.
  player->SetGenericBinding(prop, animator);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(player->GetGenericBinding(prop));
  ASSERT_EQ(player->Outputs().size(), 2u);
  EXPECT_EQ(player->Outputs()[1].outputTargetType, &BindingType::Of<scene::GameObject>());
  EXPECT_EQ(player->Outputs()[0].outputTargetType, nullptr);
}

TEST_F(TimelineTest, AMutedTrackIsNotCompiled) {
  Use(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "muted": true, "clips": [
    {"start": 0, "duration": 1, "asset": {"type": "RecordingAsset", "label": "A"}}]}]})");
  player->Play();
  Frames(2);
  EXPECT_TRUE(notes.empty());
  // A muted track gets no output and no playables, yet its clip still counts for the duration of 1
  // s.
  EXPECT_EQ(player->Graph().GetOutputCount(), 0);
  EXPECT_DOUBLE_EQ(player->Duration(), 1.0);
}

TEST_F(TimelineTest, ActivationKeepsTheBoundObjectActiveInsideItsClips) {
  // Pad keeps the timeline running to 3 s. With Prop alone it would end at 1.0 and Hold would stay
  // there, so the switch-off after the clip would never be seen.
  Use(R"({"tracks": [{"type": "ActivationTrack", "name": "Prop", "clips": [
    {"start": 0.5, "duration": 0.5, "asset": {"type": "ActivationPlayableAsset"}}]},
    {"type": "RecordingTrack", "name": "Pad", "clips": [
    {"start": 0, "duration": 3, "asset": {"type": "RecordingAsset", "label": "P"}}]}]})");
  auto prop = scene::GameObject::Create(world, "Prop");
  player->SetGenericBinding(player->Asset()->GetRootTracks()[0].get(), prop);
  player->Play();
  std::vector<bool> active;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    active.push_back(prop->ActiveSelf());
  }
  // The frames fall on 0.25 to 1.5. The object is off before its clip as well; at 1.0, the clip's
  // very end, it is still active, and it goes off at 1.25.
  EXPECT_EQ(active, (std::vector<bool>{false, true, true, true, false, false}));
}

struct Listener : scene::Behaviour, ui::MethodTarget {
  std::vector<std::string> calls;
  bool InvokeMethod(std::string_view method, const std::string& argument) override {
    calls.push_back(std::string(method) + "(" + argument + ")");
    return true;
  }
};

TEST_F(TimelineTest, SignalsFireOncePerPassAndOnJumpsOnlyWhenRetroactive) {
  Use(R"({"tracks": [{"type": "SignalTrack", "name": "S", "markers": [
    {"time": 0.5, "method": "Hit", "argument": "a"},
    {"time": 1.0, "method": "Hit", "argument": "b", "retroactive": true},
    {"time": 1.5, "method": "Hit", "argument": "c"},
    {"time": 2.0, "method": "End"}]}]})",
      DirectorWrapMode::Loop);
  auto listener = go->AddComponent<Listener>();
  player->SetGenericBinding(player->Asset()->GetRootTracks()[0].get(), go);
  player->Play();
  Frames(8);  // one pass: every marker once, "End" at the duration
  EXPECT_EQ(listener->calls, (Notes{"Hit(a)", "Hit(b)", "Hit(c)", "End()"}));
  listener->calls.clear();
  Frames(1);
  player->SetTime(1.75);  // past a, b (retroactive) and c
  Frames(1);
  EXPECT_EQ(listener->calls, (Notes{"Hit(b)"}));
  player->SetTime(0.25);  // back: the later markers are due again
  Frames(2);
  // Hit(b) is left from the jump forward, as the list wasn't cleared. The two frames evaluate 0.25
  // and 0.5, so a is reached again and fires; jumping back fires nothing by itself.
  EXPECT_EQ(listener->calls, (Notes{"Hit(b)", "Hit(a)"}));
}

TEST_F(TimelineTest, AnAnimationOutputAtHalfWeightStaysHalfWay) {
  Use(R"({"tracks": [{"type": "AnimationTrack", "name": "Hero", "clips": [
    {"start": 0, "duration": 10, "asset": {"type": "AnimationPlayableAsset", "clip":
      {"length": 1, "curves": [{"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 1], [1, 1]]},
        {"path": "", "property": "Transform.localPosition.x", "keys": [[0, 4], [1, 4]]}]}}}]}]})");
  auto group = go->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0.0f);
  auto animator = go->AddComponent<anim::Animator>();
  player->SetGenericBinding(player->Asset()->GetRootTracks()[0].get(), animator);
  player->Play();
  PlayableOutput out = player->Graph().GetAnimationOutput(0);
  ASSERT_TRUE(out.IsValid());
  EXPECT_EQ(out.GetTarget(), animator);
  out.SetWeight(0.5f);
  // The curves hold 1 for the alpha and 4 for x over a base of 0, so half weight gives 0.5 and 2.
  // Several frames show that each one blends from the base; blending from the last result would
  // creep from 0.5 to 0.75 and on.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "frame " << i;
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2.0f) << "frame " << i;
  }
  // Something else writes the base: the blend follows it.
  group->SetAlpha(0.2f);
  Frames(1);
  // The new base gives 0.2 * 0.5 + 1 * 0.5 = 0.6.
  EXPECT_FLOAT_EQ(group->Alpha(), 0.6f);
  player->Stop();
  group->SetAlpha(0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);
}

TEST_F(TimelineTest, ABehavioursExceptionIsLoggedWithItsPlaceAndTheFrameGoesOn) {
  Use(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
    {"start": 0, "duration": 1, "displayName": "Bad", "asset": {"type": "RecordingAsset", "label": "A", "throwOnPlay": true}},
    {"start": 0, "duration": 1, "asset": {"type": "RecordingAsset", "label": "B"}}]}]})");
  player->Play();
  Frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("timeline 't.json', track 'T', clip 'Bad'"), std::string::npos);
  EXPECT_NE(errors[0].find("refused"), std::string::npos);
  // The mixer's play comes after the clips' plays, so finding it last shows that the throw in A
  // didn't cut the frame short.
  EXPECT_EQ(notes.back(), "mixer:play");
}

TEST_F(TimelineTest, BadTimelinesNameTheFileAndPath) {
  struct Case {
    const char* json;
    const char* where;
  };
  // Each path is made of the JSON's keys and zero-based indices, and only a part of the message is
  // compared. The ease case asks for 0.6 + 0.6 = 1.2 s of easing in a clip of 1 s.
  const Case cases[] = {
      {R"({"tracks": [{"type": "NoSuchTrack"}]})", "t.json: /tracks/0/type: unknown track type"},
      {R"({"tracks": [{"type": "RecordingTrack", "colour": 1}]})", "/tracks/0/colour"},
      {R"({"tracks": [{"type": "RecordingTrack", "clips": [{"asset": {"type": "RecordingAsset", "volume": 2}}]}]})",
       "/tracks/0/clips/0/asset/volume"},
      {R"({"tracks": [{"type": "RecordingTrack", "clips": [{"duration": 0, "asset": {"type": "RecordingAsset"}}]}]})",
       "/tracks/0/clips/0/duration"},
      {R"({"tracks": [{"type": "RecordingTrack", "clips": [{"start": -1, "asset": {"type": "RecordingAsset"}}]}]})",
       "/tracks/0/clips/0/start"},
      {R"({"tracks": [{"type": "RecordingTrack", "clips": [{"duration": 1, "easeIn": 0.6, "easeOut": 0.6, "asset": {"type": "RecordingAsset"}}]}]})",
       "/tracks/0/clips/0/easeIn: the eases are longer"},
      {R"({"tracks": [{"type": "SignalTrack", "markers": [{"time": "soon"}]}]})",
       "/tracks/0/markers/0/time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Read(c.json);
      ADD_FAILURE() << "read";
    } catch (const serial::SerialError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST_F(TimelineTest, AClipWithoutDurationTakesItsAssetsLength) {
  auto asset = Read(R"({"tracks": [{"type": "RecordingTrack", "name": "T", "clips": [
    {"start": 1, "asset": {"type": "RecordingAsset"}}], "markers": []},
    {"type": "SignalTrack", "name": "S", "markers": [{"time": 7}]}]})");
  EXPECT_DOUBLE_EQ(asset->GetRootTracks()[0]->clips[0]->duration, PlayableAsset::kDefaultDuration);
  // Markers count as well as clip ends: 7 is later than the end of the clip that starts at 1.
  EXPECT_DOUBLE_EQ(asset->Duration(), 7.0);
  EXPECT_EQ(asset->GetRootTracks()[0]->clips[0]->displayName, "RecordingAsset");
}

}  // namespace
}  // namespace engine::timeline::testing

namespace engine::timeline::testing {
namespace {

TEST_F(TimelineTest, APlayerWhoseFileNamesNoObjectHasNoAsset) {
  serial::TypeRegistry registry;
  RegisterTimelineComponentTypes(registry);
  // The binding refers to object 99, but the file has only object 1.
  const auto roots = serial::ReadObjects(world, registry, R"({"objects": [{"id": 1, "name": "D",
    "components": [{"type": "TimelinePlayer", "asset": "Cutscenes/Intro",
      "references": [{"name": "Hero", "object": {"ref": 1}}],
      "bindings": [{"name": "T", "object": {"ref": 99}}]}]}]})",
                                         "Level.scene.json");
  auto copy = world.Instantiate(*roots.at(0));
  auto p = copy->GetComponent<TimelinePlayer>();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Level.scene.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bindings/0/object"), std::string::npos) << errors[0];
  // The player is left without the asset its file names, while its references still resolve.
  EXPECT_FALSE(p->Asset());
  p->Play();
  EXPECT_FALSE(p->Graph().IsValid());
  // A name the table lacks resolves to none; a listed one to its object.
  EXPECT_FALSE(p->GetReferenceValue("Villain"));
  // Hero refers to the object that holds the player. In the copy it gives the copy, not the object
  // read from the file.
  EXPECT_EQ(p->GetReferenceValue("Hero"), scene::Ref<scene::Object>(copy.Get()));
}

}  // namespace
}  // namespace engine::timeline::testing
