/*
 * Keeps a game object's physics settings and transform in step with a simulation body that is in
 * the world only while the component is enabled. Settings live in fields, so they outlast the
 * body: OnEnable makes or unparks one and Apply replays the fields onto it. SyncFromTransform
 * carries outside moves to the body; WriteToTransform and WriteInterpolated carry the body's
 * motion back. Two remembered poses keep these directions apart: the written pair is what the
 * transform last held, the core pair what the body last held.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace engine::physics {

Rigidbody::Rigidbody() = default;

// Copies settings only. The bodies, system pointer and remembered poses keep their member
// defaults, so the copy has no body until its own OnEnable. A setting added to the class must be
// listed here too, or copies fall back to its default.
Rigidbody::Rigidbody(const Rigidbody& other)
    : scene::Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      detectCollisions_(other.detectCollisions_),
      constraints_(other.constraints_),
      detectionMode_(other.detectionMode_),
      interpolation_(other.interpolation_),
      solverIterations_(other.solverIterations_),
      automaticCenterOfMass_(other.automaticCenterOfMass_),
      centerOfMass_(other.centerOfMass_) {}

Rigidbody::~Rigidbody() {
  // OnDisable leaves system_ set, so Remove also runs here for a component that was already
  // removed.
  if (system_) system_->Remove(this);
}

void Rigidbody::DeclareFields(serial::Fields<Rigidbody>& f) {
  f.Add("mass", &Rigidbody::mass_)
      .Add("drag", &Rigidbody::drag_)
      .Add("angularDrag", &Rigidbody::angularDrag_)
      .Add("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
      .Add("useGravity", &Rigidbody::useGravity_)
      .Add("isKinematic", &Rigidbody::isKinematic_)
      .Add("detectCollisions", &Rigidbody::detectCollisions_)
      .Add("constraints", &Rigidbody::constraints_)
      .Add("collisionDetectionMode", &Rigidbody::detectionMode_)
      .Add("interpolation", &Rigidbody::interpolation_)
      .Add("solverIterations", &Rigidbody::solverIterations_)
      .Add("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_)
      .Add("centerOfMass", &Rigidbody::centerOfMass_);
}

void Rigidbody::OnEnable() {
  // Must be set before Unpark, which compares this system's world with the parked body's.
  system_ = &PhysicsSystem::For(GetWorld());
  const auto& t = GetTransform();
  const bool unparked = Unpark();
  if (!unparked) {
    core_ = std::make_unique<BodyCore>(system_->World(), Pose{t.Position(), t.Rotation()});
    core_->userData = this;
    core_->SetReportedInstanceId(GetInstanceID());
  }
  // Needed for an unparked body too: setters called while it was parked changed only the fields.
  Apply();
  RememberTransform();
  // Starting the core pair at the transform's pose means NeedsWrite stays false until the body
  // really moves.
  corePosition_ = t.Position();
  coreRotation_ = t.Rotation();
  system_->Add(this);
  // The colliders below a parked body switched off with it and come back onto it.
  if (!unparked) system_->ReattachColliders(GetGameObject());
}

// Brings the parked body back as core_ and returns true, or returns false when OnEnable has to
// build a new one. A body parked in another world is destroyed, not reused.
bool Rigidbody::Unpark() {
  if (!parked_ || parked_->World() != &system_->World()) {
    parked_.reset();
    return false;
  }
  // Colliders that stay off leave the body before it enters the world.
  const std::vector<ColliderCore*> attached = parked_->Colliders();
  // Walks a copy, since a collider that leaves may change the body's own list.
  for (ColliderCore* c : attached) {
    auto* owner = static_cast<Collider*>(c->userData);
    if (owner && !owner->SwitchesOnWithBody()) owner->DropParked();
  }
  const auto& t = GetTransform();
  // The move empties parked_, so core_ and parked_ are never both set. The pose comes from the
  // transform, so a move made while the object was inactive takes effect here.
  core_ = std::move(parked_);
  core_->Unpark(Pose{t.Position(), t.Rotation()});
  return true;
}

void Rigidbody::OnDisable() {
  if (!system_) return;
  system_->Remove(this);
  // Clears core_ before colliders are reattached, so CoreForColliders no longer offers this body.
  auto core = std::move(core_);
  // Two cases: if the whole object went inactive, the body is parked with its colliders; if only
  // this component was switched off, the colliders must find another body.
  if (!GetGameObject().ActiveInHierarchy()) {
    // The colliders below switch off in the same pass: they stay on the parked body.
    core->Park();
    parked_ = std::move(core);
    return;
  }
  // Out of the way first, so the colliders below find the next body up (or none).
  system_->ReattachColliders(GetGameObject());
  // Destroyed only after the reattach pass, so colliders still have a live body to leave.
  core.reset();
}

BodyCore* Rigidbody::CoreForColliders() const {
  if (core_) return core_.get();
  return parked_ && GetGameObject().ActiveInHierarchy() ? parked_.get() : nullptr;
}

void Rigidbody::Apply() {
  if (!core_) return;
  // Fields read from a scene file skip the setters' checks: a bad one is reported and replaced.
  if (!std::isfinite(mass_) || mass_ < 0.0f) {
    scene::LogError("Rigidbody on '" + GetGameObject().Path() + "': mass " + std::to_string(mass_) +
                    " is not a finite number >= 0; using 1");
    mass_ = 1.0f;
  }
  if (!std::isfinite(drag_) || !std::isfinite(angularDrag_) || !std::isfinite(centerOfMass_.x) ||
      !std::isfinite(centerOfMass_.y) || !std::isfinite(centerOfMass_.z)) {
    scene::LogError("Rigidbody on '" + GetGameObject().Path() +
                    "': drag, angular drag or centre of mass is not finite; using defaults");
    // One bad value resets the whole group: a NaN angular drag also turns a drag of 2 into 0.
    // These values match the member defaults in the header.
    drag_ = 0.0f;
    angularDrag_ = 0.05f;
    centerOfMass_ = glm::vec3(0.0f);
    automaticCenterOfMass_ = true;
  }
  core_->SetMass(mass_);
  core_->SetDrag(drag_);
  core_->SetAngularDrag(angularDrag_);
  core_->SetMaxAngularVelocity(maxAngularVelocity_);
  core_->SetUseGravity(useGravity_);
  core_->SetKinematic(isKinematic_);
  core_->SetDetectionMode(detectionMode_);
  core_->SetDetectCollisions(detectCollisions_);
  core_->SetConstraints(constraints_);
  core_->SetSolverIterations(solverIterations_);
  // An automatic centre is not sent, so Apply cannot undo a centre the body was given earlier;
  // ResetCenterOfMass drops the parked body for that reason.
  if (!automaticCenterOfMass_) core_->SetCenterOfMass(centerOfMass_);
}

void Rigidbody::SyncFromTransform() {
  if (!core_) return;
  const auto& t = GetTransform();
  const glm::vec3 p = t.Position();
  const glm::quat r = t.Rotation();
  // Exact comparison with the pose last remembered. WriteToTransform does not update that pose, so
  // RememberTransform must run after it and before the next call here, or the body's own motion
  // would be taken for an outside move.
  if (p == writtenPosition_ && r == writtenRotation_) return;
  // Someone moved the object: the body jumps there.
  core_->SetPose(Pose{p, r});
  writtenPosition_ = p;
  writtenRotation_ = r;
  // The core pair follows as well, so the jump does not count as body motion to be written back.
  corePosition_ = p;
  coreRotation_ = r;
}

bool Rigidbody::NeedsWrite() const {
  if (!core_ || core_->IsSleeping()) return false;
  const Pose pose = core_->GetPose();
  return pose.position != corePosition_ || pose.rotation != coreRotation_;
}

void Rigidbody::WriteToTransform() {
  const Pose pose = core_->GetPose();
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  corePosition_ = pose.position;
  coreRotation_ = pose.rotation;
}

void Rigidbody::WriteInterpolated(float alpha) {
  if (!core_ || interpolation_ == RigidbodyInterpolation::None || core_->IsSleeping()) {
    return;
  }
  // The blended pose is for display only, so the core pair stays as it was.
  const Pose pose = core_->InterpolatedPose(alpha, interpolation_);
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  // Without this, SyncFromTransform would see the blended pose as an outside move and set the body
  // back to it.
  RememberTransform();
}

// Reads the pose back instead of storing the one that was set, so a difference introduced by the
// transform itself does not look like a move.
void Rigidbody::RememberTransform() {
  const auto& t = GetTransform();
  writtenPosition_ = t.Position();
  writtenRotation_ = t.Rotation();
}

// Counts ancestors: 0 for a root object, 1 for its child, 2 for a grandchild.
int Rigidbody::Depth() const {
  int depth = 0;
  for (const scene::Transform* t = GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass < 0.0f) {
    throw std::invalid_argument("Rigidbody mass must be a finite number >= 0, got " +
                                std::to_string(mass));
  }
  // Zero is accepted but stored as kMinMass, which Mass() then returns.
  mass_ = std::max(mass, BodyCore::kMinMass);
  if (core_) core_->SetMass(mass_);
}
void Rigidbody::SetDrag(float drag) {
  // The argument order matters: with 0 first, std::max returns 0 for NaN as well as for negative
  // values.
  drag_ = std::max(0.0f, drag);
  if (core_) core_->SetDrag(drag_);
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (core_) core_->SetAngularDrag(angularDrag_);
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
  if (core_) core_->SetMaxAngularVelocity(maxAngularVelocity_);
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (core_) core_->SetUseGravity(use);
}
void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (core_) core_->SetKinematic(kinematic);
}
void Rigidbody::SetDetectCollisions(bool detect) {
  detectCollisions_ = detect;
  if (core_) core_->SetDetectCollisions(detect);
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (core_) core_->SetConstraints(constraints);
}
void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
  detectionMode_ = mode;
  if (core_) core_->SetDetectionMode(mode);
}
// Nothing goes to the body, because WriteInterpolated reads the field on each call.
void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
}
void Rigidbody::SetSolverIterations(int iterations) {
  solverIterations_ = std::max(1, iterations);
  if (core_) core_->SetSolverIterations(solverIterations_);
}

// Velocities have no field here: without a body they read as zero, and setting them does nothing,
// unlike the settings above.
glm::vec3 Rigidbody::Velocity() const {
  return core_ ? core_->Velocity() : glm::vec3(0.0f);
}
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (core_) core_->SetVelocity(velocity);
}
glm::vec3 Rigidbody::AngularVelocity() const {
  return core_ ? core_->AngularVelocity() : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (core_) core_->SetAngularVelocity(velocity);
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
  return core_ ? core_->GetPointVelocity(worldPoint) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::Position() const {
  return core_ ? core_->GetPose().position : GetTransform().Position();
}
glm::quat Rigidbody::Rotation() const {
  return core_ ? core_->GetPose().rotation : GetTransform().Rotation();
}
// Each keeps the other's pending target, so both may be asked for in one step.
void Rigidbody::MovePosition(const glm::vec3& position) {
  if (core_) core_->MovePose(Pose{position, core_->MoveTarget().rotation});
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (core_) core_->MovePose(Pose{core_->MoveTarget().position, rotation});
}

// Without a body this is the stored field, even when the centre is automatic.
glm::vec3 Rigidbody::CenterOfMass() const {
  return core_ ? core_->CenterOfMass() : centerOfMass_;
}
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  centerOfMass_ = local;
  // Makes Apply send this centre again to whichever body comes next.
  automaticCenterOfMass_ = false;
  if (core_) core_->SetCenterOfMass(local);
}
void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass_ = true;
  if (core_) core_->ResetCenterOfMass();
  // The next OnEnable then finds nothing to unpark, builds a new body and reattaches the
  // colliders.
  parked_.reset();  // a parked body would keep the centre it was given
}
glm::vec3 Rigidbody::WorldCenterOfMass() const {
  return core_ ? core_->WorldCenterOfMass() : GetTransform().Position();
}

// False also when there is no body, so it does not prove that the object is being simulated.
bool Rigidbody::IsSleeping() const {
  return core_ && core_->IsSleeping();
}
void Rigidbody::Sleep() {
  if (core_) core_->Sleep();
}
void Rigidbody::WakeUp() {
  if (core_) core_->WakeUp();
}

// Like the other force methods below, drops the request when there is no body; nothing is queued
// for the next enable.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (core_) core_->AddForce(force, mode);
}
void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
  if (core_) core_->AddRelativeForce(force, mode);
}
void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (core_) core_->AddTorque(torque, mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
  if (core_) core_->AddForceAtPosition(force, position, mode);
}
void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (core_) core_->AddExplosionForce(force, center, radius, upwardsModifier, mode);
}

}  // namespace engine::physics
