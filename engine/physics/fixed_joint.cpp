/*
 * Keeps a fixed joint component's settings and makes or drops the solver-side core_ to match them.
 * OnEnable registers with the PhysicsSystem and calls Sync, which builds a core only once both
 * bodies have cores of their own; OnDisable drops it again. The setters store a value in the
 * component and pass it on when a core exists.
 */
#include "engine/physics/fixed_joint.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"

namespace engine::physics {

void FixedJoint::DeclareFields(serial::Fields<FixedJoint>& f) {
  f.Add("connectedBody", &FixedJoint::connectedBody_)
      .Add("breakForce", &FixedJoint::breakForce_)
      .Add("breakTorque", &FixedJoint::breakTorque_);
}

FixedJoint::FixedJoint() = default;

// Copies the settings only: the copy starts with no core and no system, so it holds nothing until
// its own Sync.
FixedJoint::FixedJoint(const FixedJoint& other)
    : scene::Component(other),
      connectedBody_(other.connectedBody_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_) {}

FixedJoint::~FixedJoint() {
  // system_ stays set after OnDisable, so Remove can run again for a joint that was already
  // removed and has to accept that.
  if (system_) system_->Remove(this);
}

void FixedJoint::OnEnable() {
  system_ = &PhysicsSystem::For(GetWorld());
  system_->Add(this);
  Sync();
}

void FixedJoint::OnDisable() {
  if (!system_) return;
  system_->Remove(this);
  core_.reset();
}

void FixedJoint::Sync() {
  if (broken_) return;
  Rigidbody* body = GetComponent<Rigidbody>().Get();
  if (!body) {
    if (!reportedMissingBody_) {
      scene::LogError("FixedJoint on '" + GetGameObject().Path() +
                      "' needs a Rigidbody on its object; it holds nothing");
      reportedMissingBody_ = true;
    }
    core_.reset();
    return;
  }
  reportedMissingBody_ = false;
  // A connected body that was destroyed leaves the joint holding to the world.
  Rigidbody* connected = connectedBody_.Get();
  BodyCore* connectedCore = connected ? connected->Core() : nullptr;
  if (!body->Core() || (connected && !connectedCore)) {
    core_.reset();  // waits for both bodies to be in the world
    return;
  }
  // A new core would capture the bodies' current pose as the one to hold, so a core that already
  // joins the same two bodies is kept.
  if (core_ && core_->Body() == body->Core() && core_->ConnectedBody() == connectedCore) return;
  core_ = std::make_unique<FixedJointCore>(system_->World(), *body->Core(), connectedCore);
  core_->userData = this;
  core_->SetBreakForce(breakForce_);
  core_->SetBreakTorque(breakTorque_);
}

void FixedJoint::SetConnectedBody(const scene::Ref<Rigidbody>& body) {
  connectedBody_ = body;
  // Dropped even when the body is the same one, so the next core captures the pose afresh.
  core_.reset();
  if (system_) Sync();
}

void FixedJoint::SetBreakForce(float force) {
  // NaN compares false with everything, so it needs its own test; infinity passes and is the
  // default.
  if (std::isnan(force) || force < 0.0f) {
    throw std::invalid_argument("FixedJoint break force must be >= 0, got " +
                                std::to_string(force));
  }
  breakForce_ = force;
  if (core_) core_->SetBreakForce(force);
}

void FixedJoint::SetBreakTorque(float torque) {
  if (std::isnan(torque) || torque < 0.0f) {
    throw std::invalid_argument("FixedJoint break torque must be >= 0, got " +
                                std::to_string(torque));
  }
  breakTorque_ = torque;
  if (core_) core_->SetBreakTorque(torque);
}

glm::vec3 FixedJoint::CurrentForce() const {
  return core_ ? core_->CurrentForce() : glm::vec3(0.0f);
}
glm::vec3 FixedJoint::CurrentTorque() const {
  return core_ ? core_->CurrentTorque() : glm::vec3(0.0f);
}
bool FixedJoint::IsHolding() const {
  return core_ && !core_->IsBroken();
}

}  // namespace engine::physics
