#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/double_curve_evaulator.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::scene {
class Transform;
}
namespace engine::physics {
class Rigidbody;
class RaycastVehicleCore;
}  // namespace engine::physics

namespace engine::traffic {

// The drivable car: drives the Rigidbody on its object as a raycast vehicle from an input vector.
// Its wheels are the children of `wheelsControl`, taken where they are when the car first drives
// (their centres at suspension rest; wheels ahead of the body's centre steer, every wheel drives);
// from then on those objects follow the wheels, steering and spin included.
//
// Driving model, once per fixed step while enabled:
// - The input vector (x steering, y throttle, each in [-1, 1]) is read relative to the camera
//   direction flattened onto the ground: the wanted direction is
//   x * right(camera) + y * camera, and its length (at most 1) is the throttle amount.
//   With the camera direction on the car's forward, (0, 1) drives straight on and (0, -1)
//   backs straight.
// - The car turns its nose toward the wanted direction. It drives forward unless the wanted
//   direction lies within `backSteeringAngleLimit` degrees of straight back; then it reverses,
//   with the steering mirrored so that the nose still swings toward the wanted direction.
//   Forward, the steering angle is the angle between the nose and the wanted direction; backing,
//   the angle between the tail and it; either is capped at `maxSteeringAngle`. While the car
//   still rolls the other way (braking first, below), it steers for the way it moves. So an input
//   (s, a) with the camera on the car's forward swings the nose right for s > 0 either way.
// - With the max-steering flag set, any steering is at full lock.
// - The speed-steering curves scale the steering angle: Evaulate(|speed| / maxSpeed, throttle
//   amount); the neutral pair (1 everywhere) leaves it as it is.
// - Throttle: the engine force is the throttle amount times `maxEngineForce`, forward or back,
//   cut above `maxSpeed` (forward) or `maxReverseSpeed` (back). When the car still rolls the
//   other way faster than 1 m/s, it brakes instead (throttle amount times `maxBrakeForce`).
//   Without input it rolls with `idleBrakeForce`.
// - Stop() zeroes the input and brakes with `maxBrakeForce` until an input is given again.
// While disabled it applies nothing and lets whoever moves the body move it.
class Car final : public scene::Behaviour {
 public:
  Car();
  Car(const Car& other);
  ~Car() override;
  static void DeclareFields(serial::Fields<Car>& fields);

  glm::vec2 InputVector() const { return input_; }
  // Each part is clamped to [-1, 1]; a non-finite part counts as 0.
  void SetInputVector(const glm::vec2& input);
  glm::vec3 CameraDirection() const { return cameraDirection_; }
  // The world direction the input is relative to; one without a ground part is ignored.
  void SetCameraDirection(const glm::vec3& direction);
  float BackSteeringAngleLimit() const { return backSteeringAngleLimit_; }
  void SetBackSteeringAngleLimit(float degrees);  // clamped to [0, 180]
  bool MaxSteering() const { return maxSteering_; }
  void SetMaxSteering(bool on) { maxSteering_ = on; }
  const scene::DoubleCurveEvaulator& SpeedSteeringCurves() const { return speedSteering_; }
  void SetSpeedSteeringCurves(const scene::DoubleCurveEvaulator& curves) {
    speedSteering_ = curves;
  }

  // Brakes to rest and holds there until the next non-zero input.
  void Stop();
  bool Stopping() const { return stopping_; }
  // Speed along the car's forward axis (m/s, negative backing); 0 before it has a body.
  float CurrentSpeed() const;
  // The steering angle the front wheels got last step (degrees, positive to the right).
  float SteeringAngle() const { return steering_; }
  float MaxSpeed() const { return maxSpeed_; }

  scene::Ref<scene::Transform> WheelsControl() const { return wheelsControl_; }
  void SetWheelsControl(scene::Ref<scene::Transform> wheels) { wheelsControl_ = std::move(wheels); }
  // The vehicle under the car; none until it first drives or while its body is inactive.
  physics::RaycastVehicleCore* Vehicle() const { return vehicle_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct WheelRest {
    scene::Ref<scene::Transform> visual;
    glm::vec3 center{0.0f};                      // in the body frame, at suspension rest
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // visual's rotation in the body frame
  };

  physics::RaycastVehicleCore* EnsureVehicle();
  void TakeWheels();
  void Drive(physics::RaycastVehicleCore& vehicle);
  void ApplyWheels(physics::RaycastVehicleCore& vehicle, float engine, float brake, float steer);

  // Editor-set fields.
  float maxEngineForce_ = 6000.0f;  // N, the whole car
  float maxBrakeForce_ = 12000.0f;  // N, the whole car
  float idleBrakeForce_ = 600.0f;
  float maxSpeed_ = 20.0f;  // m/s
  float maxReverseSpeed_ = 8.0f;
  float maxSteeringAngle_ = 35.0f;  // degrees
  float wheelRadius_ = 0.4f;
  float suspensionRestLength_ = 0.3f;
  float backSteeringAngleLimit_ = 45.0f;
  bool maxSteering_ = false;
  scene::Ref<scene::Transform> wheelsControl_;

  glm::vec2 input_{0.0f};
  glm::vec3 cameraDirection_{0.0f, 0.0f, 1.0f};
  scene::DoubleCurveEvaulator speedSteering_ = scene::DoubleCurveEvaulator::Neutral();
  bool stopping_ = false;
  float steering_ = 0.0f;
  scene::Ref<physics::Rigidbody> body_;
  std::vector<WheelRest> wheels_;
  bool wheelsTaken_ = false;
  std::unique_ptr<physics::RaycastVehicleCore> vehicle_;
};

}  // namespace engine::traffic
