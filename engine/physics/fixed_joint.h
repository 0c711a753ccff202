#pragma once

#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::physics {

class FixedJointCore;
class PhysicsSystem;
class Rigidbody;

// Holds the Rigidbody of its object to a connected body (none: to the world) at the pose they
// have when the joint starts holding. Past BreakForce or BreakTorque the joint breaks: the
// receivers on its object get OnJointBreak, and the joint component is destroyed.
class FixedJoint final : public scene::Component {
 public:
  FixedJoint();
  FixedJoint(const FixedJoint& other);
  ~FixedJoint() override;
  static void DeclareFields(serial::Fields<FixedJoint>& fields);

  const scene::Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(const scene::Ref<Rigidbody>& body);
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);  // throws std::invalid_argument below 0
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque);
  glm::vec3 CurrentForce() const;
  glm::vec3 CurrentTorque() const;
  bool IsHolding() const;

  FixedJointCore* Core() const { return core_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Sync();  // makes the joint once both bodies are in the world

  scene::Ref<Rigidbody> connectedBody_;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();
  std::unique_ptr<FixedJointCore> core_;
  PhysicsSystem* system_ = nullptr;
  bool reportedMissingBody_ = false;
  bool broken_ = false;
};

}  // namespace engine::physics
