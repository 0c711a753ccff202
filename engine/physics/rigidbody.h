#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::physics {

class BodyCore;
class PhysicsSystem;

// A rigid body on a game object. The physics system moves the object's transform after each
// physics step; setting the transform yourself teleports the body at the next step. Colliders on
// the object and on its children (down to the next Rigidbody) move with it as one body.
// Settings made while the object is inactive are kept and applied when it becomes active.
class Rigidbody final : public scene::Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  static void DeclareFields(serial::Fields<Rigidbody>& fields);
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // throws std::invalid_argument below 0 or not finite
  // Drag slows the body as a damping of its own: each step, after the forces, the velocity is
  // scaled by max(0, 1 - drag * dt) and the angular velocity by max(0, 1 - angularDrag * dt).
  // Bullet's damping stays at zero, as its (1 - d)^dt form would give other speeds.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode DetectionMode() const { return detectionMode_; }
  void SetDetectionMode(CollisionDetectionMode mode);
  RigidbodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  int SolverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // The body's pose after the last step (the transform may show an interpolated one).
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Kinematic bodies travel there during the next step, pushing what is in the way; others jump.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  glm::vec3 CenterOfMass() const;  // local
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();
  glm::vec3 WorldCenterOfMass() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                          ForceMode mode = ForceMode::Force);
  // See BodyCore::AddExplosionForce for the falloff.
  void AddExplosionForce(float force, const glm::vec3& center, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // The simulation body; none while the object is inactive.
  BodyCore* Core() const { return core_.get(); }
  // The body colliders attach to: the simulation body, or the parked one of a body whose object
  // is active again and that switches on in the same pass.
  BodyCore* CoreForColliders() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  void Apply();
  bool Unpark();
  void SyncFromTransform();
  bool NeedsWrite() const;
  void WriteToTransform();
  void WriteInterpolated(float alpha);
  void RememberTransform();
  int Depth() const;

  // Editor-set fields.
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  int solverIterations_ = 6;
  bool automaticCenterOfMass_ = true;
  glm::vec3 centerOfMass_{0.0f};

  std::unique_ptr<BodyCore> core_;
  // The body kept out of the world while the object is inactive, to come back on switch-on.
  std::unique_ptr<BodyCore> parked_;
  PhysicsSystem* system_ = nullptr;
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The body pose last written to the transform: a body that did not move is not written.
  glm::vec3 corePosition_{0.0f};
  glm::quat coreRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::physics
