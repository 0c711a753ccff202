#include "presentation/timeline/position_track.h"

#include "cutscene_tracks_fixture.h"

namespace tarnwell::timeline::testing {
namespace {

const glm::vec3 kA(1, 0, 0);
const glm::vec3 kB(10, 0, 5);
const glm::quat kTurned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

struct PositionTest : CutsceneTracksTest {
  engine::scene::Ref<engine::scene::Transform> object = Marker("Car", kA);
  engine::scene::Ref<engine::scene::Transform> target = Marker("Spot", kB, kTurned);

  // A 2-5 s skip window over a position clip 1-3 s.
  engine::scene::Ref<tl::TimelinePlayer> Cutscene(bool keepOnEnd, double clipStart = 1.0,
                                                  const std::string& location = "Spot") {
    const std::string asset = R"({"type": "PositionAsset", "TargetLocation": ")" + location +
                              R"(", "KeepOnEnd": )" + (keepOnEnd ? "true" : "false") + "}";
    auto p = NewPlayer(
        Timeline(Track("SkipControlTrack", Clip(2, 3, R"({"type": "SkipTrackAsset"})")) + "," +
                 Track("PositionTrack", Clip(clipStart, 2, asset)) + "," +
                 Track("FixtureTrack", Clip(7, 1, R"({"type": "FixtureSkipableAsset"})"))));
    p->SetReferenceValue("Spot", target);
    p->SetGenericBinding(TrackOf(*p, 1), object);
    return p;
  }
};

TEST_F(PositionTest, KeepOnEndDecidesWhereTheObjectIsAfterTheClipAndAfterASkip) {
  struct Case {
    bool keepOnEnd;
    bool skip;
    glm::vec3 expected;
  };
  const Case cases[] = {{false, false, kA}, {false, true, kA}, {true, false, kB}, {true, true, kB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keepOnEnd << c.skip);
    object->SetPositionAndRotation(kA, glm::quat(1, 0, 0, 0));
    auto player = Cutscene(c.keepOnEnd);
    player->Play();
    Frames(6);  // 1.5 s: snapped
    EXPECT_EQ(object->Position(), kB);
    if (c.skip) {
      Frames(4);  // 2.5 s: inside the window
      ASSERT_TRUE(dispatcher->CanSkip());
      dispatcher->Skip();
    } else {
      Frames(8);  // 3.5 s: past the clip
    }
    EXPECT_LT(glm::length(object->Position() - c.expected), 1e-5f);
    Destroy(player);
  }
}

TEST_F(PositionTest, TheTargetPoseIsTakenAtCompileTime) {
  auto player = Cutscene(true);
  player->Play();
  Frames(1);
  target->SetPosition({50, 0, 50});
  Frames(5);
  EXPECT_EQ(object->Position(), kB);
  EXPECT_LT(std::abs(glm::dot(object->Rotation(), kTurned)) - 1.0f, 1e-5f);
}

TEST_F(PositionTest, ASkipBeforeTheClipStartedMovesNothing) {
  auto player = Cutscene(true, 2.75);  // ends at 4.75, inside the window
  player->Play();
  Frames(10);  // 2.5 s
  dispatcher->Skip();
  Frames(1);
  EXPECT_EQ(object->Position(), kA);
}

TEST_F(PositionTest, NoTargetOrNoTransformBoundLeavesTheObjectAlone) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    auto player = Cutscene(true, 1.0, variant == 0 ? "Nowhere" : "Spot");
    if (variant == 1) player->SetGenericBinding(TrackOf(*player, 1), {});
    player->Play();
    Frames(16);
    EXPECT_EQ(object->Position(), kA);
    Destroy(player);
  }
}

}  // namespace
}  // namespace tarnwell::timeline::testing
