#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/car.h"

namespace engine::traffic {
namespace {

using scene::GameObject;
using scene::Ref;

// A 1200 kg car on four wheels (children of its WheelsControl) on a wide flat ground.
class CarOnFlatGround : public ::testing::Test {
 protected:
  CarOnFlatGround() {
    physics::PhysicsSystem::For(world_);
    auto ground = GameObject::Create(world_, "Ground");
    ground->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground->GetTransform().SetLocalScale(glm::vec3(500.0f, 1.0f, 500.0f));
    ground->AddComponent<physics::BoxCollider>();

    object_ = GameObject::Create(world_, "Car");
    object_->GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    auto body = object_->AddComponent<physics::Rigidbody>();
    body->SetMass(1200.0f);
    object_->AddComponent<physics::BoxCollider>()->SetSize(glm::vec3(2.0f, 1.0f, 4.4f));
    wheels_ = GameObject::Create(object_->GetTransform(), "WheelsControl");
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-1.5f, 1.5f}) {
        auto wheel = GameObject::Create(wheels_->GetTransform(), "Wheel");
        wheel->GetTransform().SetLocalPosition(glm::vec3(x, -0.5f, z));
      }
    }
    car_ = object_->AddComponent<Car>();
    car_->SetWheelsControl(Ref<scene::Transform>(&wheels_->GetTransform()));
    Run(1.0f);  // settle on the suspension
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) world_.Tick(0.02);
  }
  glm::vec3 Position() const { return object_->GetTransform().Position(); }
  glm::vec3 Forward() const { return object_->GetTransform().Forward(); }

  scene::World world_;
  Ref<GameObject> object_;
  Ref<GameObject> wheels_;
  Ref<Car> car_;
};

TEST_F(CarOnFlatGround, DrivesForwardOnItsWheelsAndStops) {
  ASSERT_NE(car_->Vehicle(), nullptr);
  EXPECT_EQ(car_->Vehicle()->WheelCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car_->Vehicle()->WheelInContact(i));

  car_->SetInputVector(glm::vec2(0.0f, 1.0f));
  Run(3.0f);
  EXPECT_GT(Position().z, 10.0f);
  EXPECT_NEAR(Position().x, 0.0f, 0.1f);
  EXPECT_GT(car_->CurrentSpeed(), 5.0f);
  EXPECT_LE(car_->CurrentSpeed(), car_->MaxSpeed() + 0.5f);
  // The wheel objects ride with the wheels.
  const glm::vec3 wheel = wheels_->GetTransform().GetChild(3).Position();
  EXPECT_NEAR(wheel.z, Position().z + 1.5f, 0.1f);
  EXPECT_NEAR(wheel.y, 0.4f, 0.1f);

  car_->Stop();
  Run(3.0f);
  EXPECT_NEAR(car_->CurrentSpeed(), 0.0f, 0.05f);
  EXPECT_TRUE(car_->Stopping());
  const glm::vec3 rest = Position();
  Run(1.0f);
  EXPECT_NEAR(glm::length(Position() - rest), 0.0f, 0.05f);
}

TEST_F(CarOnFlatGround, BacksStraightOnFullBackInput) {
  car_->SetInputVector(glm::vec2(0.0f, -1.0f));
  Run(2.0f);
  EXPECT_LT(Position().z, -3.0f);
  EXPECT_NEAR(Position().x, 0.0f, 0.1f);
  EXPECT_LT(car_->CurrentSpeed(), -1.0f);
  EXPECT_GT(Forward().z, 0.99f);  // still facing +z
}

TEST_F(CarOnFlatGround, TurnsTowardTheWantedDirection) {
  // Right of the camera, with the camera on the car's forward: a right turn, toward +x.
  car_->SetInputVector(glm::vec2(1.0f, 1.0f));
  Run(2.0f);
  EXPECT_GT(car_->SteeringAngle(), 0.0f);
  EXPECT_GT(Position().x, 1.0f);
  EXPECT_GT(Forward().x, 0.3f);
}

TEST_F(CarOnFlatGround, InputIsReadRelativeToTheCameraDirection) {
  // The camera looks along +x: "forward" on the stick means +x, to the car's right.
  car_->SetCameraDirection(glm::vec3(1.0f, -0.5f, 0.0f));
  EXPECT_NEAR(car_->CameraDirection().y, 0.0f, 1e-6f);
  car_->SetInputVector(glm::vec2(0.0f, 1.0f));
  Run(3.0f);
  EXPECT_GT(Forward().x, 0.8f);
  EXPECT_GT(Position().x, 2.0f);
}

// The chase's input mix with the camera on the car's forward: the length is the throttle, its
// direction mixes steering and throttle. Steering follows the sign of s whichever way it drives.
struct MixCase {
  float s;
  float a;
  float backLimit;
  bool reverse;
  float steerSign;
};

class CarInputMix : public CarOnFlatGround, public ::testing::WithParamInterface<MixCase> {};

TEST_P(CarInputMix, SteersAndDrivesTheWayThePidsExpect) {
  const MixCase c = GetParam();
  car_->SetBackSteeringAngleLimit(c.backLimit);
  const glm::vec2 mixed = glm::normalize(glm::vec2(c.s * std::abs(c.a), c.a)) * std::abs(c.a);
  car_->SetInputVector(mixed);
  // As the chase does: the car steers relative to itself.
  for (int i = 0; i < 25; ++i) {
    car_->SetCameraDirection(Forward());
    Run(0.02f);
  }
  EXPECT_EQ(car_->CurrentSpeed() < 0.0f, c.reverse);
  // Backing, the wheels turn the other way so that the nose still swings toward the side of s.
  EXPECT_EQ(car_->SteeringAngle() > 0.0f, (c.steerSign > 0.0f) != c.reverse);
  EXPECT_EQ(Forward().x > 0.0f, c.steerSign > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Mixes, CarInputMix,
                         ::testing::Values(MixCase{0.3f, 0.8f, 155.0f, false, 1.0f},
                                           MixCase{-0.3f, 0.8f, 155.0f, false, -1.0f},
                                           MixCase{0.5f, -0.8f, 155.0f, true, 1.0f},
                                           MixCase{-0.5f, -0.8f, 155.0f, true, -1.0f},
                                           MixCase{1.0f, 0.8f, 155.0f, true, 1.0f},
                                           MixCase{1.0f, 0.8f, 45.0f, false, 1.0f}));

TEST_F(CarOnFlatGround, BrakingOutOfARollItSteersTheWayItStillMoves) {
  car_->SetInputVector(glm::vec2(0.0f, 1.0f));
  Run(2.0f);
  ASSERT_GT(car_->CurrentSpeed(), 5.0f);
  // Wanted back and to the right: it brakes to reverse, and while it still rolls forward the
  // nose swings right, toward the wanted side, not away from it.
  car_->SetBackSteeringAngleLimit(155.0f);
  car_->SetInputVector(glm::vec2(0.57f, -0.57f));
  Run(0.3f);
  EXPECT_GT(car_->CurrentSpeed(), 1.0f);
  EXPECT_GT(car_->SteeringAngle(), 0.0f);
  EXPECT_GT(Forward().x, 0.0f);
}

TEST_F(CarOnFlatGround, MaxSteeringAndSpeedCurvesShapeTheAngle) {
  car_->SetInputVector(glm::vec2(0.1f, 1.0f));
  Run(0.1f);
  const float gentle = car_->SteeringAngle();
  EXPECT_GT(gentle, 0.0f);
  car_->SetMaxSteering(true);
  Run(0.1f);
  EXPECT_GT(car_->SteeringAngle(), gentle * 3.0f);
  car_->SetMaxSteering(false);
  // Half the steering at every speed.
  car_->SetSpeedSteeringCurves(
      scene::DoubleCurveEvaulator(scene::AnimationCurve::Constant(0, 1, 0.5f),
                                  scene::AnimationCurve::Constant(0, 1, 0.5f), 0, 1));
  Run(0.04f);
  EXPECT_NEAR(car_->SteeringAngle(), gentle * 0.5f, gentle * 0.1f);
}

TEST_F(CarOnFlatGround, DisabledItLetsTheBodyBe) {
  car_->SetInputVector(glm::vec2(0.0f, 1.0f));
  car_->SetEnabled(false);
  Run(1.0f);
  EXPECT_NEAR(Position().z, 0.0f, 0.05f);
  EXPECT_FALSE(car_->Vehicle()->Enabled());
  car_->SetEnabled(true);
  Run(1.0f);
  EXPECT_GT(Position().z, 0.5f);
  // Bad input is clamped or dropped, never passed on.
  car_->SetInputVector(glm::vec2(NAN, 7.0f));
  EXPECT_EQ(car_->InputVector(), glm::vec2(0.0f, 1.0f));
}

TEST_F(CarOnFlatGround, DrivesOnANewBodyAfterItsObjectWasSwitchedOff) {
  object_->SetActive(false);
  Run(0.1f);
  object_->SetActive(true);
  car_->SetInputVector(glm::vec2(0.0f, 1.0f));
  Run(2.0f);
  ASSERT_NE(car_->Vehicle(), nullptr);
  EXPECT_EQ(car_->Vehicle()->Body(), object_->GetComponent<physics::Rigidbody>()->Core());
  EXPECT_EQ(car_->Vehicle()->WheelCount(), 4);
  EXPECT_GT(Position().z, 3.0f);
}

}  // namespace
}  // namespace engine::traffic
