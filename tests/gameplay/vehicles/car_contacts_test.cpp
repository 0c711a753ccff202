#include "gameplay/vehicles/car_contact_systems.h"

#include <gtest/gtest.h>

#include "../combat/combat_fixture.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/traffic/traffic_car.h"

namespace {

using namespace tarnwell::core::ecs;
using car::CarComp;
using car::InContactWithCar;
using engine::scene::GameObject;
using engine::scene::Ref;
using physics::events::OnCollisionEnterEvent;
using physics::events::OnCollisionExitEvent;
using rag_doll::ActiveRagDollComp;

class CarContactsTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    config_.CarHitSpeedLimit = 5;
    config_.NpcRagDollTime = 5;
    config_.PlayerConfig.ActRadius = 12;
  }
  // A floating body moving at `velocity`, far from everything else.
  Ref<engine::physics::Rigidbody> Body(int entity, const glm::vec3& velocity) {
    auto& object = *Get<common::GameObjectComp>(entity).GameObject;
    auto body = object.AddComponent<engine::physics::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return body;
  }
  int NewCar(const glm::vec3& velocity) {
    const int entity = Linked({next_ += 50, 0, 0}, "Car");
    Add<CarComp>(entity).Rigidbody = Body(entity, velocity);
    return entity;
  }
  int NewPerson(const glm::vec3& velocity = glm::vec3(0.0f)) {
    const int entity = Linked({next_ += 50, 0, 0}, "Person");
    Add<common::HumanComp>(entity);
    Body(entity, velocity);
    return entity;
  }
  // The person's report of the car running into it at `relative` speed along +x.
  void Hit(int person, int car, float relative) {
    CollisionEnter(person, car);
    auto& event = Get<OnCollisionEnterEvent>(LastEvent());
    event.Collision.relativeVelocity = {relative, 0, 0};
    engine::physics::ContactPoint contact;
    contact.point = {1, 2, 3};
    contact.normal = {1, 0, 0};
    event.Collision.contacts.push_back(contact);
  }
  void Leave(int person, int car) {
    auto& e = Add<OnCollisionExitEvent>(ecs_.NewEntity());
    e.SenderMonoEntity = Mono(person);
    e.ColliderMonoEntity = Mono(car);
  }
  int LastEvent() {
    int last = -1;
    for (int e : ecs_.Filter<engine::ecs::Inc<OnCollisionEnterEvent>>()) last = e;
    return last;
  }

  float next_ = 0;
};

// A police car made empty loses its unit and passengers, lights and exhausts, drops out of the
// traffic and stands on its physical wheels, in the frame of the request; a car without a
// flashing light leaves whatever object is named as one alone.
TEST_F(CarContactsTest, AnEmptyPoliceCarIsParkedInTheFrameOfTheRequest) {
  auto part = [&](int entity, const char* name, bool active) {
    auto& object = *Get<common::GameObjectComp>(entity).GameObject;
    auto go = GameObject::Create(object.GetTransform(), name);
    go->SetActive(active);
    return go;
  };
  const int police = Linked({0, 0, 0}, "Police Car");
  auto& car = Add<CarComp>(police);
  car.TrafficCar =
      Get<common::GameObjectComp>(police).GameObject->AddComponent<engine::traffic::TrafficCar>();
  car.HasFlashLight = true;
  car.FlashLight = part(police, "FlashLight", true);
  car.Exhausts = {part(police, "Exhaust", true), part(police, "Exhaust", true)};
  car.Wheels = part(police, "Wheels", true);
  car.WheelsControl = part(police, "WheelsControl", false);
  Add<car::passengers::CarPassengersComp>(police).count = 2;
  Add<police::PoliceUnitComp>(police);
  Add<car::EmptyCarComp>(police);
  const int plain = Linked({0, 0, 0}, "Car");
  Add<CarComp>(plain).FlashLight = part(plain, "Lamp", true);
  Add<car::EmptyCarComp>(plain);
  Start<car::EmptyCarSystem>();
  Frame();

  const CarComp& parked = Get<CarComp>(police);
  EXPECT_TRUE(parked.Empty);
  EXPECT_TRUE(parked.IgnoreTraffic);
  EXPECT_FALSE(parked.TrafficCar->Enabled());
  EXPECT_FALSE(parked.FlashLight->ActiveSelf());
  for (const auto& exhaust : parked.Exhausts) EXPECT_FALSE(exhaust->ActiveSelf());
  EXPECT_FALSE(parked.Wheels->ActiveSelf());
  EXPECT_TRUE(parked.WheelsControl->ActiveSelf());
  EXPECT_FALSE(Has<car::passengers::CarPassengersComp>(police));
  EXPECT_FALSE(Has<police::PoliceUnitComp>(police));
  EXPECT_FALSE(Has<car::EmptyCarComp>(police));
  EXPECT_TRUE(Get<CarComp>(plain).FlashLight->ActiveSelf());
  EXPECT_TRUE(Get<CarComp>(plain).Empty);
}

// A hard hit knocks a standing person over along the car's way and raises a panic there; on a
// person already lying it only lengthens the ragdoll and the sleep. A soft touch starts a contact
// that only that car's leaving ends.
TEST_F(CarContactsTest, HardHitsKnockOverAndSoftTouchesStartAContact) {
  const int car = NewCar({10, 0, 0});
  const int standing = NewPerson();
  const int lying = NewPerson();
  Add<ActiveRagDollComp>(lying) = {true, 1.0f, glm::vec3(0, 0, 7), 3.0f};
  const int touched = NewPerson();
  Hit(standing, car, 10);
  Hit(lying, car, 10);
  Hit(touched, car, 2);  // slow against the car's 10 m/s along the normal
  Start<car::CarHitNpcSystem>();
  Frame();

  const ActiveRagDollComp& knocked = Get<ActiveRagDollComp>(standing);
  EXPECT_FLOAT_EQ(knocked.Time, 5);
  EXPECT_FLOAT_EQ(knocked.Impulse, 10 / 0.02f);
  EXPECT_NEAR(knocked.Direction.x, 10, 1e-3);
  EXPECT_NEAR(knocked.Direction.y, 2, 1e-3);  // up, a fifth of the impact speed
  EXPECT_FLOAT_EQ(Get<common::SleepComp>(standing).Time, 5);
  const ActiveRagDollComp& again = Get<ActiveRagDollComp>(lying);
  EXPECT_FLOAT_EQ(again.Time, 5);
  EXPECT_EQ(again.Direction, glm::vec3(0, 0, 7));
  EXPECT_FLOAT_EQ(again.Impulse, 3);
  EXPECT_FLOAT_EQ(Get<common::SleepComp>(lying).Time, 5);
  auto panics = ecs_.Filter<engine::ecs::Inc<movement::PanicCommandComp>>();
  ASSERT_EQ(panics.GetEntitiesCount(), 1);
  for (int p : panics) {
    EXPECT_EQ(Get<movement::PanicCommandComp>(p).Position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(Get<movement::PanicCommandComp>(p).Radius, 12);
  }
  EXPECT_FALSE(Has<ActiveRagDollComp>(touched));
  ASSERT_TRUE(Has<InContactWithCar>(touched));
  EXPECT_EQ(Get<InContactWithCar>(touched).CarEntity, car);

  ClearAll<OnCollisionEnterEvent>();
  Leave(touched, NewCar({0, 0, 0}));
  Frame();
  EXPECT_TRUE(Has<InContactWithCar>(touched));
  Leave(touched, car);
  Frame();
  EXPECT_FALSE(Has<InContactWithCar>(touched));
}

struct PushCase {
  const char* name;
  float personSpeed;
  float carSpeed;
  bool fallsOver;
};

class CarPushTest : public CarContactsTest, public ::testing::WithParamInterface<PushCase> {};

// A person a car keeps pushing falls over after 0.6 s while both still move; a slow person or a
// slowed car never knocks it over, however long the contact lasts.
TEST_P(CarPushTest, APushedPersonFallsOverOnlyWhileBothMove) {
  const PushCase& c = GetParam();
  const int car = NewCar({c.carSpeed, 0, 0});
  const int person = NewPerson({0, 0, c.personSpeed});
  Hit(person, car, 1);
  Start<car::CarHitNpcSystem>();
  Frame(0.25);
  ClearAll<OnCollisionEnterEvent>();
  Frame(0.25);
  EXPECT_FALSE(Has<ActiveRagDollComp>(person)) << "half a second is not yet a push";
  for (int i = 0; i < 6; ++i) Frame(0.25);
  EXPECT_EQ(Has<ActiveRagDollComp>(person), c.fallsOver);
  if (c.fallsOver) {
    EXPECT_FLOAT_EQ(Get<ActiveRagDollComp>(person).Time, 5);
    EXPECT_FLOAT_EQ(Get<common::SleepComp>(person).Time, 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CarPushTest,
                         ::testing::Values(PushCase{"BothMoving", 3, 8, true},
                                           PushCase{"PersonTooSlow", 1, 8, false},
                                           PushCase{"CarTooSlow", 3, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A car that may break things cuts into what it runs into by the impact speed; the player's body
// only into what it may interact with, and a pending request is never overwritten.
TEST_F(CarContactsTest, DestructiveCarsCutIntoDestructiblesByTheImpactSpeed) {
  config_.CarRelativeVelocityDestructionRadius = engine::scene::AnimationCurve::Linear(0, 0, 20, 4);
  const int breaker = NewCar({0, 0, 0});
  Add<car::CanDestructComp>(breaker);
  const int player = Linked({0, 0, 0}, "Player");
  Add<car::CanDestructComp>(player);
  Add<player::PlayerComp>(player);
  const int plain = NewCar({0, 0, 0});
  auto target = [&](bool interactable) {
    const int e = Linked({0, 0, 0}, "Destructible");
    Add<destruction::DestructibleComp>(e).PlayerInteractable = interactable;
    return e;
  };
  const int hit = target(false), pending = target(true), guarded = target(false),
            untouched = target(true);
  Add<destruction::ApplyDestructionComp>(pending).Radius = 9;
  auto crash = [&](int sender, int other) {
    Hit(sender, other, 10);
    Get<OnCollisionEnterEvent>(LastEvent()).Collision.relativeVelocity = {6, 8, 0};
  };
  crash(breaker, hit);
  crash(breaker, pending);
  crash(player, guarded);
  crash(plain, untouched);
  Start<car::DestructibleCollisionSystem>();
  Frame();

  ASSERT_TRUE(Has<destruction::ApplyDestructionComp>(hit));
  const auto& request = Get<destruction::ApplyDestructionComp>(hit);
  EXPECT_EQ(request.Point, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(request.Radius, 2);  // 10 m/s on a 4 m per 20 m/s line
  EXPECT_EQ(request.DestructorEntity, ecs_.PackEntity(breaker));
  EXPECT_FLOAT_EQ(Get<destruction::ApplyDestructionComp>(pending).Radius, 9);
  EXPECT_FALSE(Has<destruction::ApplyDestructionComp>(guarded));
  EXPECT_FALSE(Has<destruction::ApplyDestructionComp>(untouched));
}

}  // namespace
