#include "gameplay/vehicles/ai_vehicle_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/debug_lines.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tasks/world_tasks.h"
#include "engine/traffic/car.h"
#include "tests/gameplay/vehicles/chase_fixture.h"

namespace {

using engine::nav::NavMeshPathStatus;
using engine::scene::GameObject;
using engine::scene::Ref;
using tarnwell::core::ecs::car::ai::AiVehicleController;
using State = AiVehicleController::State;

// A controller on a car of the streets fixture, facing +z. The car has no body: a test moves it
// (or leaves it standing) and reads the input the controller gives it.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Scenes().CreateScene("Level");
    chase_test::UseStreets(world_);
    engine::scene::SetLogEcho(false);
    logs_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Log) lines_.push_back(m.message);
    });
  }
  void TearDown() override { engine::scene::SetLogEcho(true); }

  Ref<AiVehicleController> Controller(const glm::vec3& at, const glm::vec3& goal) {
    auto aim = GameObject::Create(world_, "Target");
    aim->GetTransform().SetPosition(goal);
    car_ = GameObject::Create(world_, "Car");
    car_->GetTransform().SetPosition(at);
    auto drivable = car_->AddComponent<engine::traffic::Car>();
    drivable->SetMaxSteering(true);
    auto c = car_->AddComponent<AiVehicleController>();
    c->car = drivable;
    c->target = Ref<engine::scene::Transform>(&aim->GetTransform());
    c->seakerOffset = {0, 0, 2.5f};
    c->accelerationController = PID(1, 0, 0);
    c->steeringController = PID(1, 0, 0);
    c->distanceNormalizer = 10;
    c->angleNormalizer = 5;
    c->mask = 8;  // the streets
    return c;
  }
  engine::traffic::Car& Drivable() { return *car_->GetComponent<engine::traffic::Car>(); }
  // One frame; a moving car creeps on at 1 m/s along z.
  void Frame(bool moving) {
    if (moving) car_->GetTransform().Translate({0, 0, 1.0f / 60.0f}, engine::scene::Space::World);
    world_.Tick(1.0 / 60.0);
  }
  void Run(float seconds, bool moving) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame(moving);
  }
  // Runs standing frames until `done` holds; false when it did not within `seconds`.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame(false);
    return done();
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

  engine::scene::World world_;
  engine::scene::PhaseRegistration tasks_ = engine::tasks::AttachScheduler(world_);
  engine::scene::LogSubscription logs_;
  std::vector<std::string> lines_;
  Ref<GameObject> car_;
};

TEST_F(ControllerTest, AReachableTargetIsPlannedEverySecondWithOneMoveTaskAtATime) {
  auto c = Controller({0, 0, -20}, {0, 0, 5});
  Frame(true);
  EXPECT_FALSE(Drivable().MaxSteering());
  EXPECT_FLOAT_EQ(Drivable().BackSteeringAngleLimit(), 155.0f);
  ASSERT_TRUE(c->PathCache().has_value());
  EXPECT_EQ(c->PathCache()->status, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(c->MovesStarted(), 1);
  auto& lines = engine::render::DebugLines::For(world_);
  EXPECT_EQ(lines.Count(), c->PathCache()->corners.size() - 1);
  for (int i = 0; i < 60 * 4 + 6; ++i) {
    Frame(true);
    ASSERT_LE(c->MovesRunning(), 1);
  }
  EXPECT_EQ(c->MovesStarted(), 5);
  // Each new route starts at the car's seeker point, where the car was at most a second ago.
  EXPECT_NEAR(c->PathCache()->corners.front().z, car_->GetTransform().Position().z + 2.5f, 1.1f);
  EXPECT_GT(Drivable().InputVector().y, 0.0f);
  EXPECT_EQ(c->StuckStrategy(), 0);
  EXPECT_EQ(c->AiState(), State::PathFollow);
  // Only the lines of the latest routes are still drawn.
  EXPECT_LE(lines.Count(), 2 * (c->PathCache()->corners.size() - 1));
  EXPECT_EQ(Count("Cant move"), 0);

  world_.DestroyImmediate(*car_);
  Frame(false);
  EXPECT_EQ(lines_.size(), 0u);  // the tasks ended quietly
}

TEST_F(ControllerTest, AStandingCarBacksOutInTurnAndMovingAgainStartsTheManoeuvresOver) {
  auto c = Controller({0, 0, -20}, {0.5f, 0, 5});
  // The first check sees the car far from where it never was; the next one finds it stuck.
  ASSERT_TRUE(RunUntil([&] { return !lines_.empty(); }, 4.0f));
  EXPECT_EQ(lines_, std::vector<std::string>{"Starck strategy 0"});
  EXPECT_EQ(Drivable().InputVector(), glm::vec2(0, -1));
  EXPECT_EQ(c->MovesRunning(), 0);  // the move task was stopped for the manoeuvre
  ASSERT_TRUE(
      RunUntil([&] { return c->MovesRunning() == 1 && Drivable().InputVector().y > 0; }, 2.0f));
  const glm::vec2 last = Drivable().InputVector();
  EXPECT_GT(last.x, 0.0f);  // steering right, toward the target
  ASSERT_TRUE(RunUntil([&] { return lines_.size() == 2; }, 3.0f));
  EXPECT_EQ(lines_[1], "Starck strategy 1");
  EXPECT_EQ(Drivable().InputVector(), glm::vec2(last.x, -last.y));  // back, same steering

  ASSERT_TRUE(RunUntil([&] { return c->AiState() == State::PathFollow; }, 2.0f));
  Run(2.5f, true);  // drives off: a good check starts the sequence over
  EXPECT_EQ(c->StuckStrategy(), 0);
  lines_.clear();
  ASSERT_TRUE(RunUntil([&] { return !lines_.empty(); }, 3.0f));
  EXPECT_EQ(lines_, std::vector<std::string>{"Starck strategy 0"});
}

TEST_F(ControllerTest, AnUnreachableTargetLogsCantMoveEveryTwoSecondsAndDrivesNowhere) {
  auto c = Controller({0, 0, -20}, {0, 0, 36});  // on a stretch no street leads to
  Run(4.5f, true);
  EXPECT_EQ(c->PathCache()->status, NavMeshPathStatus::PathPartial);
  EXPECT_EQ(Count("Cant move"), 2);
  EXPECT_EQ(c->MovesStarted(), 0);
  EXPECT_EQ(Drivable().InputVector(), glm::vec2(0.0f));
}

TEST_F(ControllerTest, ACarOffTheMeshDrivesBackOntoItOrWaitsWhenNothingIsNear) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool drives;
  };
  const Case cases[] = {{"3 m beside the street", {7, 0, -20}, true},
                        {"31 m from any street", {35, 0, -30}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    lines_.clear();
    auto c = Controller(k.at, {0, 0, 5});
    Frame(false);
    EXPECT_EQ(c->PathCache()->status, NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(c->MovesStarted(), 0);
    const glm::vec2 input = Drivable().InputVector();
    EXPECT_TRUE(std::isfinite(input.x) && std::isfinite(input.y));
    if (k.drives) {
      EXPECT_LT(input.x, 0.0f);  // the street is to its left
    } else {
      EXPECT_EQ(input, glm::vec2(0.0f));
    }
    // Standing still on the way, it is found stuck rather than driving on for ever.
    Run(2.2f, false);
    EXPECT_EQ(Count("Starck strategy 0"), k.drives ? 1 : 0);
    world_.DestroyImmediate(*car_);
  }
}

}  // namespace
