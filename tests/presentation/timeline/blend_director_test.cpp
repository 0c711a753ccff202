/*
 * Drives BlendDirector over a one-track timeline and checks its output's weight, the player's
 * state and the track bindings. The fixture binds the track to an Animator on the player's own
 * object before adding BlendDirector. The clip holds alpha at 1 and the group starts at 0, so the
 * alpha shows the weight applied. Tests call Play or Stop, step with Frames and read Weight
 * between steps; the expected numbers rest on frames of 0.25 s.
 */
#include "presentation/timeline/blend_director.h"

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "presentation/timeline/multi_dictionary.h"
#include "timeline_game_fixture.h"

namespace tarnwell::timeline::testing {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

// A first animation track of 10 s that drives the alpha to 1.
constexpr const char* kFade = R"({"tracks": [{"type": "AnimationTrack", "name": "Hero", "clips": [
  {"duration": 10, "asset": {"type": "AnimationPlayableAsset", "clip":
    {"length": 1, "curves": [{"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 1], [1, 1]]}]}}}]}]})";

// The members are initialised in the order declared, and group and animator use player, so it has
// to stay first.
struct BlendDirectorTest : GameTimelineTest {
  Ref<tl::TimelinePlayer> player = NewPlayer(kFade);
  Ref<engine::ui::CanvasGroup> group =
      player->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
  Ref<engine::anim::Animator> animator =
      player->GetGameObject().AddComponent<engine::anim::Animator>();
  Ref<BlendDirector> blend;
  BlendDirectorTest() {
    group->SetAlpha(0.0f);
    player->SetGenericBinding(player->Asset()->GetRootTracks()[0].get(), animator);
    blend = player->GetGameObject().AddComponent<BlendDirector>();
  }
  float Weight() const { return blend->Output().GetWeight(); }
};

TEST_F(BlendDirectorTest, AStopFromPointFourFadesFromThereInFortyPercentOfItsTime) {
  // A blend-in of 1.25 s takes five frames, so the weight rises by 0.2 a frame after a first one
  // that leaves it at 0.
  blend->Play(1.25f, 0.0f, 0.0f, -1.0f);
  ASSERT_TRUE(blend->Output().IsValid());
  EXPECT_FALSE(player->Graph().GetAnimationOutput(0).GetTarget());  // taken over
  std::vector<float> weights{Weight()};
  std::vector<float> alphas;
  // A routine started between frames first resumes a frame later, as one started in Update.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    weights.push_back(Weight());
    alphas.push_back(group->Alpha());
  }
  blend->Stop(1.25f);
  weights.push_back(Weight());
  // The state changes at the call, although the weight takes further frames to reach 0.
  EXPECT_EQ(blend->CurrentState(), BlendDirector::State::Stopped);
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    weights.push_back(Weight());
  }
  // The aborted blend-in ends by setting 1; the fade from 0.4 then takes two of its five frames.
  const std::vector<float> expected = {0.0f, 0.0f, 0.2f, 0.4f, 0.4f, 1.0f, 0.2f, 0.0f};
  ASSERT_EQ(weights.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(weights[i], expected[i], 1e-5) << i;
  EXPECT_NEAR(alphas[2], 0.4f, 1e-5);  // the timeline's pose at the output's weight
  EXPECT_EQ(player->State(), tl::PlayState::Paused);
}

TEST_F(BlendDirectorTest, WithoutWrapTheFinalBlendOutStartsBeforeTheEndAndPauses) {
  player->SetWrapMode(tl::DirectorWrapMode::None);
  Frames(1);  // a frame's delta of 0.25 s
  blend->Play(0.5f, 0.5f, 0.0f, -1.0f);
  // Had this call counted, 0.1 s would be over within one frame; the step of 0.5 below shows that
  // the first blend goes on.
  blend->Play(0.1f, 0.1f, 0.0f, -1.0f);  // ignored while blending
  std::vector<float> rising{Weight()};
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    rising.push_back(Weight());
  }
  EXPECT_EQ(rising, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
  double fadeStart = -1.0;
  // Sixty frames are 15 s, more than the 10 s clip, so the loop ends even if the player does not
  // pause.
  for (int i = 0; i < 60 && player->State() == tl::PlayState::Playing; ++i) {
    const double t = player->Time();
    Frames(1);
    // Keeps the time from before the first frame that lowers the weight; -1 means none has yet.
    if (fadeStart < 0.0 && Weight() < 1.0f) fadeStart = t;
  }
  // The watch fires on seeing 9.25 s (10 - 0.5 - one frame); the fade lowers the weight from
  // the frame after.
  EXPECT_DOUBLE_EQ(fadeStart, 9.5);
  EXPECT_EQ(player->State(), tl::PlayState::Paused);
  EXPECT_FLOAT_EQ(Weight(), 0.0f);
  // Stopping short of 10 s shows that the blend-out paused the player, not the timeline's end.
  EXPECT_LT(player->Time(), 10.0);
  // The final blend-out leaves the state at Playing, unlike a call to Stop.
  EXPECT_EQ(blend->CurrentState(), BlendDirector::State::Playing);
}

TEST_F(BlendDirectorTest, StopWithoutTimePausesAndZeroesAtOnce) {
  blend->Play(0.0f, 0.0f, 0.0f, 6.0f);
  Frames(1);
  blend->Stop(0.0f);
  EXPECT_EQ(player->State(), tl::PlayState::Paused);
  EXPECT_FLOAT_EQ(Weight(), 0.0f);
  // A play without blend-in after a finished blend-out leaves the weight at 0.
  blend->Play(0.0f, 0.0f, 0.0f, 6.0f);
  EXPECT_FLOAT_EQ(Weight(), 0.0f);
  EXPECT_EQ(player->State(), tl::PlayState::Playing);
}

TEST_F(BlendDirectorTest, BindTakesExactTypesAndAlwaysRebuilds) {
  auto other = GameObject::Create(world, "Other")->AddComponent<engine::anim::Animator>();
  player->Play();
  auto graph = player->Graph();
  // The same kind of object passed as a plain Object does not match the track's type, so the
  // binding stays, yet the old graph is still discarded.
  blend->Bind<engine::scene::Object>("Hero", Ref<engine::scene::Object>(other.Get()));
  EXPECT_FALSE(graph.IsValid());
  EXPECT_EQ(player->GetGenericBinding(player->Asset()->GetRootTracks()[0].get()), animator);
  blend->Bind<engine::anim::Animator>("Hero", other);
  EXPECT_EQ(player->GetGenericBinding(player->Asset()->GetRootTracks()[0].get()), other);
  // Taken anew, since the earlier handle is already invalid and would pass the last check whatever
  // Bind did.
  graph = player->Graph();
  blend->Bind<engine::anim::Animator>("Nobody", other);
  EXPECT_FALSE(graph.IsValid());
}

TEST_F(BlendDirectorTest, AnUnboundAnimationOutputBuildsNoOutput) {
  // With no target on the track there is nothing to take over: Play logs a message and leaves
  // Output invalid.
  player->SetGenericBinding(player->Asset()->GetRootTracks()[0].get(), {});
  blend->Play(0.5f, 0.5f, 0.0f, -1.0f);
  EXPECT_FALSE(blend->Output().IsValid());
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Director output is invalid"), logs.end());
}

TEST(MultiDictionaryTest, KeepsOrderPerKeyAndGivesNoneForAnAbsentKey) {
  MultiDictionary<std::string, int> d;
  d.Add("b", 2);
  d.Add("a", 1);
  d.Add("b", 3);
  // Get returns a pointer that is null for an absent key, so it may be dereferenced only for a key
  // known to be present.
  EXPECT_EQ(*d.Get("b"), (std::vector<int>{2, 3}));
  EXPECT_EQ(d.Get("c"), nullptr);
  // Keys come once each and sorted, although "b" was added first and twice.
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(d.ContainsKey("a"));
}

}  // namespace
}  // namespace tarnwell::timeline::testing
