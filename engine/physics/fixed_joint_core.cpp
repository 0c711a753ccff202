/*
 * Wraps Bullet's fixed constraint for one joint. The FixedJointCore constructor checks the bodies,
 * fills in a JointImpl, has it create the constraint and then enters the joint in the world's
 * list; the destructor takes out the constraint, then the list entry. Force and torque are read
 * from the feedback that Bullet fills in as it solves.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::JointImpl;
using detail::Of;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

void JointImpl::Create() {
  btRigidBody& a = *Of(body).rb;
  // Anchored at the body's origin (Bullet frames are centre-of-mass frames); the frames hold the
  // bodies at the relative pose they have now.
  const btTransform frameInA(btQuaternion::getIdentity(), ToBt(-Of(body).com));
  // With com (0, 1, 0) and an unrotated body whose centre of mass is at (5, 3, 0), the anchor
  // lands at (5, 2, 0), the body's origin.
  const btTransform anchor = a.getWorldTransform() * frameInA;
  if (connected) {
    btRigidBody& b = *Of(connected).rb;
    const btTransform frameInB = b.getWorldTransform().inverse() * anchor;
    constraint = std::make_unique<btFixedConstraint>(a, b, frameInA, frameInB);
  } else {
    // Bullet's shared fixed body sits at the identity transform, so the world-space anchor serves
    // as its frame unchanged.
    btRigidBody& fixed = btTypedConstraint::getFixedBody();
    constraint = std::make_unique<btFixedConstraint>(a, fixed, frameInA, anchor);
  }
  // Bullet keeps this raw pointer, so feedback must stay in place for as long as the constraint is
  // solved.
  constraint->setJointFeedback(&feedback);
  constraint->enableFeedback(true);
  // Passing true turns off collisions between the two linked bodies.
  world->world->addConstraint(constraint.get(), true);
  inWorld = true;
  a.activate(true);
}

glm::vec3 JointImpl::AnchorTorque() const {
  if (!body) return glm::vec3(0.0f);
  const btRigidBody& a = *Of(body).rb;
  const glm::vec3 offset = ToGlm(a.getWorldTransform().getBasis() * ToBt(-Of(body).com));
  // Bullet reports torque about the centre of mass; subtracting offset x force moves it to the
  // anchor. With offset (0, -1, 0), force (10, 0, 0) and torque (0, 0, 10), the result is zero.
  return ToGlm(feedback.m_appliedTorqueBodyA) -
         glm::cross(offset, ToGlm(feedback.m_appliedForceBodyA));
}

void JointImpl::Destroy() {
  if (inWorld && world) world->world->removeConstraint(constraint.get());
  inWorld = false;
  // Wakes both bodies, since a sleeping one would not react to losing the joint.
  if (body) Of(body).rb->activate(true);
  if (connected) Of(connected).rb->activate(true);
  body = nullptr;
  connected = nullptr;
}

}  // namespace detail

FixedJointCore::FixedJointCore(PhysicsWorld& world, BodyCore& body, BodyCore* connectedBody)
    : impl_(std::make_unique<JointImpl>()) {
  if (&body == connectedBody) {
    throw std::invalid_argument("a fixed joint cannot connect a body to itself");
  }
  if (body.World() != &world || (connectedBody && connectedBody->World() != &world)) {
    throw std::invalid_argument("a fixed joint's bodies must belong to its world");
  }
  auto& j = *impl_;
  j.world = &world.Impl();
  j.self = this;
  j.id = j.world->NewId();
  j.body = &body;
  j.connected = connectedBody;
  j.Create();
  j.world->joints.Insert(j.id, this);
}

FixedJointCore::~FixedJointCore() {
  auto& j = *impl_;
  j.Destroy();
  if (j.world) j.world->joints.Erase(j.id);
}

BodyCore* FixedJointCore::Body() const {
  return impl_->body;
}
BodyCore* FixedJointCore::ConnectedBody() const {
  return impl_->connected;
}
float FixedJointCore::BreakForce() const {
  return impl_->breakForce;
}
float FixedJointCore::BreakTorque() const {
  return impl_->breakTorque;
}

void FixedJointCore::SetBreakForce(float force) {
  if (std::isnan(force) || force < 0.0f) {
    throw std::invalid_argument("joint break force must be >= 0, got " + std::to_string(force));
  }
  impl_->breakForce = force;
}

void FixedJointCore::SetBreakTorque(float torque) {
  if (std::isnan(torque) || torque < 0.0f) {
    throw std::invalid_argument("joint break torque must be >= 0, got " + std::to_string(torque));
  }
  impl_->breakTorque = torque;
}

bool FixedJointCore::IsBroken() const {
  return impl_->broken;
}
glm::vec3 FixedJointCore::CurrentForce() const {
  return ToGlm(impl_->feedback.m_appliedForceBodyA);
}
glm::vec3 FixedJointCore::CurrentTorque() const {
  return impl_->AnchorTorque();
}

}  // namespace engine::physics
