/*
 * Keeps a Bullet rigid body in step with a pose, its attached colliders and its settings.
 * BodyCore's setters store values in BodyImpl, then either reapply the affected part or run a full
 * rebuild of shape, centre of mass and inertia. Bullet places the body at its centre of mass while
 * callers work with the body's origin, so poses are converted on the way in and out. Pushes are
 * gathered between steps and spent in PreStep. A parked body leaves the world but keeps its Bullet
 * objects, and rebuilds asked for meanwhile wait until it is unparked.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::BodyImpl;
using detail::ColliderImpl;
using detail::Of;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

namespace {

// Estimates a volume used to weight colliders against each other. A mesh counts as its bounding
// box, so a thin diagonal mesh weighs more than its real volume would suggest.
float VolumeOf(const ColliderImpl& c) {
  const glm::vec3 s = glm::abs(c.scale);
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
  // (1, 2, 1) gives 1.
  const float maxScale = std::max({s.x, s.y, s.z});
  switch (c.shape.type) {
    case ShapeType::Box: {
      const glm::vec3 size = glm::abs(c.shape.size * s);
      return size.x * size.y * size.z;
    }
    case ShapeType::Sphere: {
      const float r = c.shape.radius * maxScale;
      return 4.18879f * r * r * r;
    }
    case ShapeType::Capsule: {
      // The radius follows the larger of the two axes across the capsule, and height includes both
      // caps. Radius 0.5 and height 2 at unit scale leave a cylinder of 1 and a volume of about
      // 0.524 + 0.785 = 1.309. A height below two radii leaves just the sphere.
      const int axis = std::clamp(c.shape.direction, 0, 2);
      const float r = c.shape.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float h = std::max(0.0f, c.shape.height * s[axis] - 2.0f * r);
      return 4.18879f * r * r * r + 3.14159265f * r * r * h;
    }
    case ShapeType::Mesh: {
      if (!c.shape.mesh) return 0.0f;
      const glm::vec3 size = c.shape.mesh->LocalBounds().size() * s;
      return size.x * size.y * size.z;
    }
  }
  return 0.0f;
}

// Diagonal of a child's inertia about the body's centre of mass, for `childMass`.
glm::vec3 ChildInertia(ColliderImpl& c, const btTransform& childInCom, float childMass) {
  btVector3 local(0, 0, 0);
  c.btShape->calculateLocalInertia(childMass, local);
  const btMatrix3x3& r = childInCom.getBasis();
  btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
  btMatrix3x3 rotated = r * diag * r.transpose();
  const btVector3 d = childInCom.getOrigin();
  const btScalar d2 = d.length2();
  return glm::vec3(rotated[0][0] + childMass * (d2 - d.x() * d.x()),
                   rotated[1][1] + childMass * (d2 - d.y() * d.y()),
                   rotated[2][2] + childMass * (d2 - d.z() * d.z()));
}

// While a collider is attached, its pose is relative to the body's origin, not to the centre of
// mass; callers apply toCom for that.
btTransform ChildInBody(const ColliderImpl& c) {
  return ToBt(c.pose) * c.CenterOffset();
}

// The absolute value of w is compared because a quaternion and its negation are the same rotation,
// so w = -1 also counts as identity.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

// Shifts the origin by the local centre of mass: an unrotated pose at (0, 1, 0) with com (0, 0.5,
// 0) gives (0, 1.5, 0). PoseOf undoes this, and the two match only while com stays the same
// between the calls.
btTransform BodyImpl::ComTransform(const Pose& pose) const {
  return ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(com));
}

Pose BodyImpl::PoseOf(const btTransform& comTransform) const {
  return ToPose(comTransform * btTransform(btQuaternion::getIdentity(), ToBt(-com)));
}

// Reads the pose with the current com, before RebuildAt may compute a new one.
void BodyImpl::Rebuild() {
  RebuildAt(PoseOf(rb->getWorldTransform()));
}

// Rebuilds everything that depends on the colliders. The order matters: child shapes give the
// centre of mass, the compound is laid out around that centre, inertia is taken about it, and only
// then can the body be placed so that its origin stays at the given pose.
void BodyImpl::RebuildAt(const Pose& pose) {
  if (parked) {
    rebuildPending = true;
    return;
  }
  // Velocities are read here and written back at the end, so attaching a collider in mid-flight
  // does not stop the body.
  const btVector3 v = rb->getLinearVelocity();
  const btVector3 w = rb->getAngularVelocity();
  const bool wasInWorld = inWorld;
  // The body must leave the world before its shape changes: the old compound is freed below, and
  // Bullet's cached pairs and contacts belong to the old shape.
  RemoveFromWorld();

  children.clear();
  layerMask = 0;
  for (ColliderCore* c : colliders) {
    auto& ci = Of(c);
    ci.BuildShape();  // a dynamic body turns concave meshes into hulls
    if (ci.Solid() && ci.Participates()) {
      children.push_back(c);
      layerMask |= 1u << ci.layer;
    }
    ci.PlaceStandalone();  // triggers follow as objects of their own; solid ones leave
  }
  // Layers 0 and 3 give a mask of 1001 in binary, two bits, so the body counts as mixed.
  mixedLayers = std::popcount(layerMask) > 1;

  // Centre of mass: volume-weighted centre of the solid children, unless set.
  if (!comSet) {
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 12 / 4 = 3. The small floor gives a
    // flat or missing mesh some weight, so the total is zero only without children.
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (ColliderCore* c : children) {
      const float v3 = std::max(VolumeOf(Of(c)), 1e-9f);
      sum += ToGlm(ChildInBody(Of(c)).getOrigin()) * v3;
      total += v3;
    }
    com = total > 0.0f ? sum / total : glm::vec3(0.0f);
  }

  const btTransform toCom(btQuaternion::getIdentity(), ToBt(-com));
  float totalVolume = 0.0f;
  for (ColliderCore* c : children) totalVolume += std::max(VolumeOf(Of(c)), 1e-9f);
  inertia = glm::vec3(0.0f);
  compound.reset();
  directShape = false;
  btCollisionShape* shape = &empty;
  // A single child that sits exactly at the centre of mass needs no compound. Bullet then uses the
  // child's own shape, which has no child transform to move, so MoveChild refuses this case.
  if (children.size() == 1 && IsIdentity(toCom * ChildInBody(Of(children[0])))) {
    directShape = true;
    shape = Of(children[0]).btShape.get();
  } else if (!children.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    for (ColliderCore* c : children)
      compound->addChildShape(toCom * ChildInBody(Of(c)), Of(c).btShape.get());
    shape = compound.get();
  }
  // Mass is shared out by volume: with mass 8, children of volume 1 and 3 get 2 and 6.
  const float m = std::max(mass, BodyCore::kMinMass);
  for (ColliderCore* c : children) {
    const float share = std::max(VolumeOf(Of(c)), 1e-9f) / totalVolume;
    inertia += ChildInertia(Of(c), toCom * ChildInBody(Of(c)), m * share);
  }
  // Without children there is no shape to measure, so each axis gets the mass itself. The floor
  // below matters because Bullet takes a zero inertia as an axis that cannot turn.
  if (children.empty()) inertia = glm::vec3(m);
  inertia = glm::max(inertia, glm::vec3(1e-6f));

  rb->setCollisionShape(shape);
  // Uses the new com. The motion state must be written too, because a kinematic body reads its
  // target from it and would otherwise move back to the old place at the next step.
  const btTransform t = ComTransform(pose);
  rb->setWorldTransform(t);
  rb->setInterpolationWorldTransform(t);
  motion->setWorldTransform(t);
  ApplyMassProps();
  ApplyFlags();
  ApplyContinuous();
  ApplyFactors();
  if (wasInWorld || world) AddToWorld();
  rb->setLinearVelocity(v);
  rb->setAngularVelocity(w);
  for (ColliderCore* c : colliders) Of(c).SyncFollower();
}

// Moves one collider without a full rebuild. False means it could not be done in place: the shape
// is used directly, there is no compound, or the collider is not a solid child. Centre of mass and
// inertia keep the values of the last rebuild.
bool BodyImpl::MoveChild(ColliderCore* collider) {
  if (Of(collider).trigger) {
    // Triggers follow as objects of their own.
    Of(collider).SyncFollower();
    return true;
  }
  if (directShape || !compound) return false;
  // RebuildAt adds compound children in the order of this list, so the index here is also Bullet's
  // child index.
  const auto at = std::find(children.begin(), children.end(), collider);
  if (at == children.end()) return false;
  const btTransform toCom(btQuaternion::getIdentity(), ToBt(-com));
  compound->updateChildTransform(static_cast<int>(at - children.begin()),
                                 toCom * ChildInBody(Of(collider)), true);
  // The compound has refreshed its local box; the broadphase still holds the old world box until
  // this call.
  if (inWorld) world->world->updateSingleAabb(rb.get());
  return true;
}

// Mass 0 is how Bullet marks a body that forces and contacts cannot move. The stored mass and
// inertia are kept, so they return when the body stops being kinematic.
void BodyImpl::ApplyMassProps() {
  if (kinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float m = std::max(mass, BodyCore::kMinMass);
    rb->setMassProps(m, ToBt(inertia));
  }
  // Recomputes the world-space inverse that InverseInertiaWorldTimes reads.
  rb->updateInertiaTensor();
}

void BodyImpl::ApplyContinuous() {
  if (detection == CollisionDetectionMode::Discrete || children.empty()) {
    rb->setCcdMotionThreshold(0);
    rb->setCcdSweptSphereRadius(0);
    return;
  }
  // The sweep is a sphere inside the body: a step moving further than that radius is swept.
  btVector3 lo, hi;
  rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const float radius = std::max(0.001f, std::min({half.x(), half.y(), half.z()}) * 0.9f);
  rb->setCcdMotionThreshold(radius);
  rb->setCcdSweptSphereRadius(radius);
}

void BodyImpl::ApplyFlags() {
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  if (kinematic) {
    // Bullet does not read the motion state of a sleeping kinematic body, so it must stay awake to
    // follow its target. Leaving this state needs the forced call below, because
    // setActivationState ignores a change away from it.
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
    rb->forceActivationState(ACTIVE_TAG);
  }
  // Without this flag, adding the body to the world would replace the gravity set here with the
  // world's own, even when useGravity is off.
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const glm::vec3 g = world ? world->settings.gravity : glm::vec3(0.0f);
  rb->setGravity(useGravity && !kinematic ? ToBt(g) : btVector3(0, 0, 0));
  const float threshold = world ? world->settings.sleepThreshold : 0.05f;
  rb->setSleepingThresholds(threshold, threshold);
}

void BodyImpl::ApplyFactors() {
  using RC = RigidbodyConstraints;
  // A frozen axis gets factor 0: freezing position y gives a linear factor of (1, 0, 1). PreStep
  // multiplies its own velocity changes by the same factors.
  auto free = [&](RC flag) { return HasFlag(constraints, flag) ? 0.0f : 1.0f; };
  rb->setLinearFactor(
      btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  rb->setAngularFactor(
      btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
}

void BodyImpl::AddToWorld() {
  if (!world || inWorld || parked) return;
  // Group 1 with all mask bits set lets Bullet's own group filter accept any pair of bodies added
  // here.
  world->world->addRigidBody(rb.get(), 1, -1);
  inWorld = true;
}

// Covers joints that have this body at either end. Bullet constraints refer to their bodies
// directly, so the destructor and Park call this before the body leaves the world.
void BodyImpl::ReleaseJoints() {
  if (!world) return;
  for (auto& [id, joint] : world->joints) {
    auto& j = joint->Impl();
    if (j.body == self || j.connected == self) j.Destroy();
  }
  world->DetachVehicles(self);
  DetachCharacterJoints(*world, self);
}

void BodyImpl::RemoveFromWorld() {
  if (!world || !inWorld) return;
  world->world->removeRigidBody(rb.get());
  inWorld = false;
}

// The motion state holds a centre-of-mass transform, hence the conversion. It is the last target
// from MovePose, or the pose of the last SetPose or rebuild.
Pose BodyImpl::KinematicTarget() const {
  btTransform target;
  motion->getWorldTransform(target);
  return PoseOf(target);
}

glm::vec3 BodyImpl::InverseInertiaWorldTimes(const glm::vec3& v) const {
  return ToGlm(rb->getInvInertiaTensorWorld() * ToBt(v));
}

// Records the state at the start of the step, then turns the pushes gathered since the last one
// into velocity changes and Bullet forces. The record comes first so that it holds values from
// before any push.
void BodyImpl::PreStep(float dt) {
  previousPose = PoseOf(rb->getWorldTransform());
  stepStartVelocity = ToGlm(rb->getLinearVelocity());
  if (kinematic) {
    // Bullet moves a kinematic body to its target as the step starts: its triggers go along.
    const Pose target = KinematicTarget();
    for (ColliderCore* c : colliders) Of(c).SyncFollowerTo(target);
  }
  // Pushes on a body that cannot use them are dropped, not saved for later.
  if (!inWorld || kinematic) {
    force = acceleration = torque = angularAcceleration = deltaV = deltaW = glm::vec3(0.0f);
    pushed = false;
    return;
  }
  // Wakes the body before the isActive test below; otherwise a push on a sleeping body would be
  // cleared without effect.
  if (pushed) rb->activate(true);
  const glm::vec3 lf = ToGlm(rb->getLinearFactor());
  const glm::vec3 af = ToGlm(rb->getAngularFactor());
  // From rest, deltaV 2 and acceleration 10 over 0.02 s give 2.2; a drag of 0.5 then scales this
  // by 0.99 to 2.178.
  glm::vec3 v = stepStartVelocity + (deltaV + acceleration * dt) * lf;
  glm::vec3 w = ToGlm(rb->getAngularVelocity()) + (deltaW + angularAcceleration * dt) * af;
  // Force and torque become velocity inside Bullet's own step, so this step's drag and spin limit
  // do not touch them.
  if (force != glm::vec3(0.0f)) rb->applyCentralForce(ToBt(force));
  if (torque != glm::vec3(0.0f)) rb->applyTorque(ToBt(torque));
  if (rb->isActive()) {
    // The floor at 0 makes heavy drag stop the body instead of reversing it: drag 60 at 0.02 s
    // would otherwise give a factor of -0.2.
    v *= std::max(0.0f, 1.0f - drag * dt);
    w *= std::max(0.0f, 1.0f - angularDrag * dt);
    const float spin = glm::length(w);
    if (spin > maxAngularVelocity && spin > 0.0f) w *= maxAngularVelocity / spin;
    rb->setLinearVelocity(ToBt(v));
    rb->setAngularVelocity(ToBt(w));
  }
  force = acceleration = torque = angularAcceleration = deltaV = deltaW = glm::vec3(0.0f);
  pushed = false;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

BodyCore::BodyCore(PhysicsWorld& world, const Pose& pose) : impl_(std::make_unique<BodyImpl>()) {
  auto& b = *impl_;
  b.world = &world.Impl();
  b.self = this;
  b.id = b.world->NewId();
  b.reportedId = b.id;
  b.motion = std::make_unique<btDefaultMotionState>(ToBt(pose));
  // Mass, inertia and the empty shape are placeholders that the Rebuild below replaces. Bullet's
  // damping stays 0 because PreStep applies drag itself.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, b.motion.get(), &b.empty, btVector3(1, 1, 1));
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  b.rb = std::make_unique<btRigidBody>(info);
  // The pointer leads from a Bullet object back to its BodyImpl, and the index tells which kind of
  // object the pointer refers to.
  b.rb->setUserPointer(&b);
  b.rb->setUserIndex(detail::kBodyObject);
  b.previousPose = pose;
  b.world->bodies.Insert(b.id, this);
  // Comes last: it needs the world, the motion state and the Bullet body. com is still zero here,
  // so the pose survives the conversion.
  b.Rebuild();
}

BodyCore::~BodyCore() {
  auto& b = *impl_;
  // Attached colliders become static where they are; joints on this body go.
  for (ColliderCore* c : std::vector<ColliderCore*>(b.colliders)) {
    // Read while the body is still set, because the collider's pose changes from body-relative to
    // world space here. The shape is built again since a mesh made into a hull for a dynamic body
    // may be concave once more.
    const Pose at = c->WorldPose();
    auto& ci = Of(c);
    ci.body = nullptr;
    ci.pose = at;
    ci.RemoveStandalone();
    ci.BuildShape();
    ci.PlaceStandalone();
  }
  b.colliders.clear();
  b.children.clear();
  if (b.world) {
    b.ReleaseJoints();
    b.RemoveFromWorld();
    b.world->bodies.Erase(b.id);
    if (b.parked) std::erase(b.world->parkedBodies, this);
  }
}

// Takes the body, its joints and its colliders' standalone objects out of the world. The collider
// list stays, so Unpark can bring them back. Calling it twice does nothing.
void BodyCore::Park() {
  auto& b = *impl_;
  if (b.parked) return;
  if (b.world) {
    b.ReleaseJoints();
    b.world->bodies.Erase(b.id);
    b.world->parkedBodies.push_back(this);
  }
  b.RemoveFromWorld();
  for (ColliderCore* c : b.colliders) Of(c).RemoveStandalone();
  b.parked = true;
}

bool BodyCore::IsParked() const {
  return impl_->parked;
}

void BodyCore::Unpark(const Pose& pose) {
  auto& b = *impl_;
  if (!b.parked) return;
  // Cleared first, because RebuildAt and AddToWorld both return early on a parked body.
  b.parked = false;
  if (b.world) b.world->Rejoin(b.world->bodies, b.world->parkedBodies, this, b.id, b.reportedId);
  // Nothing of its earlier life carries over: it starts as a new body does.
  btRigidBody& rb = *b.rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  rb.setHitFraction(1);
  rb.forceActivationState(ACTIVE_TAG);
  rb.setDeactivationTime(0);
  b.force = b.acceleration = b.torque = b.angularAcceleration = b.deltaV = b.deltaW =
      glm::vec3(0.0f);
  b.pushed = false;
  b.stepStartVelocity = glm::vec3(0.0f);
  b.previousPose = pose;
  // A collider or setting changed while parked. The new pose is passed in directly, since Rebuild
  // would read the transform from before parking.
  if (b.rebuildPending) {
    b.rebuildPending = false;
    b.RebuildAt(pose);
    return;
  }
  const btTransform t = b.ComTransform(pose);
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  b.motion->setWorldTransform(t);
  // Takes up the world's current gravity and sleep threshold, and gives a kinematic body back its
  // never-sleep state after the forced ACTIVE_TAG above.
  b.ApplyFlags();
  b.AddToWorld();
  for (ColliderCore* c : b.colliders) Of(c).SyncFollower();
}

int BodyCore::InstanceId() const {
  return impl_->id;
}
PhysicsWorld* BodyCore::World() const {
  return impl_->world ? impl_->world->self : nullptr;
}

Pose BodyCore::GetPose() const {
  return impl_->PoseOf(impl_->rb->getWorldTransform());
}

// Teleports the body and keeps its velocity. previousPose moves too, so interpolation does not
// draw a slide across the jump.
void BodyCore::SetPose(const Pose& pose) {
  auto& b = *impl_;
  const btTransform t = b.ComTransform(pose);
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t);
  b.motion->setWorldTransform(t);
  b.previousPose = pose;
  if (b.inWorld) {
    // Refreshes the broadphase box now, so queries made before the next step find the body in its
    // new place.
    b.world->world->updateSingleAabb(b.rb.get());
    if (!b.kinematic) b.rb->activate(true);
  }
  for (ColliderCore* c : b.colliders) Of(c).SyncFollower();
}

void BodyCore::MovePose(const Pose& pose) {
  auto& b = *impl_;
  if (!b.kinematic) {
    SetPose(pose);
    return;
  }
  // Sets just the target: GetPose keeps returning the old pose until Bullet moves the body in the
  // next step.
  b.motion->setWorldTransform(b.ComTransform(pose));
}

Pose BodyCore::MoveTarget() const {
  return impl_->kinematic ? impl_->KinematicTarget() : GetPose();
}

Pose BodyCore::PreviousPose() const {
  return impl_->previousPose;
}

// Gives a pose for drawing between steps and changes nothing. Interpolate runs from the last
// step's start to now: x from 1 to 3 at alpha 0.25 gives 1.5. Extrapolate runs ahead of now:
// velocity 5, a step of 0.02 and alpha 0.5 add 0.05.
Pose BodyCore::InterpolatedPose(float alpha, RigidbodyInterpolation mode) const {
  const Pose now = GetPose();
  const float t = std::clamp(alpha, 0.0f, 1.0f);
  switch (mode) {
    case RigidbodyInterpolation::None:
      return now;
    case RigidbodyInterpolation::Interpolate: {
      const Pose& before = impl_->previousPose;
      return Pose{glm::mix(before.position, now.position, t),
                  glm::slerp(before.rotation, now.rotation, t)};
    }
    case RigidbodyInterpolation::Extrapolate: {
      const float ahead = t * (impl_->world ? impl_->world->lastDt : 0.02f);
      const glm::vec3 w = AngularVelocity();
      const float angle = glm::length(w) * ahead;
      glm::quat spin(1.0f, 0.0f, 0.0f, 0.0f);
      // Normalizing a zero angular velocity would give NaN, so a tiny angle keeps the identity
      // rotation.
      if (angle > 1e-7f) spin = glm::angleAxis(angle, glm::normalize(w));
      return Pose{now.position + Velocity() * ahead, glm::normalize(spin * now.rotation)};
    }
  }
  return now;
}

float BodyCore::Mass() const {
  return impl_->mass;
}
void BodyCore::SetMass(float mass) {
  if (!std::isfinite(mass) || mass < 0.0f) {
    throw std::invalid_argument("Rigidbody mass must be a finite number >= 0, got " +
                                std::to_string(mass));
  }
  // Zero is accepted but stored as kMinMass, so the comparison below must use the raised value.
  const float kept = std::max(mass, kMinMass);
  // An unchanged mass leaves the body as it is: rebuilding takes it out of the world and back.
  if (kept == impl_->mass) return;
  impl_->mass = kept;
  impl_->Rebuild();
}
float BodyCore::Drag() const {
  return impl_->drag;
}
void BodyCore::SetDrag(float drag) {
  impl_->drag = std::max(0.0f, drag);
}
float BodyCore::AngularDrag() const {
  return impl_->angularDrag;
}
void BodyCore::SetAngularDrag(float drag) {
  impl_->angularDrag = std::max(0.0f, drag);
}
float BodyCore::MaxAngularVelocity() const {
  return impl_->maxAngularVelocity;
}
void BodyCore::SetMaxAngularVelocity(float v) {
  impl_->maxAngularVelocity = std::max(0.0f, v);
}
bool BodyCore::UseGravity() const {
  return impl_->useGravity;
}
void BodyCore::SetUseGravity(bool use) {
  impl_->useGravity = use;
  impl_->ApplyFlags();
  // A sleeping body would otherwise hang in place when gravity is turned on.
  if (use) WakeUp();
}
bool BodyCore::IsKinematic() const {
  return impl_->kinematic;
}
void BodyCore::SetKinematic(bool kinematic) {
  if (impl_->kinematic == kinematic) return;
  impl_->kinematic = kinematic;
  // Zeroed before the rebuild, which saves the velocities and puts them back.
  if (kinematic) {
    impl_->rb->setLinearVelocity(btVector3(0, 0, 0));
    impl_->rb->setAngularVelocity(btVector3(0, 0, 0));
  }
  impl_->Rebuild();  // pair rules and mesh shapes depend on it
  if (!kinematic) WakeUp();
}
bool BodyCore::DetectCollisions() const {
  return impl_->detectCollisions;
}
void BodyCore::SetDetectCollisions(bool detect) {
  if (impl_->detectCollisions == detect) return;
  impl_->detectCollisions = detect;
  if (!detect && impl_->world) {
    for (ColliderCore* c : impl_->colliders) impl_->world->ForgetPairsOf(c);
  }
  impl_->Rebuild();
}
CollisionDetectionMode BodyCore::DetectionMode() const {
  return impl_->detection;
}
void BodyCore::SetDetectionMode(CollisionDetectionMode mode) {
  impl_->detection = mode;
  impl_->ApplyContinuous();
}
RigidbodyConstraints BodyCore::Constraints() const {
  return impl_->constraints;
}
void BodyCore::SetConstraints(RigidbodyConstraints constraints) {
  impl_->constraints = constraints;
  impl_->ApplyFactors();
}
int BodyCore::SolverIterations() const {
  return impl_->solverIterations;
}
void BodyCore::SetSolverIterations(int iterations) {
  impl_->solverIterations = std::max(1, iterations);
}

glm::vec3 BodyCore::Velocity() const {
  return ToGlm(impl_->rb->getLinearVelocity());
}
void BodyCore::SetVelocity(const glm::vec3& velocity) {
  if (impl_->kinematic) return;
  impl_->rb->setLinearVelocity(ToBt(velocity));
  // Bullet does not move a sleeping body, so a nonzero velocity has to wake it. Setting zero
  // leaves it asleep.
  if (velocity != glm::vec3(0.0f)) WakeUp();
}
glm::vec3 BodyCore::AngularVelocity() const {
  return ToGlm(impl_->rb->getAngularVelocity());
}
void BodyCore::SetAngularVelocity(const glm::vec3& velocity) {
  if (impl_->kinematic) return;
  glm::vec3 w = velocity;
  const float spin = glm::length(w);
  // Shortens the vector and keeps its axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
  if (spin > impl_->maxAngularVelocity && spin > 0.0f) w *= impl_->maxAngularVelocity / spin;
  impl_->rb->setAngularVelocity(ToBt(w));
  if (w != glm::vec3(0.0f)) WakeUp();
}
// Adds the part that comes from spin: angular velocity (0, 1, 0) at an offset of (2, 0, 0) adds
// (0, 0, -2).
glm::vec3 BodyCore::GetPointVelocity(const glm::vec3& worldPoint) const {
  const glm::vec3 r = worldPoint - WorldCenterOfMass();
  return Velocity() + glm::cross(AngularVelocity(), r);
}

glm::vec3 BodyCore::CenterOfMass() const {
  return impl_->com;
}
void BodyCore::SetCenterOfMass(const glm::vec3& local) {
  // Read before com changes. Reading it afterwards would convert with the new centre and shift the
  // body by the difference.
  const Pose pose = GetPose();
  impl_->com = local;
  impl_->comSet = true;
  impl_->RebuildAt(pose);
}
void BodyCore::ResetCenterOfMass() {
  impl_->comSet = false;
  impl_->Rebuild();
}
glm::vec3 BodyCore::WorldCenterOfMass() const {
  return ToGlm(impl_->rb->getWorldTransform().getOrigin());
}
glm::vec3 BodyCore::InertiaTensor() const {
  return impl_->inertia;
}

bool BodyCore::IsSleeping() const {
  return impl_->rb->getActivationState() == ISLAND_SLEEPING;
}
// Pushes already queued are not cleared, so they wake the body again in the next PreStep.
void BodyCore::Sleep() {
  if (impl_->kinematic) return;
  impl_->rb->setLinearVelocity(btVector3(0, 0, 0));
  impl_->rb->setAngularVelocity(btVector3(0, 0, 0));
  impl_->rb->setActivationState(ISLAND_SLEEPING);
}
void BodyCore::WakeUp() {
  if (impl_->kinematic) return;
  impl_->rb->activate(true);
}

// Queues a push; Velocity() does not change until PreStep. With amount 10, mass 2 and a step of
// 0.02, Force adds 0.1 to the speed, Acceleration 0.2, Impulse 5 and VelocityChange 10. Force and
// Acceleration act for one step, so a lasting push must be added again each step.
void BodyCore::AddForce(const glm::vec3& force, ForceMode mode) {
  auto& b = *impl_;
  if (b.kinematic || force == glm::vec3(0.0f)) return;
  const float m = std::max(b.mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      b.force += force;
      break;
    case ForceMode::Acceleration:
      b.acceleration += force;
      break;
    case ForceMode::Impulse:
      b.deltaV += force / m;
      break;
    case ForceMode::VelocityChange:
      b.deltaV += force;
      break;
  }
  b.pushed = true;
}

void BodyCore::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  AddForce(GetPose().rotation * localForce, mode);
}

void BodyCore::AddTorque(const glm::vec3& torque, ForceMode mode) {
  auto& b = *impl_;
  if (b.kinematic || torque == glm::vec3(0.0f)) return;
  switch (mode) {
    case ForceMode::Force:
      b.torque += torque;
      break;
    case ForceMode::Acceleration:
      b.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      // Uses the inertia in the body's orientation at the time of the call, not at the step.
      b.deltaW += b.InverseInertiaWorldTimes(torque);
      break;
    case ForceMode::VelocityChange:
      b.deltaW += torque;
      break;
  }
  b.pushed = true;
}

void BodyCore::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                  ForceMode mode) {
  auto& b = *impl_;
  if (b.kinematic || force == glm::vec3(0.0f)) return;
  AddForce(force, mode);
  // The lever arm runs from the centre of mass: force (0, 10, 0) at offset (1, 0, 0) gives torque
  // (0, 0, 10). A force aimed through the centre gives none. AddForce above has already marked the
  // body as pushed.
  const glm::vec3 torque = glm::cross(worldPoint - WorldCenterOfMass(), force);
  if (torque == glm::vec3(0.0f)) return;
  switch (mode) {
    case ForceMode::Force:
      b.torque += torque;
      break;
    case ForceMode::Impulse:
      b.deltaW += b.InverseInertiaWorldTimes(torque);
      break;
    case ForceMode::Acceleration:
      // Mass-independent: the angular change a unit-mass body would get.
      b.angularAcceleration += b.InverseInertiaWorldTimes(torque) * std::max(b.mass, kMinMass);
      break;
    case ForceMode::VelocityChange:
      // Inertia grows in proportion to mass, so multiplying by the mass cancels it, and doubling
      // the mass gives the same spin.
      b.deltaW += b.InverseInertiaWorldTimes(torque) * std::max(b.mass, kMinMass);
      break;
  }
}

// Strength falls linearly from the true centre: radius 10 at distance 4 leaves 0.6. A radius of 0
// or less means no falloff and no limit. The push acts at the centre of mass, so it adds no spin.
void BodyCore::AddExplosionForce(float force, const glm::vec3& center, float radius,
                                 float upwardsModifier, ForceMode mode) {
  const glm::vec3 target = WorldCenterOfMass();
  const float distance = glm::length(target - center);
  if (radius > 0.0f && distance >= radius) return;
  const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the origin affects the direction alone. A target at (3, 0, 0) from a centre at the
  // origin with modifier 4 is pushed along (0.6, 0.8, 0).
  const glm::vec3 from = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
  const glm::vec3 away = target - from;
  const float length = glm::length(away);
  const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * force * scale, mode);
}

const std::vector<ColliderCore*>& BodyCore::Colliders() const {
  return impl_->colliders;
}

}  // namespace engine::physics

namespace engine::physics {
// Changes the reported id alone; the world's body table stays keyed by the body's own id.
void BodyCore::SetReportedInstanceId(int id) {
  impl_->reportedId = id;
}
}  // namespace engine::physics
