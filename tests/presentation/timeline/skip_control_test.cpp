#include "presentation/timeline/skip_track_dispatcher.h"

#include <string>

#include "presentation/timeline/skip_track.h"
#include "timeline_game_fixture.h"

namespace tarnwell::timeline::testing {
namespace {

using Calls = std::vector<std::string>;

std::string Window(double start, double duration) {
  return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
         R"(, "asset": {"type": "SkipTrackAsset"}})";
}
std::string Clip(const std::string& label, double start, double duration) {
  return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
         R"(, "asset": {"type": "FixtureSkipableAsset", "label": ")" + label + R"("}})";
}
std::string Timeline(const std::string& windows, const std::string& clips) {
  return R"({"tracks": [{"type": "SkipControlTrack", "name": "Skip", "clips": [)" + windows +
         R"(]}, {"type": "FixtureTrack", "name": "World", "clips": [)" + clips + "]}]}";
}

// A 2-5 s window over a position clip 1-3 s, a light clip 4-4.5 s and a dialog clip 4-8 s.
const std::string kCutscene =
    Timeline(Window(2, 3),
             Clip("position", 1, 2) + "," + Clip("light", 4, 0.5) + "," + Clip("dialog", 4, 4));

TEST_F(GameTimelineTest, ASkipBringsTheClipsEndingInsideTheWindowToTheirEndAndJumps) {
  struct Case {
    int frames;  // of 0.25 s before the skip
    Calls expected;
  };
  const Case cases[] = {
      {10, {"position:finish", "light:skip"}},  // 2.5 s: position running, light not started
      {17, {"light:finish"}},                   // 4.25 s: position long over, light running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    auto player = NewPlayer(kCutscene);
    player->Play();
    Frames(c.frames);
    ASSERT_TRUE(dispatcher->CanSkip());
    calls.clear();
    dispatcher->Skip();
    EXPECT_EQ(calls, c.expected);
    EXPECT_DOUBLE_EQ(player->Time(), 5.0);
    EXPECT_FALSE(dispatcher->CanSkip());
    // The dialog clip outlasts the window and stays listed for a later skip.
    calls.clear();
    Frames(1);
    player->SetTime(3.0);
    Frames(1);
    engine::scene::Object::DestroyImmediate(
        engine::scene::Ref<engine::scene::Object>(&player->GetGameObject()));
  }
}

// The duration runs to the last clip, so a window ends at the duration at the latest.
TEST_F(GameTimelineTest, ClipsReachTheirEndInEndTimeOrderAndEqualEndsInRegistrationOrder) {
  auto player =
      NewPlayer(Timeline(Window(2, 3), Clip("late", 2.2, 2.6) + "," + Clip("a", 2.2, 1.8) + "," +
                                           Clip("b", 2.4, 1.6)));
  player->Play();
  Frames(10);
  calls.clear();
  dispatcher->Skip();
  // The skip's own calls come first; the evaluation at the end then lets play leave the clips.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3),
            (Calls{"a:finish", "b:finish", "late:finish"}));
}

TEST_F(GameTimelineTest, AWindowToTheEndJumpsToTheDurationAndEvaluatesThere) {
  auto player = NewPlayer(Timeline(Window(2, 6), Clip("dialog", 4, 4)));
  player->Play();
  Frames(12);
  calls.clear();
  dispatcher->Skip();
  EXPECT_EQ(calls, (Calls{"dialog:skip"}));
  EXPECT_DOUBLE_EQ(player->Time(), 8.0);
}

TEST_F(GameTimelineTest, SkippingAPausedPlayerResumesItAfterTheJump) {
  auto player = NewPlayer(kCutscene);
  player->Play();
  Frames(10);
  player->Pause();
  ASSERT_TRUE(dispatcher->CanSkip());
  dispatcher->Skip();
  EXPECT_EQ(player->State(), tl::PlayState::Playing);
  EXPECT_DOUBLE_EQ(player->Time(), 5.0);
}

TEST_F(GameTimelineTest, PausedAtAClipsEndTheFinishWaitsForThePlayerToPlayAgain) {
  auto player = NewPlayer(Timeline("", Clip("position", 1, 2) + "," + Clip("pad", 0, 6)));
  player->Play();
  Frames(12);  // 3 s: the clip's last frame
  calls.clear();
  player->Pause();
  EXPECT_EQ(calls, (Calls{"position:last"}));
  player->Play();
  EXPECT_EQ(calls, (Calls{"position:last", "position:finish"}));
  // Moved back before a clip that was playing: finished at once, without a last frame.
  player->SetTime(2.0);
  Frames(1);
  calls.clear();
  player->SetTime(0.5);
  Frames(1);
  EXPECT_EQ(calls, (Calls{"position:finish"}));
}

TEST_F(GameTimelineTest, OfOverlappingWindowsTheOneEndingLastIsCurrent) {
  const std::pair<std::string, std::string> cases[] = {{Window(1, 5), Window(2, 2)},
                                                       {Window(1, 3), Window(2, 4)}};
  for (const auto& [first, second] : cases) {
    auto player = NewPlayer(Timeline(first + "," + second, Clip("pad", 0, 8)));
    player->Play();
    Frames(12);
    dispatcher->Skip();
    EXPECT_DOUBLE_EQ(player->Time(), 6.0);
    engine::scene::Object::DestroyImmediate(
        engine::scene::Ref<engine::scene::Object>(&player->GetGameObject()));
  }
}

TEST_F(GameTimelineTest, ASkipLeavesTheClipsOfOtherPlayersAndDropsDeadOnes) {
  auto skipped = NewPlayer(Timeline(Window(2, 3), Clip("mine", 4, 0.5)), "Skipped");
  auto beside = NewPlayer(Timeline("", Clip("theirs", 4, 0.5)), "Beside");
  auto gone = NewPlayer(Timeline("", Clip("gone", 4, 0.5)), "Gone");
  for (auto* p : {&skipped, &beside, &gone}) (*p)->Play();
  Frames(10);
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::Object>(&gone->GetGameObject()));
  calls.clear();
  dispatcher->Skip();
  EXPECT_EQ(calls, (Calls{"mine:skip"}));
  EXPECT_DOUBLE_EQ(beside->Time(), 2.5);
}

TEST_F(GameTimelineTest, AClipNeverGivenItsTimelineClipRefusesToPlay) {
  auto player = NewPlayer(R"({"tracks": [{"type": "FixtureTrack", "name": "W", "clips": [
    {"duration": 1, "asset": {"type": "FixtureSkipableAsset", "label": "x", "initialize": false}}]}]})");
  player->Play();
  Frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Timeline clip not initialized."), std::string::npos);
}

TEST_F(GameTimelineTest, CompilingTellsEveryAssetItsClipAndNamesNamedClips) {
  auto player = NewPlayer(R"({"tracks": [{"type": "FixtureTrack", "name": "W", "clips": [
    {"duration": 1, "displayName": "Mine", "asset": {"type": "FixtureSkipableAsset"}},
    {"duration": 1, "displayName": "Mine", "asset": {"type": "FixtureSkipableAsset", "name": "Fade"}}]}]})");
  const auto& clips = player->Asset()->GetRootTracks()[0]->clips;
  player->Play();
  auto* asset = dynamic_cast<FixtureSkipableAsset*>(clips[0]->asset.get());
  FixtureSkipable* first = asset->behaviour();
  EXPECT_EQ(asset->GetTimelineClip(), clips[0].get());
  EXPECT_EQ(first->Clip(), clips[0].get());
  EXPECT_EQ(clips[0]->displayName, "Mine");
  EXPECT_EQ(clips[1]->displayName, "Fade");
  player->RebuildGraph();
  EXPECT_EQ(asset->GetTimelineClip(), clips[0].get());
  EXPECT_NE(asset->behaviour(), nullptr);
  EXPECT_TRUE(asset->Graph.IsValid());
  EXPECT_EQ(asset->Resolver, engine::scene::Ref<engine::scene::Object>(player));
  player->Stop();
  EXPECT_EQ(asset->behaviour(), nullptr);
  EXPECT_FALSE(asset->Graph.IsValid());
}

}  // namespace
}  // namespace tarnwell::timeline::testing
