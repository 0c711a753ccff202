#include "presentation/timeline/timeline_tracks_randomizer.h"

#include "engine/serial/fields.h"
#include "timeline_game_fixture.h"

namespace tarnwell::timeline::testing {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

std::string Alternatives(int count, bool muted) {
  std::string tracks;
  for (int i = 0; i < count; ++i) {
    tracks += std::string(i ? "," : "") + R"({"type": "FixtureTrack", "name": "Alt", "muted": )" +
              (muted ? "true" : "false") +
              R"(, "clips": [{"duration": 1, "asset": {"type": "FixtureSkipableAsset"}}]})";
  }
  return R"({"tracks": [)" + tracks + "]}";
}

struct RandomizerTest : GameTimelineTest {
  Ref<tl::TimelinePlayer> player;
  Ref<TimelineTracksRandomizer> randomizer;
  void Make(const std::string& timeline, const std::string& trackName) {
    player = NewPlayer(timeline);
    player->SetWrapMode(tl::DirectorWrapMode::Loop);
    GameObject& go = player->GetGameObject();
    go.SetActive(false);
    randomizer = go.AddComponent<TimelineTracksRandomizer>();
    engine::serial::Fields<TimelineTracksRandomizer> fields;
    TimelineTracksRandomizer::DeclareFields(fields);
    fields.List()[0].read(*randomizer, trackName);
    go.SetActive(true);
  }
  std::vector<bool> Muted() const {
    std::vector<bool> out;
    for (const auto& t : player->Asset()->GetRootTracks()) out.push_back(t->muted);
    return out;
  }
};

TEST_F(RandomizerTest, EachPassEndPicksOneTrackFromTheWorldsRandom) {
  Make(Alternatives(3, false), "Alt");
  player->Play();
  Frames(4);  // 1 s: the pass ends
  engine::scene::Random expected(7);
  const int pick = expected.Range(0, 3);
  std::vector<bool> muted(3, true);
  muted[static_cast<std::size_t>(pick)] = false;
  EXPECT_EQ(Muted(), muted);
  EXPECT_EQ(player->State(), tl::PlayState::Playing);
  EXPECT_LT(player->Time(), 0.5);
}

TEST_F(RandomizerTest, OneMutedTrackIsUnmutedOnceThenLeftAlone) {
  Make(Alternatives(1, true), "Alt");
  player->Play();
  Frames(4);
  EXPECT_EQ(Muted(), std::vector<bool>{false});
  auto graph = player->Graph();
  Frames(8);
  EXPECT_TRUE(graph.IsValid());  // nothing rebuilt again
}

TEST_F(RandomizerTest, WithoutMatchingTracksNothingIsRebuilt) {
  Make(Alternatives(2, false), "Other");
  player->Play();
  auto graph = player->Graph();
  Frames(12);
  EXPECT_TRUE(graph.IsValid());
  EXPECT_EQ(Muted(), (std::vector<bool>{false, false}));
}

TEST_F(RandomizerTest, AStopOrTheComponentsDestructionEndsTheLoop) {
  Make(Alternatives(2, false), "Alt");
  player->Play();
  Frames(2);
  player->Stop();
  Frames(8);
  EXPECT_EQ(Muted(), (std::vector<bool>{false, false}));
  player->Play();
  Frames(1);
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(randomizer.Get()));
  Frames(8);
  EXPECT_EQ(Muted(), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace tarnwell::timeline::testing
