#include "gameplay/vehicles/car_systems.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "../combat/combat_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/traffic/car.h"

namespace {

using namespace tarnwell::core::ecs;
using car::CarComp;
using engine::scene::GameObject;
using engine::scene::Ref;
using health::HealthComp;

class CarSystemsTest : public tarnwell::testing::CombatFixture {
 protected:
  // A car whose smoke and fire effects are children of its object, both off.
  int NewCar(float health) {
    const int entity = Linked({0, 0, 0}, "Car");
    auto& car = Add<CarComp>(entity);
    auto& object = *Get<common::GameObjectComp>(entity).GameObject;
    car.Smoke = GameObject::Create(object.GetTransform(), "Smoke");
    car.Fire = GameObject::Create(object.GetTransform(), "Fire");
    car.Smoke->SetActive(false);
    car.Fire->SetActive(false);
    Add<HealthComp>(entity) = {100, health};
    return entity;
  }
  bool Smoking(int entity) { return Get<CarComp>(entity).Smoke->ActiveSelf(); }
  bool Burning(int entity) { return Get<CarComp>(entity).Fire->ActiveSelf(); }

  // Tilts the car until its up axis meets world up at exactly `dot`: the rotation's z part comes
  // near the tilt, a small x part makes up the last float steps.
  void Tilt(int entity, float dot) {
    auto& t = TransformOf(entity);
    const float z0 = std::sqrt((1.0f - dot) / 2.0f);
    for (int k = 0; k < 64 * 64; ++k) {
      float z = z0;
      for (int s = 0; s < k % 64; ++s) z = std::nextafter(z, 0.0f);
      const float x = static_cast<float>(k / 64) / 8192.0f;
      t.SetRotation(glm::quat(std::sqrt(1.0f - z * z - x * x), x, 0.0f, z));
      if (t.Up().y == dot) return;
    }
    FAIL() << "no rotation tilts the car to " << dot;
  }
  void Overturn(int entity) {
    TransformOf(entity).SetRotation(glm::angleAxis(glm::radians(95.0f), glm::vec3(0, 0, 1)));
  }
};

TEST_F(CarSystemsTest, HealthRunsFromSmokeThroughFireToExplosionAndDeathInOneRun) {
  const int healthy = NewCar(30);
  const int smoking = NewCar(25);
  const int wreck = NewCar(0);
  Start<car::CarHealthSystem>();
  Frame(0.25);
  EXPECT_FALSE(Smoking(healthy));
  EXPECT_TRUE(Smoking(smoking));
  EXPECT_FALSE(Smoking(wreck));
  EXPECT_TRUE(Burning(wreck));
  ASSERT_TRUE(Has<car::CarFireComp>(wreck));
  EXPECT_FLOAT_EQ(Get<car::CarFireComp>(wreck).Time, 2.75f);  // 3 s, counted from this frame

  for (int i = 0; i < 10; ++i) Frame(0.25);
  EXPECT_FALSE(Has<death::DieComp>(wreck));
  Frame(0.25);  // the last of the 3 s
  // Fire out, exploded and asked to die in the same run.
  EXPECT_FALSE(Has<car::CarFireComp>(wreck));
  EXPECT_FALSE(Has<car::CarExplodeComp>(wreck));
  EXPECT_TRUE(Has<death::DieComp>(wreck));
  EXPECT_TRUE(Has<analytics::CarDestructionAnalyticsComp>(wreck));
  EXPECT_FLOAT_EQ(Get<vulkrag::MagnetDelayComp>(wreck).Timer, 1.0f);
  EXPECT_FALSE(Smoking(wreck));
  EXPECT_FALSE(Burning(wreck));
  EXPECT_FALSE(Has<death::DieComp>(smoking));
}

// A car that died once keeps its analytics tag (nothing running takes it off); exploding again
// must still take it to its death, and only cars burn here.
TEST_F(CarSystemsTest, AnExplodingCarDiesEvenWithItsAnalyticsTagLeftOver) {
  const int returned = NewCar(100);
  Add<analytics::CarDestructionAnalyticsComp>(returned);
  Add<car::CarExplodeComp>(returned);
  const int helicopter = Linked({0, 0, 0}, "Helicopter");
  Add<car::CarFireComp>(helicopter).Time = 0.1f;
  Add<car::CarExplodeComp>(helicopter);
  Start<car::CarHealthSystem>();
  Frame(0.25);
  EXPECT_TRUE(Has<death::DieComp>(returned));
  EXPECT_FLOAT_EQ(Get<HealthComp>(returned).Health, 0.0f);
  EXPECT_FALSE(Has<car::CarExplodeComp>(returned));
  EXPECT_FLOAT_EQ(Get<car::CarFireComp>(helicopter).Time, 0.1f);
  EXPECT_TRUE(Has<car::CarExplodeComp>(helicopter));
  EXPECT_FALSE(Has<death::DieComp>(helicopter));
}

TEST_F(CarSystemsTest, AFlipAtExactlyTheThresholdStartsNoTimerButKeepsARunningOne) {
  const int level = NewCar(100);
  const int counting = NewCar(100);
  const int over = NewCar(100);
  Tilt(level, car::CarFlipSystem::FlipDotThresh);
  Tilt(counting, car::CarFlipSystem::FlipDotThresh);
  Add<car::CarFlipComp>(counting).Timer = 2.0f;
  Overturn(over);
  Start<car::CarFlipSystem>();
  Frame(0.25);
  EXPECT_FALSE(Has<car::CarFlipComp>(level));
  EXPECT_FLOAT_EQ(Get<car::CarFlipComp>(counting).Timer, 1.75f);
  EXPECT_FLOAT_EQ(Get<car::CarFlipComp>(over).Timer, 2.75f);  // 3 s, counted from its first frame
}

TEST_F(CarSystemsTest, ARightedCarLosesItsTimerAndOneLeftOverBurns) {
  const int righted = NewCar(100);
  const int left = NewCar(100);
  const int away = NewCar(100);
  for (int car : {righted, left, away}) Overturn(car);
  Start<car::CarFlipSystem, car::CarHealthSystem>();
  for (int i = 0; i < 8; ++i) Frame(0.25);  // 2 s overturned
  TransformOf(righted).SetRotation(glm::quat(1, 0, 0, 0));
  Get<common::GameObjectComp>(away).GameObject->SetActive(false);
  for (int i = 0; i < 4; ++i) Frame(0.25);
  EXPECT_FALSE(Has<car::CarFlipComp>(righted));
  EXPECT_FLOAT_EQ(Get<HealthComp>(righted).Health, 100.0f);
  EXPECT_FALSE(Has<car::CarFlipComp>(left));
  EXPECT_FLOAT_EQ(Get<HealthComp>(left).Health, 0.0f);
  EXPECT_FLOAT_EQ(Get<car::CarFlipComp>(away).Timer, 1.0f);  // inactive: its timer waits
  Frame(0.25);
  EXPECT_TRUE(Burning(left));
  EXPECT_TRUE(Has<car::CarFireComp>(left));
}

struct SteeringCase {
  const char* name;
  bool hasCar;
  bool useCameraDirection;
  glm::vec3 expectedCamera;
};

class CarControllerTest : public CarSystemsTest,
                          public ::testing::WithParamInterface<SteeringCase> {};

// The player in a car steers it with the stick and the configured steering; without a drivable
// component nothing is driven, and without camera steering the car keeps its own direction.
TEST_P(CarControllerTest, HandsTheStickAndSteeringToTheCar) {
  const SteeringCase& c = GetParam();
  config_.WasdBackAngleLimit = 30;
  config_.MaxSteering = true;
  config_.UseCameraDirection = c.useCameraDirection;
  const int carEntity = NewCar(100);
  auto carObject = GameObject::Create(scene_, "Drivable");
  auto drivable = carObject->AddComponent<engine::traffic::Car>();
  drivable->SetCameraDirection({-1, 0, 0});
  if (c.hasCar) Get<CarComp>(carEntity).Car = drivable;
  const int player = Linked({0, 0, 0}, "Player");
  Add<input::InputComp>(player).Vector = {0.6f, -0.8f};
  Add<car::InCarComp>(player).CarEntity = carEntity;
  Add<camera::CameraDirectionComp>(player).Direction = {0, 0, 1};
  Start<car::CarControllerSystem>();
  Frame();
  const glm::vec2 expectedInput = c.hasCar ? glm::vec2(0.6f, -0.8f) : glm::vec2(0.0f);
  EXPECT_EQ(drivable->InputVector(), expectedInput);
  EXPECT_EQ(drivable->BackSteeringAngleLimit(), c.hasCar ? 30.0f : 45.0f);
  EXPECT_EQ(drivable->MaxSteering(), c.hasCar);
  EXPECT_EQ(drivable->CameraDirection(), c.expectedCamera);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarControllerTest,
                         ::testing::Values(SteeringCase{"CameraDirection", true, true, {0, 0, 1}},
                                           SteeringCase{"OwnDirection", true, false, {-1, 0, 0}},
                                           SteeringCase{"NoDrivableCar", false, true, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
