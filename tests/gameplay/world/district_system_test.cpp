/*
 * Checks how trackers are matched to districts made of axis-aligned boxes, when those checks run,
 * and what is reported for the player. The fixture runs the district system on a test scene and
 * captures its log lines and its bus event. Trackers differ by position, recorded district,
 * interval and whether they carry the player component. Several expectations depend on the order
 * in which districts were added, since they are tried in that order.
 */
#include "gameplay/world/district_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "../ecs_scene_fixture.h"
#include "core/event_bus/bus_events.h"

namespace {

using namespace tarnwell::core::ecs;
using district::District;
using district::DistrictComp;
using district::InDistrictComp;
using engine::physics::Bounds;

// The box's centre is added to the origin, giving (110, 5, 0), and the extents are half sizes. It
// therefore spans 109 to 111 in x, 3 to 7 in y and -3 to 3 in z, faces included. The last point is
// the centre without the origin and must be outside.
TEST(DistrictBox, HoldsPointsUpToItsFacesAroundTheMovedCentre) {
  const Bounds box{{10, 0, 0}, {1, 2, 3}};
  const glm::vec3 origin{100, 5, 0};
  struct Case {
    glm::vec3 point;
    bool inside;
  };
  for (const Case c : {Case{{110, 5, 0}, true}, Case{{111, 7, 3}, true}, Case{{109, 3, -3}, true},
                       Case{{111.01f, 5, 0}, false}, Case{{110, 7.01f, 0}, false},
                       Case{{110, 5, -3.01f}, false}, Case{{10, 0, 0}, false}}) {
    EXPECT_EQ(district::BoxContains(box, origin, c.point), c.inside)
        << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

class DistrictSystemTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // Keeps plain log messages only, so warnings and errors do not count as reports. The
    // subscription is stored in a member to last as long as the test.
    reports_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Log) said_.push_back(m.message);
    });
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<district::DistrictSystem>().Inject(&bus_, &scene_.GetTime());
    systems_->Init();
  }
  // A district of one 10 m cube round `at`.
  int AddDistrict(District name, const glm::vec3& at) {
    const int e = NewObjectEntity(at, "District");
    Add<DistrictComp>(e) = {name, {Bounds{{0, 0, 0}, {5, 5, 5}}}};
    return e;
  }
  // With the default interval of 0 and a starting delay of 0, the tracker is checked on each
  // frame, which lets one Check stand for one check.
  int Tracker(const glm::vec3& at, bool player, District recorded = District::Undefined,
              float interval = 0.0f) {
    const int e = NewObjectEntity(at, "Tracker");
    Add<InDistrictComp>(e) = {interval, recorded, 0.0f};
    if (player) Add<player::PlayerComp>(e);
    return e;
  }
  // The districts reported by one check, in order.
  std::vector<std::string> Check() {
    said_.clear();
    // Message list and event are both cleared before the frame, so the comparison below concerns
    // this check alone: the event must be raised exactly when something was logged.
    bus_.DestroyEventSingleton<events::PlayerDistrictChangedEvent>();
    Frame();
    const bool raised = bus_.HasEventSingleton<events::PlayerDistrictChangedEvent>();
    EXPECT_EQ(raised, !said_.empty());
    return said_;
  }

  engine::scene::LogSubscription reports_;
  std::vector<std::string> said_;
};

// Districts in filter order: StartYard round the origin, then First further along x.
struct ReportCase {
  const char* name;
  glm::vec3 at;
  bool player;
  District recorded;
  // The tracker does not move between the two checks, so the second list shows which reports
  // repeat.
  std::vector<std::string> firstCheck, secondCheck;
  District found;
};

class DistrictReportTest : public DistrictSystemTest,
                           public ::testing::WithParamInterface<ReportCase> {};

// The expected lists fit one rule: a tried district is reported if it differs from the record, and
// a miss resets the record to Undefined. Standing in First with First recorded, StartYard differs
// and is reported, its miss clears the record, then First is reported and recorded again. This
// repeats at each check. A hit on StartYard ends the search, so staying there is silent.
TEST_P(DistrictReportTest, ReportsFollowTheDistrictsTriedOnTheWay) {
  const ReportCase& c = GetParam();
  AddDistrict(District::StartYard, {0, 0, 0});
  AddDistrict(District::First, {20, 0, 0});
  const int t = Tracker(c.at, c.player, c.recorded);
  EXPECT_EQ(Check(), c.firstCheck);
  EXPECT_EQ(Check(), c.secondCheck);
  EXPECT_EQ(Get<InDistrictComp>(t).district, c.found);
}

const std::string kYard = "player changed district to StartYard";
const std::string kFirst = "player changed district to First";

INSTANTIATE_TEST_SUITE_P(
    Checks, DistrictReportTest,
    ::testing::Values(
        ReportCase{"EnteringTheFirst",
                   {1, 0, 0},
                   true,
                   District::Undefined,
                   {kYard},
                   {},
                   District::StartYard},
        ReportCase{
            "StayingInTheFirst", {1, 0, 5}, true, District::StartYard, {}, {}, District::StartYard},
        ReportCase{"InsideALaterOne",
                   {20, 0, 0},
                   true,
                   District::First,
                   {kYard, kFirst},
                   {kYard, kFirst},
                   District::First},
        ReportCase{"LeavingTheFirst",
                   {50, 0, 0},
                   true,
                   District::StartYard,
                   {kFirst},
                   {kYard, kFirst},
                   District::Undefined},
        ReportCase{
            "NotThePlayer", {20, 0, 0}, false, District::Undefined, {}, {}, District::First}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// On the first check the only district equals the record, so nothing is reported, but the miss
// resets the record. On the second, StartYard differs from Undefined and is reported although the
// player is outside.
TEST_F(DistrictSystemTest, ASoleDistrictIsLeftFromTheSecondCheckOn) {
  AddDistrict(District::StartYard, {0, 0, 0});
  const int t = Tracker({30, 0, 0}, true, District::StartYard);
  EXPECT_TRUE(Check().empty());
  EXPECT_EQ(Get<InDistrictComp>(t).district, District::Undefined);
  EXPECT_EQ(Check(), std::vector<std::string>{kYard});
}

TEST_F(DistrictSystemTest, ChecksComeAtTheIntervalAfterTheFirstDelay) {
  AddDistrict(District::Second, {0, 0, 0});
  const int t = Tracker({0, 0, 0}, false, District::Undefined, 1.0f);
  Get<InDistrictComp>(t).updateDelay = 0.5f;
  std::vector<District> seen;
  for (int frame = 0; frame < 7; ++frame) {
    if (frame == 2) TransformOf(t).SetPosition({30, 0, 0});
    Frame(0.25);
    seen.push_back(Get<InDistrictComp>(t).district);
  }
  const District U = District::Undefined, S = District::Second;
  EXPECT_EQ(seen, (std::vector<District>{U, S, S, S, S, U, U}));
  EXPECT_FLOAT_EQ(Get<InDistrictComp>(t).updateDelay, 0.75f);
  Get<InDistrictComp>(t).updateInterval = 0.0f;  // from the next check on, at every frame
  // Three frames use up the remaining 0.75. The check at their end takes over the interval of 0,
  // so the single frame after the move is enough.
  for (int frame = 0; frame < 3; ++frame) Frame(0.25);
  TransformOf(t).SetPosition({0, 0, 0});
  Frame(0.25);
  EXPECT_EQ(Get<InDistrictComp>(t).district, S);
}

// Only the position shifts the box, which covers 109 to 111 in x. A quarter turn would carry its
// centre to (100, 0, -10), and doubled extents would reach 112, so trackers stand at both points
// and must be found outside.
TEST_F(DistrictSystemTest, BoxesIgnoreTheDistrictsRotationAndScaleAndMayBeNone) {
  const int d = NewObjectEntity({100, 0, 0}, "District");
  Add<DistrictComp>(d) = {District::First, {Bounds{{10, 0, 0}, {1, 1, 1}}}};
  TransformOf(d).SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  TransformOf(d).SetLocalScale({2, 2, 2});
  const int empty = NewObjectEntity({0, 0, 0}, "Empty District");
  Add<DistrictComp>(empty) = {District::Second, {}};
  const int inside = Tracker({110.9f, 0, 0}, false);
  const int turned = Tracker({100, 0, -10}, false, District::First);
  const int scaled = Tracker({112, 0, 0}, false, District::First);
  // It stands on the district's own position, but a district without boxes contains no point, so
  // its record is reset.
  const int atEmpty = Tracker({0, 0, 0}, false, District::Second);
  Frame();
  EXPECT_EQ(Get<InDistrictComp>(inside).district, District::First);
  for (int e : {turned, scaled, atEmpty})
    EXPECT_EQ(Get<InDistrictComp>(e).district, District::Undefined) << e;
}

// The record is changed only while trying districts, so with none it survives the check. The delay
// is still set to the interval, 2.
TEST_F(DistrictSystemTest, WithoutDistrictsTheRecordStaysAndOnlyTheDelayResets) {
  const int t = Tracker({0, 0, 0}, true, District::StartYard, 2.0f);
  EXPECT_TRUE(Check().empty());
  EXPECT_EQ(Get<InDistrictComp>(t).district, District::StartYard);
  EXPECT_FLOAT_EQ(Get<InDistrictComp>(t).updateDelay, 2.0f);
}

}  // namespace
