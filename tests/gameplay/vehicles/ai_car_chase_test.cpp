/*
 * Police cars are placed on a small street mesh and the chase system is run over them frame by
 * frame. A frame may take a car out of the traffic, plan a route to its forced target or to the
 * player, pick the next point to drive to and write the steering and throttle into the drivable
 * car. The tests read the result from the state, path, timers and target point in AiCarComp and
 * from the car's input vector. Since no physics moves the cars, a car that a test does not move
 * stands still and in time counts as stuck.
 */
#include "gameplay/vehicles/ai_car_chase_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "tests/gameplay/vehicles/chase_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using car::CarComp;
using car::ai::AiCarChaseSystem;
using car::ai::AiCarComp;
using car::ai::AiCarState;
using engine::nav::NavMeshPathStatus;
using engine::scene::GameObject;
using engine::scene::Ref;

// The driver the police cars get.
AiCarComp PoliceDriver() {
  AiCarComp ai;
  ai.AccelerationController = PID(15, 0.1f, 0);
  ai.SteeringController = PID(4, 0.1f, 0);
  // Routes start at this point ahead of the car, not at its origin: a car at z = -30 facing +z
  // plans from z = -27.5.
  ai.SeekerOffset = {0, 0, 2.5f};
  ai.AngleNormalizer = 5;
  ai.DistanceNormalizer = 10;
  ai.StuckDistanceThresh = 0.5f;
  ai.MaxTurnDistance = 7;
  return ai;
}

// Cars of the streets fixture, facing +z. Their drivable car has no body, so they stand where
// a test puts them: the driving is read from the input the chase gives them.
class ChaseTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    chase_test::UseStreets(scene_);
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<AiCarChaseSystem>().Inject(&scene_.GetTime(), &scene_);
    systems_->Init();
  }

  // The car starts out as a traffic car: drivable car off, plain wheels shown, control wheels
  // hidden. The chase has to flip all three. Without a forced target it goes for the player.
  int NewCar(const glm::vec3& at) {
    const int e = NewObjectEntity(at, "Police Car");
    GameObject& go = TransformOf(e).GetGameObject();
    CarComp& car = Add<CarComp>(e);
    car.Car = go.AddComponent<engine::traffic::Car>();
    car.Car->SetEnabled(false);
    car.TrafficCar = go.AddComponent<engine::traffic::TrafficCar>();
    car.Wheels = GameObject::Create(go.GetTransform(), "Wheels");
    car.WheelsControl = GameObject::Create(go.GetTransform(), "WheelsControl");
    car.WheelsControl->SetActive(false);
    Add<AiCarComp>(e) = PoliceDriver();
    return e;
  }
  int NewCarChasing(const glm::vec3& at, const glm::vec3& target) {
    const int e = NewCar(at);
    Get<AiCarComp>(e).HasForcedTargetPosition = true;
    Get<AiCarComp>(e).ForcedTargetPosition = target;
    return e;
  }
  AiCarComp& Ai(int e) { return Get<AiCarComp>(e); }
  engine::traffic::Car& Drivable(int e) { return *Get<CarComp>(e).Car; }
};

TEST_F(ChaseTest, AChaserLeavesTheTrafficAndDisableGivesItBack) {
  const int e = NewCarChasing({0, 0, -20}, {0, 0, 0});
  Frame();
  const CarComp& car = Get<CarComp>(e);
  EXPECT_TRUE(Ai(e).IsInitialized);
  EXPECT_TRUE(car.Car->Enabled());
  EXPECT_FLOAT_EQ(car.Car->BackSteeringAngleLimit(), 155.0f);
  EXPECT_FALSE(car.Car->MaxSteering());
  EXPECT_FALSE(car.Wheels->ActiveSelf());
  EXPECT_TRUE(car.WheelsControl->ActiveSelf());
  EXPECT_EQ(Ai(e).State, AiCarState::MoveToPoint);

  // Switched off by hand first, so that finding it on again proves the system enabled it.
  car.TrafficCar->SetEnabled(false);
  Ai(e).Disable = true;
  Frame();
  EXPECT_FALSE(Has<AiCarComp>(e));
  EXPECT_FALSE(car.Car->Enabled());
  EXPECT_TRUE(car.TrafficCar->Enabled());
  EXPECT_TRUE(car.Wheels->ActiveSelf());
  EXPECT_FALSE(car.WheelsControl->ActiveSelf());
}

TEST_F(ChaseTest, ADeadChaserOnlyLosesItsDriverAndNoTargetMeansNoDriving) {
  const int dead = NewCarChasing({0, 0, -20}, {0, 0, 0});
  Frame();
  // Death takes another way out than Disable: the driver goes, but the car is not handed back to
  // the traffic.
  Add<death::DeadComp>(dead);
  const int idle = NewCar({0, 0, -10});  // chases the player, and there is none
  Frame();
  EXPECT_FALSE(Has<AiCarComp>(dead));
  EXPECT_TRUE(Get<CarComp>(dead).Car->Enabled());  // left as it was
  EXPECT_TRUE(Get<CarComp>(dead).WheelsControl->ActiveSelf());
  // Without a target the car is not even set up for the chase, so it stays in the traffic until a
  // player exists.
  EXPECT_FALSE(Ai(idle).IsInitialized);
  EXPECT_FALSE(Drivable(idle).Enabled());

  const int player = NewObjectEntity({0, 0, 5}, "Monster");
  Add<player::PlayerComp>(player);
  Frame();
  EXPECT_TRUE(Ai(idle).IsInitialized);
  ASSERT_TRUE(Ai(idle).Path.has_value());
  EXPECT_NEAR(Ai(idle).Path->corners.back().z, 5.0f, 0.3f);
}

TEST_F(ChaseTest, TargetsAreSnappedToTheStreetsAndRoutesEndingTooFarWaitASecond) {
  struct Case {
    const char* what;
    glm::vec3 target;
    NavMeshPathStatus status;
    bool follows;
    glm::vec3 end;  // where the route ends
  };
  // The street reaches to x = 4 at the side and z = 10 at the end. A target at x = 15 is therefore
  // pulled 11 m back to the edge, while one at z = 28 leaves a gap of 18 m to the route's end.
  const Case cases[] = {
      {"on the street", {0, 0, 0}, NavMeshPathStatus::PathComplete, true, {0, 0, 0}},
      {"11 m beside it", {15, 0, -10}, NavMeshPathStatus::PathComplete, true, {4, 0, -10}},
      {"18 m past the street's end", {0, 0, 28}, NavMeshPathStatus::PathPartial, true, {0, 0, 10}},
      {"25 m past the street's end", {0, 0, 35}, NavMeshPathStatus::PathPartial, false, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int e = NewCarChasing({0, 0, -20}, c.target);
    Frame();
    ASSERT_TRUE(Ai(e).Path.has_value());
    EXPECT_EQ(Ai(e).Path->status, c.status);
    const glm::vec3 end = Ai(e).Path->corners.back();
    EXPECT_NEAR(end.x, c.end.x, 0.6f);
    EXPECT_NEAR(end.z, c.end.z, 0.6f);
    // A partial path alone does not rule a route out. What counts is the gap between its end and
    // the target: 18 m is still followed, 25 m is not.
    EXPECT_EQ(AiCarChaseSystem::CanGetPointFromPath(*Ai(e).Path, c.target), c.follows);
    if (c.follows) {
      EXPECT_EQ(Ai(e).State, AiCarState::MoveToPoint);
      EXPECT_FLOAT_EQ(Ai(e).UpdateDelay, 0.0f);
      continue;
    }
    EXPECT_EQ(Ai(e).State, AiCarState::PathUpdate);
    EXPECT_FLOAT_EQ(Ai(e).UpdateDelay, 1.0f);
    // Four frames of 0.25 s use up exactly the one second of delay, and the car is still waiting
    // after them; the frame after that plans.
    for (int i = 0; i < 4; ++i) Frame(0.25);
    EXPECT_EQ(Ai(e).State, AiCarState::PathUpdate);
    Ai(e).ForcedTargetPosition = {0, 0, 0};  // reachable by the time it plans again
    Frame();
    EXPECT_EQ(Ai(e).State, AiCarState::MoveToPoint);
    ecs_.DelEntity(e);
  }
}

TEST_F(ChaseTest, ACarOffTheStreetsDrivesOntoThemForTwoSecondsBeforeArrivalCounts) {
  const int e = NewCarChasing({15, 0, -20}, {0, 0, 0});
  Frame();
  // No route can start from x = 15, which is 11 m off the street, so the car first heads for the
  // nearest street point without one.
  EXPECT_EQ(Ai(e).Path->status, NavMeshPathStatus::PathInvalid);
  ASSERT_EQ(Ai(e).State, AiCarState::MoveToPoint);
  const glm::vec3 street = Ai(e).TargetMovePointPosition;
  EXPECT_NEAR(street.x, 4.0f, 0.6f);
  EXPECT_NEAR(street.z, -20.0f, 0.6f);
  EXPECT_FLOAT_EQ(Ai(e).ForceMovePointTimer, 2.0f);

  // There at once, and creeping on so as not to count as stuck: it still drives on for the 2 s.
  for (int i = 0; i < 19; ++i) {
    TransformOf(e).SetPosition(street + glm::vec3(0, 0, 0.06f * static_cast<float>(i)));
    Frame(0.1);
  }
  EXPECT_EQ(Ai(e).State, AiCarState::MoveToPoint);
  EXPECT_EQ(Ai(e).TargetMovePointPosition, street);
  Frame(0.1);
  // The second frame leaves room for rounding, as steps of 0.1 s need not sum to exactly 2 s.
  Frame(0.1);
  EXPECT_NE(Ai(e).TargetMovePointPosition, street);
}

TEST_F(ChaseTest, ACarWithNoStreetNearWaitsAndPlansAgainWithoutDrivingAnywhere) {
  const int e = NewCarChasing({35, 0, -30}, {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    Frame(0.5);
    EXPECT_EQ(Ai(e).State, AiCarState::PathUpdate);
    EXPECT_GT(Ai(e).UpdateDelay, 0.0f);
  }
  // Still the starting value: no point was ever chosen, so there is nothing to steer to.
  EXPECT_EQ(Ai(e).TargetMovePointPosition, glm::vec3(0.0f));
  EXPECT_EQ(Drivable(e).InputVector(), glm::vec2(0.0f));
  // The integral carries over from frame to frame, so a single infinite or NaN error would spoil
  // all later driving, even after the car is back on the street.
  EXPECT_TRUE(std::isfinite(Ai(e).AccelerationController.Integral()));
  // Brought back onto the street, it chases again.
  TransformOf(e).SetPosition({0, 0, -20});
  Frame(0.5);
  Frame(0.5);
  EXPECT_EQ(Ai(e).State, AiCarState::MoveToPoint);
}

TEST_F(ChaseTest, ALongLegIsEnteredThroughARunOutPointPastItsCorner) {
  // With 7 the car gets four points: start, elbow, 7 m past the elbow, target. With 0 the extra
  // point drops out and three remain.
  for (float maxTurn : {7.0f, 0.0f}) {
    SCOPED_TRACE(maxTurn);
    const int e = NewCarChasing({0, 0, -30}, {30, 0, 6});
    Ai(e).MaxTurnDistance = maxTurn;
    Frame();
    ASSERT_EQ(Ai(e).Path->status, NavMeshPathStatus::PathComplete);
    // A copy, so that the expected points stay those of the first route even if a later frame
    // plans anew.
    const std::vector<glm::vec3> corners = Ai(e).Path->corners;
    ASSERT_EQ(corners.size(), 3u);  // from the car's seeker point, round the elbow, to the target
    EXPECT_NEAR(glm::distance(corners[0], glm::vec3(0, 0, -27.5f)), 0.0f, 0.2f);
    std::vector<glm::vec3> expected = {corners[0], corners[1], corners[2]};
    if (maxTurn > 0) {
      // The last leg has to be longer than the run-out, or the extra point would lie on or beyond
      // the target.
      ASSERT_GT(glm::distance(corners[1], corners[2]), 7.0f);
      expected.insert(expected.begin() + 2,
                      corners[1] + glm::normalize(corners[2] - corners[1]) * 7.0f);
    }
    // Arrive at each point as it is given: the car is driven through the targets in order.
    std::vector<glm::vec3> driven = {Ai(e).TargetMovePointPosition};
    for (int i = 0; i < 10 && driven.size() < expected.size(); ++i) {
      TransformOf(e).SetPosition(Ai(e).TargetMovePointPosition);
      Frame();
      // Only a changed target is recorded, so a frame that keeps the same point adds no duplicate.
      if (Ai(e).TargetMovePointPosition != driven.back())
        driven.push_back(Ai(e).TargetMovePointPosition);
    }
    ASSERT_EQ(driven.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(glm::distance(driven[i], expected[i]), 0.0f, 1e-4f) << i;
    }
    ecs_.DelEntity(e);
  }
}

TEST_F(ChaseTest, AStuckCarTriesTheFourManoeuvresInTurnEachHeldForASecond) {
  // The target lies half a metre off the car's axis to make it steer. With no steering, manoeuvres
  // 0, 1 and 3 would all be the same straight reverse and could not be told apart.
  const int e = NewCarChasing({0, 0, -20}, {0.5f, 0, 10});
  glm::vec2 driving(0.0f);  // the input of the last frame it drove
  std::vector<int> strategies;
  for (int frame = 0; frame < 60 * 15 && strategies.size() < 5; ++frame) {
    // The low two bits choose the manoeuvre, so a counter of 0 or 4 means the first one.
    const int before = Ai(e).StuckStrategy & 3;
    const bool wasDriving = Ai(e).State == AiCarState::MoveToPoint;
    Frame();
    if ((Ai(e).StuckStrategy & 3) == before) {
      // Taken only when the car was driving before the frame; while a manoeuvre is held, the input
      // is the manoeuvre's own.
      if (wasDriving) driving = Drivable(e).InputVector();
      continue;
    }
    strategies.push_back(before);
    ASSERT_GT(std::abs(driving.x), 0.05f);  // it was steering toward the target off its axis
    const glm::vec2 d = glm::normalize(driving);
    // All but the first are the last driving input with signs flipped. For d = (0.6, 0.8) they are
    // (0, -1), (0.6, -0.8), (-0.6, 0.8) and (-0.6, -0.8): straight back, back with the same
    // steering, forward with opposite steering, back with opposite steering.
    const glm::vec2 manoeuvre[4] = {{0, -1}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    const glm::vec2 input = Drivable(e).InputVector();
    EXPECT_NEAR(input.x, manoeuvre[before].x, 1e-5f) << before;
    EXPECT_NEAR(input.y, manoeuvre[before].y, 1e-5f) << before;
    EXPECT_EQ(Ai(e).State, AiCarState::PathUpdate);
    // 55 frames rather than 60 stop short of the moment when the second ends and the input may
    // change.
    for (int i = 0; i < 55; ++i) {  // held for the second
      Frame();
      ASSERT_EQ(Drivable(e).InputVector(), input);
    }
  }
  EXPECT_EQ(strategies, (std::vector<int>{0, 1, 2, 3, 0}));
}

}  // namespace
