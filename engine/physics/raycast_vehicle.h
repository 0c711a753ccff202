#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {

class PhysicsWorld;
class BodyCore;

namespace detail {
struct VehicleImpl;
}

// One wheel of a raycast vehicle. Each step a ray goes down the body's -y axis from the
// connection point; the suspension pushes the body up where it hits within rest length plus
// radius (plus travel). Stiffness and damping are per unit of the body's mass, so one tuning
// suits light and heavy cars.
struct WheelSettings {
  glm::vec3 connectionPoint{0.0f};  // top of the suspension, in the body frame
  float radius = 0.4f;
  float suspensionRestLength = 0.3f;
  float maxSuspensionTravel = 0.3f;  // how far the wheel may drop below or rise above rest
  float suspensionStiffness = 40.0f;
  float dampingCompression = 3.8f;
  float dampingRelaxation = 5.0f;
  // Grip: the largest friction impulse a wheel gives, as a multiple of its suspension load.
  float frictionSlip = 1.6f;
  // How much of the side force acts at the body's centre height (0) rather than at the ground
  // (1): small values keep a car from rolling over in turns.
  float rollInfluence = 0.1f;
  float maxSuspensionForce = 1.0e6f;  // N
};

// A car body driven on wheels made of rays (the vehicle of the physics engine): per wheel an
// engine force along the wheel's heading, a brake and a steering angle. Space is the area's
// left-handed one: the body drives along its +z axis, a positive steering angle turns the wheel
// toward +x (right), and a positive engine force pushes forward.
//
// The vehicle acts on its body inside each step while it is enabled and the body is dynamic,
// awake and in the world. When the body or the world goes first, the vehicle detaches and does
// nothing more.
class RaycastVehicleCore {
 public:
  RaycastVehicleCore(PhysicsWorld& world, BodyCore& body);
  ~RaycastVehicleCore();
  RaycastVehicleCore(const RaycastVehicleCore&) = delete;
  RaycastVehicleCore& operator=(const RaycastVehicleCore&) = delete;

  BodyCore* Body() const;  // none once the body is gone

  // Returns the new wheel's index.
  int AddWheel(const WheelSettings& wheel);
  int WheelCount() const;
  const WheelSettings& Wheel(int index) const;

  // Layers the wheel rays see (triggers and the vehicle's own body are never seen).
  void SetGroundMask(std::uint32_t layerMask);

  bool Enabled() const;
  // A disabled vehicle applies nothing; its wheels keep their settings.
  void SetEnabled(bool enabled);

  // Per wheel; an index out of range throws std::out_of_range.
  void SetEngineForce(int wheel, float newtons);
  float EngineForce(int wheel) const;
  // The brake: the largest force (N) with which the wheel resists rolling; 0 lets it roll freely.
  void SetBrake(int wheel, float newtons);
  float Brake(int wheel) const;
  void SetSteering(int wheel, float degrees);
  float Steering(int wheel) const;

  // The wheel's centre and orientation in the world (steering and spin included), as the
  // visuals show it: its local +x is the axle to the right, +z its heading.
  Pose WheelPose(int wheel) const;
  bool WheelInContact(int wheel) const;
  float SuspensionLength(int wheel) const;

  // Velocity of the body along its own forward axis (m/s, negative backing).
  float ForwardSpeed() const;

  detail::VehicleImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::VehicleImpl> impl_;
};

}  // namespace engine::physics
