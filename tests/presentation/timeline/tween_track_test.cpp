/*
 * Plays tween clips on a bound camera transform and compares its pose with values worked out by
 * hand. Two markers serve as start and end: A at the origin and B ten units along x, turned a
 * quarter about y. Clip JSON refers to them by name, and Shots connects those names and the
 * track's target to real transforms before a test plays anything.
 */
#include "presentation/timeline/tween/tween_track.h"

#include "cutscene_tracks_fixture.h"

namespace tarnwell::timeline::tween {
namespace {

using timeline::testing::CutsceneTracksTest;

const glm::quat kIdentity(1, 0, 0, 0);
const glm::quat kQuarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
// Both keys have slope 1, so the curve is a straight line and progress equals the elapsed share of
// the clip. The text begins with a comma because Tween splices it in after the last property.
const std::string kLinear = R"(, "Curve": {"keys": [{"time": 0, "value": 0, "inTangent": 1,
    "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})";

std::string Tween(const std::string& from, const std::string& to, const std::string& extra = "") {
  return R"({"type": "TweenClip", "StartLocation": ")" + from + R"(", "EndLocation": ")" + to +
         R"(")" + extra + "}";
}

struct TweenTest : CutsceneTracksTest {
  engine::scene::Ref<engine::scene::Transform> camera = Marker("Camera", {0, 5, 0});
  engine::scene::Ref<engine::scene::Transform> a = Marker("A", {0, 0, 0});
  engine::scene::Ref<engine::scene::Transform> b = Marker("B", {10, 0, 0}, kQuarter);

  // With bound false the track has no target, while both markers are still resolved.
  engine::scene::Ref<tl::TimelinePlayer> Shots(const std::string& clips, bool bound = true) {
    auto p = NewPlayer(Timeline(Track("TweenTrack", clips)));
    p->SetReferenceValue("A", a);
    p->SetReferenceValue("B", b);
    if (bound) p->SetGenericBinding(TrackOf(*p, 0), camera);
    return p;
  }
  // The absolute value treats q and -q as the same rotation, and the cap at 1 keeps rounding from
  // making acos return NaN. For a quarter turn the dot product is about 0.707, whose acos is 45
  // degrees, doubled to 90.
  static float Angle(const glm::quat& q, const glm::quat& r) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(q, r)))));
  }
};

TEST_F(TweenTest, HalfWayThroughALinearClipIsTheMidpointTurnedHalfWay) {
  auto player = Shots(Clip(0, 2, Tween("A", "B", kLinear)));
  player->Play();
  Frames(4);  // 1 s
  EXPECT_LT(glm::length(camera->Position() - glm::vec3(5, 0, 0)), 1e-4f);
  EXPECT_NEAR(Angle(camera->Rotation(), kIdentity), 45.0f, 0.1f);
  // Blending quaternions by weight can shorten them, so the result must be unit length again.
  EXPECT_NEAR(glm::length(camera->Rotation()), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ABindingChangedWhilePlayingMovesTheNewTargetAndADestroyedOneNothing) {
  auto player = Shots(Clip(0, 2, Tween("A", "B", kLinear)));
  player->Play();
  Frames(4);  // 1 s: the camera half-way
  auto other = Marker("Other", {0, 7, 0});
  player->SetGenericBinding(TrackOf(*player, 0), other);
  Frames(1);  // 1.25 s
  EXPECT_LT(glm::length(camera->Position() - glm::vec3(5, 0, 0)), 1e-4f);
  // 1.25 s of 2 s is 0.625 of the way, which is 6.25 of the 10 units. The new target's own height
  // of 7 leaves no trace because the clip has full weight.
  EXPECT_LT(glm::length(other->Position() - glm::vec3(6.25f, 0, 0)), 1e-4f);
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::Object>(&other->GetGameObject()));
  Frames(1);
  EXPECT_LT(glm::length(camera->Position() - glm::vec3(5, 0, 0)), 1e-4f);
}

TEST_F(TweenTest, TheLeftOverWeightGoesToTheInitialPose) {
  struct Case {
    const char* name;
    std::string clip;
    int frames;
    glm::vec3 position;
    float angle;  // from the initial rotation
  };
  const Case cases[] = {
      // Starting at the initial pose: no jump however little the clip weighs.
      {"from the initial pose", Clip(0, 2, Tween("", "B", kLinear)), 0, {0, 5, 0}, 0},
      {"rotation off",
       Clip(0, 2, Tween("A", "B", kLinear + R"(, "ShouldTweenRotation": false)")),
       4,
       {5, 0, 0},
       0},
      {"no locations", Clip(0, 2, Tween("", "")), 6, {0, 5, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one camera, so each must start from the same pose.
    camera->SetPositionAndRotation({0, 5, 0}, kIdentity);
    auto player = Shots(c.clip);
    player->Play();
    if (c.frames == 0) player->Evaluate();  // the clip's very first frame
    Frames(c.frames);
    EXPECT_LT(glm::length(camera->Position() - c.position), 1e-3f);
    EXPECT_NEAR(Angle(camera->Rotation(), kIdentity), c.angle, 0.1f);
    // A player left alive would go on driving the camera during the next case.
    Destroy(player);
  }
}

TEST_F(TweenTest, OverlappingClipsAboveOneInTotalAreNotRenormalised) {
  // Two clips held at A, given weight 1 each: the initial pose enters with factor -1.
  auto player = Shots(Clip(0, 2, Tween("A", "A")) + "," + Clip(0, 2, Tween("A", "A")));
  a->SetPosition({4, 0, 0});
  player->Play();
  Frames(2);
  const tl::PlayableOutput out = player->Graph().GetOutput(0);
  tl::Playable mixer = out.GetSourcePlayable().GetInput(out.GetSourceOutputPort());
  mixer.SetInputWeight(0, 1.0f);
  mixer.SetInputWeight(1, 1.0f);
  const engine::scene::Ref<engine::scene::Object> bound(camera.Get());
  // Called directly, so the weights just set are the ones applied. The sum is A + A + (1 - 2) *
  // start, that is (4, 0, 0) + (4, 0, 0) - (0, 5, 0) = (8, -5, 0). Dividing by the total weight
  // would give (4, 0, 0) instead.
  mixer.GetBehaviour()->ProcessFrame(mixer, tl::FrameData{0.0, 1.0f, bound});
  EXPECT_LT(glm::length(camera->Position() - glm::vec3(8, -5, 0)), 1e-4f);
}

TEST_F(TweenTest, ATrackBoundToNothingDoesNothing) {
  auto player = Shots(Clip(0, 2, Tween("A", "B")), false);
  player->Play();
  Frames(4);
  EXPECT_EQ(camera->Position(), glm::vec3(0, 5, 0));
}

}  // namespace
}  // namespace tarnwell::timeline::tween
