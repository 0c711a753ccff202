#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;

// A 1200 kg box of a car (2 x 1 x 4.4 m) on four wheels, resting above a wide flat ground.
struct TestCar {
  explicit TestCar(PhysicsWorld& world, const Pose& at = Pose{glm::vec3(0.0f, 1.0f, 0.0f)})
      : ground(world, ShapeDesc::Box(glm::vec3(400.0f, 1.0f, 400.0f))),
        body(world, at),
        shape(world, ShapeDesc::Box(glm::vec3(2.0f, 1.0f, 4.4f))),
        vehicle(world, body) {
    ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
    shape.AttachTo(&body);
    body.SetMass(1200.0f);
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-1.5f, 1.5f}) {
        WheelSettings w;
        w.connectionPoint = glm::vec3(x, -0.2f, z);
        vehicle.AddWheel(w);
      }
    }
  }
  void Drive(float engine, float steering, float brake, int steps) {
    for (int i = 0; i < vehicle.WheelCount(); ++i) {
      vehicle.SetEngineForce(i, engine);
      vehicle.SetBrake(i, brake);
      // Front wheels steer.
      vehicle.SetSteering(i, vehicle.Wheel(i).connectionPoint.z > 0 ? steering : 0.0f);
    }
    for (int s = 0; s < steps; ++s) world().Step(kDt);
  }
  PhysicsWorld& world() { return *body.World(); }
  glm::vec3 Position() const { return body.GetPose().position; }
  glm::vec3 Forward() const { return body.GetPose().rotation * glm::vec3(0, 0, 1); }

  ColliderCore ground;
  BodyCore body;
  ColliderCore shape;
  RaycastVehicleCore vehicle;
};

TEST(RaycastVehicle, SettlesOnItsSuspensionWithEveryWheelOnTheGround) {
  PhysicsWorld world;
  TestCar car(world);
  car.Drive(0, 0, 0, 150);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car.vehicle.WheelInContact(i)) << i;
  // Wheels of radius 0.4 on the ground: the connection points sit about rest length above that.
  const float y = car.Position().y;
  EXPECT_GT(y, 0.4f + 0.2f);
  EXPECT_LT(y, 0.4f + 0.2f + 0.3f + 0.05f);
  EXPECT_NEAR(car.Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(car.Position().z, 0.0f, 1e-2f);
  // The wheel drawn where the ray put it: below its connection point, on the axle.
  const Pose wheel = car.vehicle.WheelPose(3);
  EXPECT_NEAR(wheel.position.y, 0.4f, 0.05f);
  EXPECT_NEAR(wheel.position.x, 0.9f, 1e-3f);
}

TEST(RaycastVehicle, FullThrottleDrivesAlongPlusZAndBrakesStopIt) {
  PhysicsWorld world;
  TestCar car(world);
  car.Drive(0, 0, 0, 50);
  car.Drive(2000, 0, 0, 150);  // 3 s
  EXPECT_GT(car.Position().z, 10.0f);
  EXPECT_NEAR(car.Position().x, 0.0f, 0.05f);
  EXPECT_GT(car.vehicle.ForwardSpeed(), 5.0f);
  // The wheels roll forward: a point on a wheel's front goes down.
  const glm::quat spin = car.vehicle.WheelPose(0).rotation;
  car.Drive(2000, 0, 0, 1);
  const glm::quat later = car.vehicle.WheelPose(0).rotation;
  EXPECT_LT((later * glm::vec3(0, 0, 1)).y, (spin * glm::vec3(0, 0, 1)).y + 1e-4f);

  car.Drive(0, 0, 8000, 150);
  EXPECT_NEAR(car.vehicle.ForwardSpeed(), 0.0f, 0.1f);
}

TEST(RaycastVehicle, SteeringRightTurnsTowardPlusX) {
  PhysicsWorld world;
  TestCar car(world);
  car.Drive(0, 0, 0, 50);
  car.Drive(1500, 25, 0, 100);
  EXPECT_GT(car.Position().x, 1.0f);
  EXPECT_GT(car.Forward().x, 0.2f);
  // The steered wheel points where it steers: its axle (spin leaves it alone) heads further right
  // than the body does.
  const glm::vec3 axle = car.vehicle.WheelPose(1).rotation * glm::vec3(1, 0, 0);
  const glm::vec3 heading = glm::cross(axle, glm::vec3(0, 1, 0));
  const glm::vec3 bodyRight = car.body.GetPose().rotation * glm::vec3(1, 0, 0);
  EXPECT_GT(glm::dot(heading, bodyRight), 0.2f);

  car.Drive(0, 0, 8000, 100);
  const glm::vec3 before = car.Forward();
  car.Drive(-1500, -25, 0, 50);  // backing with the wheels to the left swings the nose right
  EXPECT_LT(car.vehicle.ForwardSpeed(), -1.0f);
  const glm::vec3 right(before.z, 0.0f, -before.x);
  EXPECT_GT(glm::dot(car.Forward(), right), 0.05f);
}

TEST(RaycastVehicle, ActsOnlyWhileEnabledAndForgetsAGoneBody) {
  PhysicsWorld world;
  auto car = std::make_unique<TestCar>(world);
  car->Drive(0, 0, 0, 50);
  car->vehicle.SetEnabled(false);
  car->Drive(2000, 0, 0, 50);
  EXPECT_LT(car->Position().y, 0.6f);  // no suspension: the box lies on the ground
  EXPECT_NEAR(car->Position().z, 0.0f, 0.05f);
  EXPECT_THROW(car->vehicle.SetBrake(4, 1), std::out_of_range);

  // The body goes first: the vehicle stays harmless.
  PhysicsWorld other;
  BodyCore body(other, Pose{});
  RaycastVehicleCore vehicle(other, body);
  vehicle.AddWheel(WheelSettings{});
  {
    BodyCore doomed(other, Pose{});
    RaycastVehicleCore orphan(other, doomed);
    orphan.AddWheel(WheelSettings{});
    EXPECT_THROW(RaycastVehicleCore(world, doomed), std::invalid_argument);
  }
  other.Step(kDt);
  EXPECT_EQ(vehicle.Body(), &body);
  auto gone = std::make_unique<BodyCore>(other, Pose{});
  RaycastVehicleCore left(other, *gone);
  gone.reset();
  EXPECT_EQ(left.Body(), nullptr);
  EXPECT_EQ(left.ForwardSpeed(), 0.0f);
  other.Step(kDt);
}

}  // namespace
}  // namespace engine::physics
