/*
 * Drives a car from a stick input taken relative to the camera, through a raycast vehicle built on
 * the object's rigidbody. Setters just store state; each fixed step gets or builds the vehicle,
 * turns the wanted ground direction into engine, brake and steering, and spreads them over the
 * wheels. LateUpdate then puts the wheel visuals where the physics wheels are. Both steps need
 * `wheels_` and the vehicle's wheels to keep the same order.
 */
#include "engine/traffic/car.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace engine::traffic {

namespace {

constexpr float kNoInput = 1e-3f;
constexpr float kCounterRollSpeed = 1.0f;  // m/s the other way from which the car brakes first
constexpr float kFullLockFrom = 0.5f;      // degrees

float Clamp1(float v) {
  return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

// Signed angle (degrees) from `from` to `to` on the ground, positive toward from's right (+x of
// a car facing +z in the left-handed frame).
float GroundAngle(const glm::vec3& from, const glm::vec3& to) {
  // Both dot products grow with the length of `to`, so it need not be a unit vector. From (0, 0,
  // 1) to (1, 0, 0) gives atan2(1, 0), which is 90 degrees.
  const glm::vec3 right(from.z, 0.0f, -from.x);
  return glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, from)));
}

glm::vec3 Flat(const glm::vec3& v) {
  const glm::vec3 f(v.x, 0.0f, v.z);
  const float len = glm::length(f);
  return len > 1e-6f ? f / len : glm::vec3(0.0f);
}

}  // namespace

void Car::DeclareFields(serial::Fields<Car>& f) {
  f.Add("maxEngineForce", &Car::maxEngineForce_)
      .Add("maxBrakeForce", &Car::maxBrakeForce_)
      .Add("idleBrakeForce", &Car::idleBrakeForce_)
      .Add("maxSpeed", &Car::maxSpeed_)
      .Add("maxReverseSpeed", &Car::maxReverseSpeed_)
      .Add("maxSteeringAngle", &Car::maxSteeringAngle_)
      .Add("wheelRadius", &Car::wheelRadius_)
      .Add("suspensionRestLength", &Car::suspensionRestLength_)
      .Add("backSteeringAngleLimit", &Car::backSteeringAngleLimit_)
      .Add("maxSteering", &Car::maxSteering_)
      .Add("wheelsControl", &Car::wheelsControl_);
}

Car::Car() = default;

// Takes the settings and input but not the body, vehicle, gathered wheels or stop state: the copy
// gathers its own visuals and builds a vehicle on its own body.
Car::Car(const Car& other)
    : scene::Behaviour(other),
      maxEngineForce_(other.maxEngineForce_),
      maxBrakeForce_(other.maxBrakeForce_),
      idleBrakeForce_(other.idleBrakeForce_),
      maxSpeed_(other.maxSpeed_),
      maxReverseSpeed_(other.maxReverseSpeed_),
      maxSteeringAngle_(other.maxSteeringAngle_),
      wheelRadius_(other.wheelRadius_),
      suspensionRestLength_(other.suspensionRestLength_),
      backSteeringAngleLimit_(other.backSteeringAngleLimit_),
      maxSteering_(other.maxSteering_),
      wheelsControl_(other.wheelsControl_),
      input_(other.input_),
      cameraDirection_(other.cameraDirection_),
      speedSteering_(other.speedSteering_) {}

Car::~Car() = default;

void Car::SetInputVector(const glm::vec2& input) {
  input_ = glm::vec2(Clamp1(input.x), Clamp1(input.y));
  // Near-zero input leaves a stop in force, so a released stick does not cancel Stop.
  if (glm::length(input_) > kNoInput) stopping_ = false;
}

void Car::SetCameraDirection(const glm::vec3& direction) {
  const glm::vec3 flat = Flat(direction);
  // A direction with no ground part, such as straight up, is ignored and the last usable one
  // stays.
  if (flat != glm::vec3(0.0f)) cameraDirection_ = flat;
}

void Car::SetBackSteeringAngleLimit(float degrees) {
  if (std::isfinite(degrees)) backSteeringAngleLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}

void Car::Stop() {
  input_ = glm::vec2(0.0f);
  stopping_ = true;
}

float Car::CurrentSpeed() const {
  if (vehicle_ && vehicle_->Body()) return vehicle_->ForwardSpeed();
  const physics::Rigidbody* body = body_.Get();
  if (!body) return 0.0f;
  return glm::dot(body->Velocity(), body->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

void Car::OnEnable() {
  if (vehicle_) vehicle_->SetEnabled(true);
}

void Car::OnDisable() {
  if (vehicle_) vehicle_->SetEnabled(false);
  steering_ = 0.0f;
}

void Car::TakeWheels() {
  // Set before the early return, so the rest poses are taken once at most. Taking them again later
  // would record wheels that LateUpdate has already moved.
  wheelsTaken_ = true;
  scene::Transform* control = wheelsControl_.Get();
  if (!control) return;
  const scene::Transform& self = GetTransform();
  const glm::quat toBody = glm::inverse(self.Rotation());
  for (scene::Transform* child : control->Children()) {
    WheelRest w;
    w.visual = scene::Ref<scene::Transform>(child);
    w.center = toBody * (child->Position() - self.Position());
    w.rotation = toBody * child->Rotation();
    wheels_.push_back(w);
  }
}

physics::RaycastVehicleCore* Car::EnsureVehicle() {
  if (!body_) body_ = GetComponent<physics::Rigidbody>();
  physics::BodyCore* core = body_ ? body_->Core() : nullptr;
  if (!core || !core->World()) return nullptr;
  // A different body core means the old vehicle drives the wrong body, so a new one is built from
  // the same rest poses.
  if (vehicle_ && vehicle_->Body() == core) return vehicle_.get();
  if (!wheelsTaken_) TakeWheels();
  vehicle_ = std::make_unique<physics::RaycastVehicleCore>(*core->World(), *core);
  for (const WheelRest& w : wheels_) {
    physics::WheelSettings s;
    s.connectionPoint = w.center + glm::vec3(0.0f, suspensionRestLength_, 0.0f);
    s.radius = wheelRadius_;
    s.suspensionRestLength = suspensionRestLength_;
    vehicle_->AddWheel(s);
  }
  // OnEnable does nothing while there is no vehicle, so a new one has to be given the current
  // state here.
  vehicle_->SetEnabled(IsActiveAndEnabled());
  return vehicle_.get();
}

void Car::FixedUpdate() {
  if (physics::RaycastVehicleCore* vehicle = EnsureVehicle()) Drive(*vehicle);
}

void Car::Drive(physics::RaycastVehicleCore& vehicle) {
  const float speed = vehicle.ForwardSpeed();
  if (stopping_) {
    ApplyWheels(vehicle, 0.0f, maxBrakeForce_, 0.0f);
    return;
  }
  const glm::vec3 camera = cameraDirection_;
  const glm::vec3 cameraRight(camera.z, 0.0f, -camera.x);
  const glm::vec3 wanted = cameraRight * input_.x + camera * input_.y;
  const float amount = std::min(glm::length(wanted), 1.0f);
  if (amount < kNoInput) {
    ApplyWheels(vehicle, 0.0f, idleBrakeForce_, 0.0f);
    return;
  }
  const glm::vec3 forward = Flat(GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  const float angle = GroundAngle(forward, wanted);
  // Degrees away from straight behind: an angle of 170 leaves 10, so the car reverses if the limit
  // is at least 10.
  const float fromBack = 180.0f - std::abs(angle);
  const bool reverse = fromBack <= backSteeringAngleLimit_;
  // The wheels turn the nose toward the wanted direction in the way the car rolls now: braking
  // out of the other direction first, it still steers as it moves.
  const bool rollingBack = reverse ? speed <= kCounterRollSpeed : speed < -kCounterRollSpeed;

  // While the car rolls backward, a wheel angle swings the nose the other way, so the sign is
  // flipped: angle 170 with a maximum of 30 gives -10.
  float steer = rollingBack ? -std::copysign(std::min(fromBack, maxSteeringAngle_), angle)
                            : std::clamp(angle, -maxSteeringAngle_, maxSteeringAngle_);
  // Small errors keep their own angle; full lock there would throw the wheels from side to side
  // around straight ahead.
  if (maxSteering_ && std::abs(steer) > kFullLockFrom) {
    steer = std::copysign(maxSteeringAngle_, steer);
  }
  // A maximum speed of 0 or less counts as full speed, which avoids the division.
  const float speedFraction = maxSpeed_ > 0.0f ? std::min(std::abs(speed) / maxSpeed_, 1.0f) : 1.0f;
  steer *= speedSteering_.Evaulate(speedFraction, amount);

  float engine = 0.0f;
  float brake = 0.0f;
  if (!reverse) {
    // Brakes until the car rolls back at 1 m/s or less, then drives forward. From the maximum
    // speed up neither force is applied and the car coasts.
    if (speed < -kCounterRollSpeed) {
      brake = amount * maxBrakeForce_;
    } else if (speed < maxSpeed_) {
      engine = amount * maxEngineForce_;
    }
  } else if (speed > kCounterRollSpeed) {
    brake = amount * maxBrakeForce_;
  } else if (speed > -maxReverseSpeed_) {
    engine = -amount * maxEngineForce_;
  }
  ApplyWheels(vehicle, engine, brake, steer);
}

void Car::ApplyWheels(physics::RaycastVehicleCore& vehicle, float engine, float brake,
                      float steer) {
  steering_ = steer;
  const int count = vehicle.WheelCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    // The forces are totals for the car: 400 over 4 wheels is 100 each. Only wheels ahead of the
    // body's origin steer.
    vehicle.SetEngineForce(i, engine / static_cast<float>(count));
    vehicle.SetBrake(i, brake / static_cast<float>(count));
    vehicle.SetSteering(i, wheels_[i].center.z > 0.0f ? steer : 0.0f);
  }
}

void Car::LateUpdate() {
  if (!vehicle_ || !vehicle_->Body()) return;
  for (int i = 0; i < vehicle_->WheelCount(); ++i) {
    scene::Transform* visual = wheels_[i].visual.Get();
    // A wheel without a visual still exists in the vehicle, so it is skipped here and keeps its
    // index.
    if (!visual) continue;
    const physics::Pose pose = vehicle_->WheelPose(i);
    // The wheel's own frame at rest is the body's: keep the visual's offset from it.
    visual->SetPositionAndRotation(pose.position, pose.rotation * wheels_[i].rotation);
  }
}

}  // namespace engine::traffic
