/*
 * Keeps one CharacterJointCore in step with the two Rigidbody components it ties together.
 * OnEnable registers with the physics system, and Sync compares the wanted bodies with the core at
 * hand, then keeps it, drops it or makes another. The setters store new values, drop the core and
 * run Sync again, so a change takes effect by remaking the joint.
 */
#include "engine/physics/character_joint.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"

namespace engine::physics {

void CharacterJoint::DeclareFields(serial::Fields<CharacterJoint>& f) {
  f.Add("connectedBody", &CharacterJoint::connectedBody_)
      .Add("anchor", &CharacterJoint::anchor_)
      .Add("axis", &CharacterJoint::axis_)
      .Add("swingAxis", &CharacterJoint::swingAxis_)
      .Add("lowTwistLimit", &CharacterJoint::lowTwist_)
      .Add("highTwistLimit", &CharacterJoint::highTwist_)
      .Add("swing1Limit", &CharacterJoint::swing1_)
      .Add("swing2Limit", &CharacterJoint::swing2_);
}

CharacterJoint::CharacterJoint() = default;

// core_, system_ and reported_ keep their defaults: a core stands for one constraint in a world
// and cannot be shared, so the copy makes its own once enabled.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : scene::Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      swingAxis_(other.swingAxis_),
      lowTwist_(other.lowTwist_),
      highTwist_(other.highTwist_),
      swing1_(other.swing1_),
      swing2_(other.swing2_) {}

CharacterJoint::~CharacterJoint() {
  if (system_) system_->Remove(this);
}

void CharacterJoint::OnEnable() {
  system_ = &PhysicsSystem::For(GetWorld());
  system_->Add(this);
  Sync();
}

void CharacterJoint::OnDisable() {
  if (!system_) return;
  system_->Remove(this);
  core_.reset();
}

void CharacterJoint::Sync() {
  Rigidbody* body = GetComponent<Rigidbody>().Get();
  Rigidbody* connected = connectedBody_.Get();
  // Covers the cases in which the CharacterJointCore constructor would throw (the same body twice,
  // an axis shorter than 1e-5), so bad scene data is logged here instead.
  const char* missing = !body                        ? "a Rigidbody on its object"
                        : !connected                 ? "a connected body"
                        : connected == body          ? "a connected body other than its own"
                        : glm::length(axis_) < 1e-5f ? "an axis"
                                                     : nullptr;
  if (missing) {
    // One message per fault, however often Sync runs; complete settings or a setter call clear the
    // flag.
    if (!reported_) {
      scene::LogError("CharacterJoint on '" + GetGameObject().Path() + "' needs " + missing +
                      "; it holds nothing");
      reported_ = true;
    }
    core_.reset();
    return;
  }
  reported_ = false;
  if (!body->Core() || !connected->Core()) {
    core_.reset();  // waits for both bodies to be in the world
    return;
  }
  // A joint let go by a body that was parked and came back holds again.
  if (core_ && core_->IsHolding() && core_->Body() == body->Core() &&
      core_->ConnectedBody() == connected->Core()) {
    // Cores are compared, not components, because the constraint is tied to the cores: the same
    // Rigidbody with another core needs a new joint.
    return;
  }
  core_ = std::make_unique<CharacterJointCore>(system_->World(), *body->Core(), *connected->Core(),
                                               anchor_, axis_, swingAxis_, Limits());
}

void CharacterJoint::SetConnectedBody(const scene::Ref<Rigidbody>& body) {
  connectedBody_ = body;
  core_.reset();
  reported_ = false;
  if (system_) Sync();
}

void CharacterJoint::Set(const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis,
                         const CharacterJointLimits& limits) {
  anchor_ = anchor;
  axis_ = axis;
  swingAxis_ = swingAxis;
  lowTwist_ = limits.lowTwist;
  highTwist_ = limits.highTwist;
  swing1_ = limits.swing1;
  swing2_ = limits.swing2;
  // Sync's test for keeping a joint looks only at the bodies, so without this reset the old
  // anchor, axes and limits would stay in force.
  core_.reset();
  reported_ = false;
  if (system_) Sync();
}

bool CharacterJoint::IsHolding() const {
  return core_ && core_->IsHolding();
}

}  // namespace engine::physics
