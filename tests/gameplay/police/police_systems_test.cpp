#include "gameplay/police/police_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "../combat/combat_fixture.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/traffic/car.h"
#include "gameplay/police/retreat_components.h"
#include "gameplay/world/unload_components.h"

namespace {

using namespace tarnwell::core::ecs;
using car::CarComp;
using engine::scene::GameObject;
using engine::scene::Ref;
using police::InsaneCarComp;
using police::StopAndGoOutComp;
using spawn::SpawnPassengersComp;

class PoliceSystemsTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    auto& enemies = config_.EnemiesConfig;
    enemies.ChaiseCarToGoMaxSpeed = 14;
    enemies.ChaiseCarToGoDistance = 30;
    enemies.ChaiseNoCarToGoDistance = 12;
    enemies.DisableAttackAfterCarTime = 3;
    enemies.PoliceCarIgnoreTimer = 7;
  }

  int Player(const glm::vec3& at, bool inCar = false) {
    const int entity = Linked(at, "Player");
    Add<player::PlayerComp>(entity);
    if (inCar) Add<car::InCarComp>(entity);
    return entity;
  }
  Ref<GameObject> Part(int entity, const char* name, bool active) {
    auto go =
        GameObject::Create(Get<common::GameObjectComp>(entity).GameObject->GetTransform(), name);
    go->SetActive(active);
    return go;
  }
  // A police car that moves at `speed` along its nose, turned straight up so that its ground
  // distance stays put, and carries two officers; without `drivable` it has no drivable car.
  int PoliceCar(const glm::vec3& at, float speed, float insaneProbability = 0.0f,
                bool drivable = true) {
    const int entity = Linked(at, "Police Car");
    auto& object = *Get<common::GameObjectComp>(entity).GameObject;
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    auto body = object.AddComponent<engine::physics::Rigidbody>();
    body->SetUseGravity(false);
    CarComp& car = Add<CarComp>(entity);
    car.Rigidbody = body;
    if (drivable) car.Car = object.AddComponent<engine::traffic::Car>();
    car.HasFlashLight = true;
    car.FlashLight = Part(entity, "FlashLight", false);
    car.Wheels = Part(entity, "Wheels", true);
    car.WheelsControl = Part(entity, "WheelsControl", false);
    Add<police::PoliceUnitComp>(entity).InsaneCarProbability = insaneProbability;
    Add<car::passengers::CarPassengersComp>(entity).count = 2;
    speeds_.push_back({body, speed});
    return entity;
  }
  void HoldSpeeds() {
    for (auto& [body, speed] : speeds_)
      body->SetVelocity(body->Rotation() * glm::vec3(0, 0, speed));
  }
  // Physics steps before the systems start, so that the cars know their bodies.
  void Warm() {
    for (int i = 0; i < 2; ++i) {
      HoldSpeeds();
      scene_.Tick(0.02);
    }
  }
  // Frames with the cars held at their speeds, as if their engines kept them going.
  void Drive(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      HoldSpeeds();
      Frame();
    }
  }
  void SetSpeed(int entity, float speed) {
    for (auto& [body, s] : speeds_) {
      if (body == Get<CarComp>(entity).Rigidbody) s = speed;
    }
  }
  int Officer(const glm::vec3& at) {
    const int entity = Linked(at, "Officer");
    Add<common::HumanComp>(entity);
    Add<police::PoliceUnitComp>(entity);
    Add<movement::AgentComp>(entity).speed = 1.0f;
    return entity;
  }

  std::vector<std::pair<Ref<engine::physics::Rigidbody>, float>> speeds_;
};

struct StopRow {
  const char* name;
  bool insane;
  bool playerInCar;
  float speed;
  float distance;
  bool stops;
};

class PoliceStopTable : public PoliceSystemsTest, public ::testing::WithParamInterface<StopRow> {};

// Whether a car stops at the player: the speed rule first (only with the player in a car), then
// the ground distance against the threshold of the car's kind, equality included.
TEST_P(PoliceStopTable, StopsAsTheTableSays) {
  const StopRow& row = GetParam();
  // High above the car: only the ground distance counts.
  Player({row.distance, 40, 0}, row.playerInCar);
  const int car = PoliceCar({0, 0, 0}, row.speed, row.insane ? 1.0f : 0.0f);
  Add<car::ai::AiCarComp>(car);
  Warm();
  ASSERT_FLOAT_EQ(Get<CarComp>(car).Car->CurrentSpeed(), row.speed);
  Start<police::PoliceCarSystem>();
  Drive();
  EXPECT_EQ(Has<InsaneCarComp>(car), row.insane);
  EXPECT_EQ(Has<StopAndGoOutComp>(car) || Has<car::DroppedCarComp>(car), row.stops);
}

const StopRow kStopRows[] = {
    {"OnFootAtExactlyTheDistance", false, false, 0, 12, true},
    {"OnFootJustBeyond", false, false, 0, 12.05f, false},
    {"InACarAtExactlyTheDistance", false, true, 0, 30, true},
    {"InACarBeyond", false, true, 0, 30.5f, false},
    {"InACarThePoliceCarTooFast", false, true, 20, 5, false},
    {"OnFootThePoliceCarFast", false, false, 20, 5, true},
    {"InsaneAtATenth", true, false, 0, 0.1f, true},
    {"InsaneAtTwoTenths", true, false, 0, 0.2f, false},
    {"InsaneWithinTheOnFootDistance", true, false, 0, 11, false},
    {"InsaneAtThePlayerTooFast", true, true, 20, 0.05f, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, PoliceStopTable, ::testing::ValuesIn(kStopRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Recklessness is drawn once per car: probability 0 gives none, 1 makes every car insane, and a
// car keeps what it drew while its set-up marker stays.
TEST_F(PoliceSystemsTest, InsaneRollOncePerCar) {
  std::vector<int> never, always;
  for (int i = 0; i < 20; ++i) never.push_back(PoliceCar({i * 10.0f, 0, 0}, 0, 0.0f));
  for (int i = 0; i < 20; ++i) always.push_back(PoliceCar({i * 10.0f, 0, 50}, 0, 1.0f));
  Start<police::PoliceCarSystem>();
  Drive();
  for (int car : never) EXPECT_FALSE(Has<InsaneCarComp>(car));
  for (int car : always) {
    EXPECT_TRUE(Has<InsaneCarComp>(car));
    EXPECT_TRUE(Has<police::AddPoliceUnitOnRespawnComp>(car));
    Get<police::PoliceUnitComp>(car).InsaneCarProbability = 0.0f;
  }
  Drive(3);
  for (int car : always) EXPECT_TRUE(Has<InsaneCarComp>(car));
}

// An active car gets the chase driver and its light; one whose object is off waits dark.
TEST_F(PoliceSystemsTest, ActiveCarsGetTheDriverInactiveOnesWaitDark) {
  const int active = PoliceCar({0, 0, 0}, 0);
  const int parked = PoliceCar({50, 0, 0}, 0);
  Get<CarComp>(parked).FlashLight->SetActive(true);
  Get<common::GameObjectComp>(parked).GameObject->SetActive(false);
  Start<police::PoliceCarSystem>();
  Drive();

  ASSERT_TRUE(Has<car::ai::AiCarComp>(active));
  const car::ai::AiCarComp& ai = Get<car::ai::AiCarComp>(active);
  EXPECT_FLOAT_EQ(ai.AccelerationController.Kp, 15);
  EXPECT_FLOAT_EQ(ai.AccelerationController.Ki(), 0.1f);
  EXPECT_FLOAT_EQ(ai.SteeringController.Kp, 4);
  EXPECT_FLOAT_EQ(ai.SteeringController.Ki(), 0.1f);
  EXPECT_EQ(ai.SeekerOffset, glm::vec3(0, 0, 2.5f));
  EXPECT_FLOAT_EQ(ai.AngleNormalizer, 5);
  EXPECT_FLOAT_EQ(ai.DistanceNormalizer, 10);
  EXPECT_FLOAT_EQ(ai.StuckDistanceThresh, 0.5f);
  EXPECT_FLOAT_EQ(ai.MaxTurnDistance, 7);
  EXPECT_FALSE(ai.IsInitialized);
  EXPECT_TRUE(Get<CarComp>(active).FlashLight->ActiveSelf());
  EXPECT_FALSE(Has<car::ai::AiCarComp>(parked));
  EXPECT_FALSE(Get<CarComp>(parked).FlashLight->ActiveSelf());
}

// A stopping car brakes and drops its driver at once, but lets its officers out only once it is
// down to 5 m/s; then it stands empty and dropped, with every follow-up record.
TEST_F(PoliceSystemsTest, OfficersGetOutOnlyOnceTheCarIsSlow) {
  Player({0, 0, 0});
  const int car = PoliceCar({5, 0, 0}, 10);
  Warm();
  Start<police::PoliceCarSystem>();
  Drive(5);
  ASSERT_TRUE(Has<StopAndGoOutComp>(car));
  EXPECT_FALSE(Has<car::ai::AiCarComp>(car));
  EXPECT_TRUE(Get<CarComp>(car).Car->Stopping());
  EXPECT_FALSE(Has<SpawnPassengersComp>(car));
  EXPECT_FALSE(Get<CarComp>(car).Empty);

  SetSpeed(car, 5);
  Drive();
  const CarComp& dropped = Get<CarComp>(car);
  EXPECT_FALSE(Has<StopAndGoOutComp>(car));
  EXPECT_FALSE(Has<car::ai::AiCarComp>(car));
  EXPECT_TRUE(dropped.Empty);
  EXPECT_TRUE(Has<car::DroppedCarComp>(car));
  ASSERT_TRUE(Has<SpawnPassengersComp>(car));
  EXPECT_FLOAT_EQ(Get<SpawnPassengersComp>(car).DisableShootingTime, 3);
  EXPECT_FALSE(Get<SpawnPassengersComp>(car).AddRagDoll);
  EXPECT_TRUE(Has<optimization::UnloadOffSightComp>(car));
  ASSERT_TRUE(Has<enemies::DontCountEnemyTimerComp>(car));
  EXPECT_FLOAT_EQ(Get<enemies::DontCountEnemyTimerComp>(car).Time, 7);
  EXPECT_FALSE(dropped.FlashLight->ActiveSelf());
  EXPECT_FALSE(dropped.Wheels->ActiveSelf());
  EXPECT_TRUE(dropped.WheelsControl->ActiveSelf());
  EXPECT_TRUE(Has<police::AddPoliceUnitOnRespawnComp>(car));
}

// Without a player nobody stops; a car with no drivable car is reported once by name and counts
// as standing still, so it stops by distance even with the player in a car.
TEST_F(PoliceSystemsTest, NoPlayerNoStopAndACarWithoutDriveIsReportedOnce) {
  const int lonely = PoliceCar({0, 0, 0}, 0);
  Warm();
  Start<police::PoliceCarSystem>();
  Drive(2);
  EXPECT_FALSE(Has<StopAndGoOutComp>(lonely));

  Player({0, 0, 0}, true);
  const int broken = PoliceCar({100, 0, 10}, 0, 0.0f, false);
  Get<CarComp>(broken).FlashLight = {};
  Drive(4);
  EXPECT_TRUE(Has<car::DroppedCarComp>(lonely));
  EXPECT_FALSE(Has<car::DroppedCarComp>(broken));  // 100 m off: it keeps chasing
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'Police Car'"), std::string::npos);
  EXPECT_NE(errors_[0].find("no drivable car"), std::string::npos);
}

// A burning police car loses its driver and throws its officers out as ragdolls; a dead one is
// left to its wreck.
TEST_F(PoliceSystemsTest, ABurningCarDropsItsPassengersAsRagdolls) {
  const int burning = PoliceCar({0, 0, 0}, 0);
  Add<car::ai::AiCarComp>(burning);
  Add<car::CarFireComp>(burning).Time = 4;
  const int wreck = PoliceCar({50, 0, 0}, 0);
  Add<car::CarFireComp>(wreck);
  Add<death::DeadComp>(wreck);
  Start<police::PoliceCarSystem>();
  Drive();
  EXPECT_FALSE(Has<car::ai::AiCarComp>(burning));
  EXPECT_TRUE(Has<car::DroppedCarComp>(burning));
  ASSERT_TRUE(Has<SpawnPassengersComp>(burning));
  EXPECT_TRUE(Get<SpawnPassengersComp>(burning).AddRagDoll);
  EXPECT_FALSE(Has<SpawnPassengersComp>(wreck));
}

// Officers and helicopters awake and alive run at the players in turn, the last one winning, and
// lose their unload mark; armed units learn to attack the player once their sides exist.
TEST_F(PoliceSystemsTest, OfficersAndHelicoptersChaseTheLastPlayer) {
  const int officer = Officer({0, 0, 0});
  Add<optimization::UnloadOffSightComp>(officer);
  const int sleeping = Officer({5, 0, 0});
  Add<common::SleepComp>(sleeping).Time = 1;
  const int heli = Linked({0, 30, 0}, "Helicopter");
  Add<helicopter::HelicopterComp>(heli);
  Add<police::PoliceUnitComp>(heli);
  Add<movement::AgentComp>(heli);
  Add<optimization::UnloadOffSightComp>(heli);
  Add<shoot::GunHolderComp>(officer).autoAttackFractions.emplace({shoot::Fraction::Enemies});
  Add<shoot::GunHolderComp>(heli);  // sides not made yet
  Start<police::PoliceManSystem, police::PoliceHelicopterSystem>();
  Frame();
  EXPECT_FALSE(Get<movement::AgentComp>(officer).hasTarget);  // no player yet

  Player({10, 0, 10});
  Player({-20, 0, 40});
  Frame();
  for (int chaser : {officer, heli}) {
    const movement::AgentComp& agent = Get<movement::AgentComp>(chaser);
    EXPECT_TRUE(agent.hasTarget);
    EXPECT_EQ(agent.targetPoint, glm::vec3(-20, 0, 40));
    EXPECT_FLOAT_EQ(agent.speed, 5);
    EXPECT_FLOAT_EQ(agent.stopDistance, 1.25f);
    EXPECT_FALSE(Has<optimization::UnloadOffSightComp>(chaser));
  }
  EXPECT_FLOAT_EQ(Get<movement::AgentComp>(sleeping).speed, 1);
  const auto& sides = *Get<shoot::GunHolderComp>(officer).autoAttackFractions;
  EXPECT_TRUE(sides.count(shoot::Fraction::Player));
  EXPECT_TRUE(sides.count(shoot::Fraction::Enemies));
  EXPECT_FALSE(Get<shoot::GunHolderComp>(heli).autoAttackFractions.has_value());
}

}  // namespace
