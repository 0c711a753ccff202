#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine::physics {

class BodyCore;
class PhysicsSystem;

// A rigid body on a game object. The physics system moves the object's transform after each
// physics step; setting the transform yourself teleports the body at the next step. Colliders on
// the object and on its children (down to the next Rigidbody) move with it as one body.
// Settings made while the object is inactive are kept and applied when it becomes active.
class Rigidbody final : public scene::Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float Mass() const { return settings_.mass; }
  void SetMass(float mass);  // throws std::invalid_argument below 0 or not finite
  float Drag() const { return settings_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);
  float MaxAngularVelocity() const { return settings_.maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool UseGravity() const { return settings_.useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return settings_.isKinematic; }
  void SetKinematic(bool kinematic);
  bool DetectCollisions() const { return settings_.detectCollisions; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const { return settings_.constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  RigidbodyInterpolation Interpolation() const { return settings_.interpolation; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  int SolverIterations() const { return settings_.solverIterations; }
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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  struct Settings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    int solverIterations = 6;
    bool centerOfMassSet = false;
    glm::vec3 centerOfMass{0.0f};
  };
  void Apply();
  void SyncFromTransform();
  bool NeedsWrite() const;
  void WriteToTransform();
  void WriteInterpolated(float alpha);
  void RememberTransform();
  int Depth() const;

  Settings settings_;
  std::unique_ptr<BodyCore> core_;
  PhysicsSystem* system_ = nullptr;
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The body pose last written to the transform: a body that did not move is not written.
  glm::vec3 corePosition_{0.0f};
  glm::quat coreRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::physics
