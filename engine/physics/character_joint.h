#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/character_joint_core.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::physics {

class PhysicsSystem;
class Rigidbody;

// Holds the Rigidbody of its object to a connected body by a ball joint with twist and swing
// limits (see CharacterJointCore), anchored at `anchor` in the object's frame, twisting about
// `axis` and swinging towards `swingAxis`. The joint takes the bodies' relative pose when both
// are first in the world as its rest pose. The two bodies never collide with each other.
class CharacterJoint final : public scene::Component {
 public:
  CharacterJoint();
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;
  static void DeclareFields(serial::Fields<CharacterJoint>& fields);

  const scene::Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(const scene::Ref<Rigidbody>& body);
  const glm::vec3& Anchor() const { return anchor_; }
  const glm::vec3& Axis() const { return axis_; }
  const glm::vec3& SwingAxis() const { return swingAxis_; }
  CharacterJointLimits Limits() const { return {lowTwist_, highTwist_, swing1_, swing2_}; }
  // Changing the frame or the limits makes the joint again from the bodies' present poses.
  void Set(const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis,
           const CharacterJointLimits& limits);
  bool IsHolding() const;

  CharacterJointCore* Core() const { return core_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Sync();  // makes the joint once both bodies are in the world

  scene::Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  // Degrees, as CharacterJointLimits has them.
  float lowTwist_ = CharacterJointLimits{}.lowTwist;
  float highTwist_ = CharacterJointLimits{}.highTwist;
  float swing1_ = CharacterJointLimits{}.swing1;
  float swing2_ = CharacterJointLimits{}.swing2;
  std::unique_ptr<CharacterJointCore> core_;
  PhysicsSystem* system_ = nullptr;
  bool reported_ = false;
};

}  // namespace engine::physics
