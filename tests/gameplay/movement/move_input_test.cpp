/*
 * Checks how stick input and shoot targets turn entities, and that the first move of the second
 * attempt is reported as a funnel step. The turning tests set components, run the systems once and
 * compare the transform's forward vector; a new entity faces +z, so that direction stands for no
 * turn. The funnel tests use a real analytics service whose back-end records the events it
 * receives. One more test reads the asset file to see that it names the step.
 */
#include "gameplay/movement/move_input_systems.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "core/base/progress.h"
#include "core/data/player_data_provider.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace tarnwell::core::ecs;

class MoveInputTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // Nothing is injected here, so the turning tests run the input system without an analytics
    // service or player data.
    systems_->Add<movement::MoveInputSystem>().Add<movement::LookAtShootTargetSystem>().Inject();
    systems_->Init();
  }
  int Player(float cameraYaw, glm::vec2 stick) {
    const int p = NewObjectEntity({0, 0, 0}, "Monster");
    Add<player::PlayerComp>(p);
    Add<common::LookDirectionComp>(p);
    Add<camera::CameraDirectionComp>(p).Angle = cameraYaw;
    Add<input::InputComp>(p).Vector = stick;
    return p;
  }
  glm::vec3 Facing(int e) { return TransformOf(e).Forward(); }
};

// The heading is the camera's yaw plus the stick's angle clockwise from forward. With yaw 90 and
// the stick to the right, 90 + 90 = 180 faces -z; with yaw -135 and the stick pulled back, -135 +
// 180 = 45 faces halfway between +x and +z.
TEST_F(MoveInputTest, TheMonsterFacesTheStickTakenRelativeToTheCamera) {
  struct Case {
    float cameraYaw;
    glm::vec2 stick;
    glm::vec3 facing;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {0, {0, 1}, {0, 0, 1}},   {0, {1, 0}, {1, 0, 0}},     {90, {0, 1}, {1, 0, 0}},
      {90, {1, 0}, {0, 0, -1}}, {180, {0, 1}, {0, 0, -1}},  {-90, {0, 1}, {-1, 0, 0}},
      {45, {0, 1}, {h, 0, h}},  {-135, {0, -1}, {h, 0, h}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "camera " << c.cameraYaw << ", stick " << c.stick.x << "," << c.stick.y);
    const int p = Player(c.cameraYaw, c.stick);
    systems_->Run();
    EXPECT_LT(glm::distance(Facing(p), c.facing), 1e-5f);
    ecs_.DelEntity(p);
  }
}

// With the camera at 90 a forward stick would turn the monster to +x, so still facing +z proves
// that the input was ignored. The stick of 1e-6 counts as no input. The last player shows that
// AttackTargetsComp alone doesn't stop the turn; HasTarget must be true.
TEST_F(MoveInputTest, NoTurnWithoutInputWithATargetInACarOrAsleep) {
  Start();
  const int still = Player(90, {0, 0});
  const int tiny = Player(90, {1e-6f, 0});
  const int aiming = Player(90, {0, 1});
  Add<shoot::AttackTargetsComp>(aiming).HasTarget = true;
  const int driving = Player(90, {0, 1});
  Add<car::InCarComp>(driving);
  const int asleep = Player(90, {0, 1});
  Add<common::SleepComp>(asleep).Time = 1;
  const int lostTarget = Player(90, {0, 1});
  Add<shoot::AttackTargetsComp>(lostTarget).HasTarget = false;
  systems_->Run();
  for (int e : {still, tiny, aiming, driving, asleep}) {
    EXPECT_LT(glm::distance(Facing(e), glm::vec3(0, 0, 1)), 1e-5f) << e;
  }
  EXPECT_LT(glm::distance(Facing(lostTarget), glm::vec3(1, 0, 0)), 1e-5f);
}

TEST_F(MoveInputTest, ShootersTurnFlatToALiveTargetAndKeepTheirRotationOtherwise) {
  Start();
  auto shooter = [&](int target) {
    const int s = NewObjectEntity({0, 0, 0}, "Shooter");
    Add<shoot::AutoShootComp>(s);
    Add<shoot::AttackTargetsComp>(s) = {{target}, target, true};
    return s;
  };
  // The target is 30 up and 5 to the side, yet the expected facing is level, so the height
  // difference must be dropped before turning.
  const int target = NewObjectEntity({-5, 30, 0}, "Target");
  const int turning = shooter(target);
  const int gone = ecs_.NewEntity();
  const int stale = shooter(gone);
  // Deleted only after the shooter has stored it, which leaves that shooter with the number of a
  // dead entity.
  ecs_.DelEntity(gone);
  // This target is alive but has no scene object, and so no position to turn to.
  const int objectless = shooter(ecs_.NewEntity());
  // Straight above the shooter: once the height is dropped the direction has zero length and gives
  // no heading.
  const int onTheSpot = NewObjectEntity({0, 9, 0}, "Above");
  const int same = shooter(onTheSpot);
  const int manual = shooter(target);
  Add<shoot::ManualShootComp>(manual);
  systems_->Run();
  EXPECT_LT(glm::distance(Facing(turning), glm::vec3(-1, 0, 0)), 1e-5f);
  for (int e : {stale, objectless, same, manual}) {
    EXPECT_LT(glm::distance(Facing(e), glm::vec3(0, 0, 1)), 1e-5f) << e;
  }
  // Dead, objectless and overhead targets are ordinary cases, to be passed over without logging an
  // error.
  EXPECT_TRUE(errors_.empty());
}

TEST(ShippedFunnel, ThePlayerStartMoveStepIsInTheShippedTables) {
  for (const char* file : {TARNWELL_ASSETS_DIR "/resources/Analytics/EventsContainer.json"}) {
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so a longer name that merely contains this step doesn't
    // match.
    EXPECT_NE(text.find("\"02_06_player_start_move\""), std::string::npos) << file;
  }
}

}  // namespace

namespace {
namespace analytics_run {

namespace ga = tarnwell::analytics;
namespace qa = quillast::analytics;
using Steps = ga::FunnelStepsConstantsInitialOnboarding;

// The onboarding funnel through the real service, with a back-end that records what it is sent.
class MoveInputFunnelTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  // The order counts: the table is filled before the service is built on it, the back-end is
  // registered before Initialize, and the systems are created last because they are given the
  // service and the player data.
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // The funnel's event and the two steps this system looks at.
    table_.eventProfiles.push_back(analytics_test::Profile(
        ga::EventsIds::Funnel, {"funnel_id", "step_id", "index"}, {}, qa::EventType::Funnel));
    table_.usedEvents.push_back({ga::EventsIds::Funnel});
    const std::vector<std::string> steps{Steps::D0201Attempt2Start, Steps::D0206PlayerStartMove};
    const std::vector<std::string> indexes{"1", "2"};
    table_.funnelProfiles.emplace_back(ga::FunnelsIds::InitialOnboarding, &steps, &indexes);
    provider_ = std::make_unique<tarnwell::core::data::PlayerDataProvider>(
        *store_, "1.0.0", tarnwell::core::data::PlayerDataProvider::GameRecordTypes());
    data_ = &provider_->GetPlayerDataByType<ga::AnalyticsPlayerData>();
    service_ = std::make_unique<qa::AnalyticsService>(&table_, nullptr, *store_);
    service_->RegisterAnalyticsProvider(backend_);
    quillast::base::Progress progress;
    auto task = service_->Initialize(progress);
    ASSERT_EQ(analytics_test::FailureOf(task), "");
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<movement::MoveInputSystem>().Inject(service_.get(), data_);
    systems_->Init();
    monster_ = NewObjectEntity({0, 0, 0});
    Add<common::LookDirectionComp>(monster_);
    Add<camera::CameraDirectionComp>(monster_);
    Add<input::InputComp>(monster_);
  }
  // Counts only events whose step_id is the start-move step. Events without that parameter give a
  // null pointer and add nothing.
  int StartMoveSteps() {
    int n = 0;
    for (const auto& event : backend_->events) {
      const auto* step = event->Parameters().Find("step_id");
      n += step && std::get<std::string>(*step) == Steps::D0206PlayerStartMove;
    }
    return n;
  }

  // Members are destroyed in reverse order, so the store and the table, declared first, outlive
  // the provider and the service that were built with them. data_ points into the provider and is
  // valid only as long as it is.
  analytics_test::TempStore store_{"move_input_funnel"};
  qa::EventsContainer table_;
  std::unique_ptr<tarnwell::core::data::PlayerDataProvider> provider_;
  ga::AnalyticsPlayerData* data_ = nullptr;
  std::unique_ptr<qa::AnalyticsService> service_;
  std::shared_ptr<analytics_test::RecordingBackend> backend_ =
      std::make_shared<analytics_test::RecordingBackend>();
  int monster_ = -1;
};

// The step depends on the player data listing the second attempt's start as sent, so the first
// run, which does have input, must report nothing. The two final runs both have input but give one
// event in total.
TEST_F(MoveInputFunnelTest, TheFirstMoveOfTheSecondAttemptIsAFunnelStep) {
  Get<input::InputComp>(monster_).Vector = {0, 1};
  systems_->Run();
  EXPECT_EQ(StartMoveSteps(), 0) << "not in the first attempt";
  data_->AddFunnelSentEvent(Steps::D0201Attempt2Start, false);
  Get<input::InputComp>(monster_).Vector = {0, 0};
  systems_->Run();
  EXPECT_EQ(StartMoveSteps(), 0) << "not while standing";
  Get<input::InputComp>(monster_).Vector = {0, 1};
  systems_->Run();
  systems_->Run();
  EXPECT_EQ(StartMoveSteps(), 1) << "asked every frame, sent once";
}

}  // namespace analytics_run
}  // namespace
