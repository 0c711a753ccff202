/*
 * Builds a Bullet cone-twist constraint between two bodies and manages its stay in the world. The
 * constructor checks its arguments, derives a joint frame for each body and registers the joint in
 * the world's characterJoints list. DetachCharacterJoints walks that list to release the joints of
 * one body, and both Detach and the destructor end in Impl::Destroy. A detached joint stays a
 * valid object that holds nothing and cannot be put back.
 */
#include "engine/physics/character_joint_core.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::Of;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Bullet's cone solver misbehaves at a span of exactly zero: a hinge keeps a sliver of swing.
constexpr float kMinSpan = 0.02f;
constexpr int kJointIterations = 20;

// Builds an orthonormal frame whose x is the twist axis and whose y is the swing axis with its
// part along x removed. If the two are parallel nothing is left of y, so a world axis stands in:
// for axis (0,1,0), x.y is 1 and the choice is (1,0,0). The axis must not be zero, or normalize
// divides by zero.
btTransform JointFrame(const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis,
                       const glm::vec3& com, float twistCentre) {
  const glm::vec3 x = glm::normalize(axis);
  glm::vec3 y = swingAxis - x * glm::dot(swingAxis, x);
  if (glm::length(y) < 1e-5f) y = glm::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  y = glm::normalize(y - x * glm::dot(y, x));
  const glm::vec3 z = glm::cross(x, y);
  // Bullet's constructor takes rows, so x, y and z end up as the columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  // The twist range is symmetric in Bullet: the frame turns to the middle of the asked range.
  basis = basis * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), twistCentre));
  // A Bullet body's origin is its centre of mass, so the anchor is shifted from the object's frame
  // to that point.
  return btTransform(basis, ToBt(anchor - com));
}

}  // namespace

struct CharacterJointCore::Impl {
  detail::WorldImpl* world = nullptr;
  CharacterJointCore* self = nullptr;
  BodyCore* body = nullptr;
  BodyCore* connected = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool inWorld = false;

  // Safe to repeat: the first call clears inWorld and world, so a destructor after Detach does
  // nothing more. The constraint refers to both rigid bodies and must leave the Bullet world
  // before either is destroyed.
  void Destroy() {
    if (inWorld && world && world->world) world->world->removeConstraint(constraint.get());
    inWorld = false;
    if (world) std::erase(world->characterJoints, self);
    world = nullptr;
    body = nullptr;
    connected = nullptr;
  }
};

namespace detail {
void DetachCharacterJoints(WorldImpl& world, const BodyCore* body) {
  // Works on a copy because Detach erases the joint from world.characterJoints. A null body
  // detaches the whole list.
  for (CharacterJointCore* joint : std::vector<CharacterJointCore*>(world.characterJoints)) {
    if (!body || joint->Body() == body || joint->ConnectedBody() == body) joint->Detach();
  }
}
}  // namespace detail

CharacterJointCore::CharacterJointCore(PhysicsWorld& world, BodyCore& body, BodyCore& connectedBody,
                                       const glm::vec3& anchor, const glm::vec3& axis,
                                       const glm::vec3& swingAxis,
                                       const CharacterJointLimits& limits)
    : impl_(std::make_unique<Impl>()) {
  // The checks come before any registration, so a throw leaves no trace in the world.
  if (&body == &connectedBody) {
    throw std::invalid_argument("a character joint cannot connect a body to itself");
  }
  if (body.World() != &world || connectedBody.World() != &world) {
    throw std::invalid_argument("a character joint's bodies must belong to its world");
  }
  if (glm::length(axis) < 1e-5f) throw std::invalid_argument("a character joint needs an axis");
  auto& j = *impl_;
  j.world = &world.Impl();
  j.self = this;
  j.body = &body;
  j.connected = &connectedBody;
  btRigidBody& a = *Of(&body).rb;
  btRigidBody& b = *Of(&connectedBody).rb;
  // Limits given in the wrong order are swapped, which keeps the half range passed to setLimit
  // from going negative.
  const float low = glm::radians(std::min(limits.lowTwist, limits.highTwist));
  const float high = glm::radians(std::max(limits.lowTwist, limits.highTwist));
  const btTransform frameA =
      JointFrame(anchor, axis, swingAxis, Of(&body).com, 0.5f * (low + high));
  // Takes frame A through world space into the connected body's space. Both frames therefore
  // coincide at this moment, which makes the present relative pose the rest pose.
  const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
  j.constraint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  // Bullet's first swing span is about the frame's z axis (towards y), the second about y.
  j.constraint->setLimit(std::max(glm::radians(limits.swing1), kMinSpan),
                         std::max(glm::radians(limits.swing2), kMinSpan),
                         std::max(0.5f * (high - low), kMinSpan));
  // Chains of light limbs pressed on the ground stretch at the world's iteration count.
  j.constraint->setOverrideNumSolverIterations(kJointIterations);
  j.world->world->addConstraint(j.constraint.get(), true);  // joined bodies never collide
  j.inWorld = true;
  j.world->characterJoints.push_back(this);
  // Sleeping bodies would not respond to the new constraint until something else woke them.
  a.activate(true);
  b.activate(true);
}

CharacterJointCore::~CharacterJointCore() {
  impl_->Destroy();
}

void CharacterJointCore::Detach() {
  impl_->Destroy();
}

BodyCore* CharacterJointCore::Body() const {
  return impl_->body;
}
BodyCore* CharacterJointCore::ConnectedBody() const {
  return impl_->connected;
}
bool CharacterJointCore::IsHolding() const {
  return impl_->inWorld;
}

glm::vec3 CharacterJointCore::WorldAnchor() const {
  // After Detach no body carries the anchor, and the origin is returned.
  if (!impl_->body) return glm::vec3(0.0f);
  return ToGlm(Of(impl_->body).rb->getWorldTransform() *
               impl_->constraint->getAFrame().getOrigin());
}
glm::vec3 CharacterJointCore::ConnectedWorldAnchor() const {
  if (!impl_->connected) return glm::vec3(0.0f);
  return ToGlm(Of(impl_->connected).rb->getWorldTransform() *
               impl_->constraint->getBFrame().getOrigin());
}

}  // namespace engine::physics
