#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/baked_mesh.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"

// The simulation layer of the physics area: a Bullet world with bodies, colliders and fixed
// joints, stepped explicitly, reporting contacts, triggers and joint breaks as plain records.
// It knows nothing of scene objects; the components (Rigidbody, BoxCollider, ...) are built on it
// and keep one core each. Everything here runs on the main thread, except BakedMesh::Bake.
namespace engine::physics {

class PhysicsWorld;
class BodyCore;
class ColliderCore;
class FixedJointCore;

namespace detail {
struct WorldImpl;
struct BodyImpl;
struct ColliderImpl;
struct JointImpl;
}  // namespace detail

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A collider's shape in its own unscaled space; the collider's scale is applied on top.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};                   // box
  float radius = 0.5f;                    // sphere, capsule
  float height = 2.0f;                    // capsule, end to end, caps included
  int direction = 1;                      // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const BakedMesh> mesh;  // mesh; none collides with nothing
  bool convex = false;                    // mesh: use the convex hull

  static ShapeDesc Box(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
  static ShapeDesc Sphere(float radius, const glm::vec3& center = glm::vec3(0.0f));
  static ShapeDesc Capsule(float radius, float height, int direction = 1,
                           const glm::vec3& center = glm::vec3(0.0f));
  static ShapeDesc Mesh(std::shared_ptr<const BakedMesh> mesh, bool convex);
};

// One point of a contact, seen from the collider the record is addressed to ("this").
struct CoreContactPoint {
  glm::vec3 point{0.0f};    // world position, midway between the two surfaces
  glm::vec3 normal{0.0f};   // unit, from the other collider towards this one
  float separation = 0.0f;  // negative while penetrating
  float impulse = 0.0f;     // along normal, applied in the last step (N s)
  ColliderCore* thisCollider = nullptr;
  ColliderCore* otherCollider = nullptr;
};

enum class ContactPhase { Enter, Stay, Exit };

// One pair's report of one step. Pairs are keyed by their two colliders: `a` has the lower
// instance id. Contact points, normals and impulse are seen from `a`; ForSide(b) flips them.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;  // at least one of the two colliders is a trigger (no contact points)
  ColliderCore* a = nullptr;
  ColliderCore* b = nullptr;
  BodyCore* bodyA = nullptr;  // attached bodies, or none
  BodyCore* bodyB = nullptr;
  glm::vec3 relativeVelocity{0.0f};        // velocity of b minus velocity of a before the step
  glm::vec3 impulse{0.0f};                 // total impulse on a in the step
  std::vector<CoreContactPoint> contacts;  // empty for triggers and exits

  // The same report addressed to `side` (a or b).
  ContactEvent ForSide(const ColliderCore* side) const;
};

struct JointBreakEvent {
  FixedJointCore* joint = nullptr;
  float breakForce = 0.0f;  // the joint's break force setting, as reported to receivers
  glm::vec3 appliedForce{0.0f};
  glm::vec3 appliedTorque{0.0f};
};

struct CoreRaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderCore* collider = nullptr;
  BodyCore* body = nullptr;
};

// One pair handed to the contact-modification hook, inside the step, before the solver: first
// the actor whose collider is attached to a non-kinematic body (the lower collider instance id
// when both or neither are), then the other. Changes apply to this step's solve only.
class ModifiableContactPair {
 public:
  int bodyInstanceId = 0;  // 0 when the first actor has no body
  int colliderInstanceId = 0;
  int otherBodyInstanceId = 0;
  int otherColliderInstanceId = 0;

  int ContactCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPoint(int i) const;
  glm::vec3 GetNormal(int i) const;  // from the other actor towards the first
  float GetSeparation(int i) const;
  void SetNormal(int i, const glm::vec3& normal);
  void SetSeparation(int i, float separation);
  void SetBounciness(int i, float bounciness);
  // Bullet keeps one friction coefficient per contact point (used sliding and at rest).
  void SetDynamicFriction(int i, float friction);
  // Caps the impulse the solver may apply at this point in this step.
  void SetMaxImpulse(int i, float maxImpulse);
  // The velocity the solver drives the first actor at, relative to the other, along the contact
  // plane (the part along the normal is dropped); zero is the plain contact.
  void SetTargetVelocity(int i, const glm::vec3& velocity);

 private:
  friend struct detail::WorldImpl;
  std::vector<void*> points_;  // the solver's manifold points
  bool flipped_ = false;       // the first actor is the manifold's second object
  detail::WorldImpl* world_ = nullptr;
};

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  float bounceThreshold = 2.0f;  // closing speeds below this do not bounce (m/s)
  float sleepThreshold = 0.05f;  // linear and angular speed under which a body may sleep
  int solverIterations = 6;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& Settings() const;
  void SetGravity(const glm::vec3& gravity);
  void SetQueriesHitTriggers(bool hit);
  CollisionMatrix& Matrix();
  const CollisionMatrix& Matrix() const;

  // One simulation step of dt seconds: drag, forces, collision, solve (running the
  // contact-modification hook), integration, then the step's contact, trigger and joint-break
  // reports are gathered for Events() and JointBreaks().
  void Step(float dt);
  int StepCount() const;

  // Reports of the last step, in the defined order: pairs by (lower, higher) collider instance
  // id. At most one record per pair and step; a solid pair whose bodies are both asleep (or
  // static) gives no stay record (a trigger pair does), and a pair that ends because a collider was
  // disabled, removed or destroyed gives no exit record (a new enter follows when it touches
  // again).
  const std::vector<ContactEvent>& Events() const;
  const std::vector<JointBreakEvent>& JointBreaks() const;

  // Called inside each solver pass with the step's modifiable pairs: pairs where at least one
  // collider has modifiable contacts and that touch with response. May be called more than once
  // per step (once per group of touching bodies). Must not add or remove bodies or colliders.
  using ContactModifyCallback = std::function<void(std::span<ModifiableContactPair> pairs)>;
  void SetContactModifyCallback(ContactModifyCallback callback);

  // Queries see bodies where the last step left them and colliders where they were last placed.
  // Results are ordered by distance (casts) or by collider instance id (overlaps); masks are
  // layer bit sets.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               CoreRaycastHit* hit, std::uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                  float maxDistance, CoreRaycastHit* hit,
                  std::uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Writes up to results.size() colliders overlapping the sphere and returns how many it wrote.
  int OverlapSphere(const glm::vec3& center, float radius, std::span<ColliderCore*> results,
                    std::uint32_t layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // All overlapping colliders, same order.
  std::vector<ColliderCore*> OverlapSphereAll(
      const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  // Colliders overlapping the capsule whose cap centres are point0 and point1 (a sphere when they
  // meet); written and ordered as OverlapSphere.
  int OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                     std::span<ColliderCore*> results, std::uint32_t layerMask = kAllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  std::vector<ColliderCore*> OverlapCapsuleAll(
      const glm::vec3& point0, const glm::vec3& point1, float radius,
      std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  int BodyCount() const;
  int ColliderCount() const;

  detail::WorldImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
};

// A rigid body. Its pose is the body's frame (the object's position and rotation); the centre of
// mass sits at CenterOfMass() in that frame. Colliders attached to it move with it.
class BodyCore {
 public:
  BodyCore(PhysicsWorld& world, const Pose& pose);
  ~BodyCore();
  BodyCore(const BodyCore&) = delete;
  BodyCore& operator=(const BodyCore&) = delete;

  int InstanceId() const;
  PhysicsWorld* World() const;  // none once the world is gone
  // The id the contact-modification hook reports for this body (its owner's id, say).
  void SetReportedInstanceId(int id);

  Pose GetPose() const;
  // Teleports the body (no velocity is inferred); wakes it.
  void SetPose(const Pose& pose);
  // Kinematic bodies: reach this pose at the end of the next step, pushing what is in the way.
  // Dynamic bodies: same as SetPose.
  void MovePose(const Pose& pose);
  // Where the body is headed: a kinematic body's pending MovePose target, else its pose.
  Pose MoveTarget() const;
  // Pose before and after the last step, for interpolation and extrapolation of what is drawn.
  Pose PreviousPose() const;
  Pose InterpolatedPose(float alpha, RigidbodyInterpolation mode) const;

  // Dynamic bodies get at least kMinMass: Bullet treats a mass of 0 as static.
  static constexpr float kMinMass = 1e-4f;
  float Mass() const;
  void SetMass(float mass);
  float Drag() const;
  void SetDrag(float drag);  // linear velocity shrinks by drag * dt per step (never reversed)
  float AngularDrag() const;
  void SetAngularDrag(float drag);
  float MaxAngularVelocity() const;
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool UseGravity() const;
  void SetUseGravity(bool use);
  bool IsKinematic() const;
  void SetKinematic(bool kinematic);
  bool DetectCollisions() const;
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const;
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode DetectionMode() const;
  void SetDetectionMode(CollisionDetectionMode mode);
  // Stored for assets; Bullet's solver iterates the whole world with one count.
  int SolverIterations() const;
  void SetSolverIterations(int iterations);

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  // Velocity of the body's material at a world point.
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // Local centre of mass: automatic (from the attached colliders' volumes) until set.
  glm::vec3 CenterOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();
  glm::vec3 WorldCenterOfMass() const;
  glm::vec3 InertiaTensor() const;  // diagonal, in the body frame

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Forces and torques are gathered and applied at the start of the next step; the instant
  // modes change the velocity there too. A non-zero push wakes the body. Kinematic bodies ignore
  // them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  // A push away from `center`: direction from (center lowered by upwardsModifier along y) to
  // the body's centre of mass; size force * (1 - d / radius) at distance d from `center`, none
  // at d >= radius, the full force when radius is 0. Applied at the centre of mass.
  void AddExplosionForce(float force, const glm::vec3& center, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  const std::vector<ColliderCore*>& Colliders() const;

  // Out of the world with its shape and attached colliders kept, so switching it on again costs
  // one insertion. Joints and vehicles on it let go, as when it is destroyed. A parked body is
  // not counted or stepped, and its changes wait for Unpark.
  void Park();
  bool IsParked() const;
  // Back into the world at `pose` as a new body would enter it: a new instance id, no velocity,
  // forces or sleep carried over.
  void Unpark(const Pose& pose);

  void* userData = nullptr;  // the owning component, for the component layer

  detail::BodyImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::BodyImpl> impl_;
};

// A collider: a shape with material, layer and flags. Unattached, it is static and placed with
// SetWorldPose; attached to a body, it is part of that body at a pose in the body's frame.
class ColliderCore {
 public:
  ColliderCore(PhysicsWorld& world, const ShapeDesc& shape);
  ~ColliderCore();
  ColliderCore(const ColliderCore&) = delete;
  ColliderCore& operator=(const ColliderCore&) = delete;

  int InstanceId() const;
  PhysicsWorld* World() const;
  // The id the contact-modification hook reports for this collider (its owner's id, say).
  void SetReportedInstanceId(int id);

  const ShapeDesc& Shape() const;
  void SetShape(const ShapeDesc& shape);
  // Replaces only the mesh of a mesh collider (the main-thread half of an off-thread bake).
  void SetBakedMesh(std::shared_ptr<const BakedMesh> mesh);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool IsTrigger() const;
  void SetTrigger(bool trigger);
  const PhysicMaterial& Material() const;
  void SetMaterial(const PhysicMaterial& material);
  int Layer() const;
  void SetLayer(int layer);  // throws std::out_of_range outside 0..31
  bool HasModifiableContacts() const;
  void SetHasModifiableContacts(bool modifiable);

  // Static placement: world pose and the object's world scale.
  void SetWorldPose(const Pose& pose, const glm::vec3& scale = glm::vec3(1.0f));
  // Attaches to `body` (none detaches) at `localPose` in the body frame, with `scale`.
  void AttachTo(BodyCore* body, const Pose& localPose = {},
                const glm::vec3& scale = glm::vec3(1.0f));
  BodyCore* AttachedBody() const;
  Pose WorldPose() const;
  glm::vec3 Scale() const;

  // World box around the shape (zero box when disabled).
  Bounds GetBounds() const;
  // The point of the shape nearest to `point` (the point itself when inside; for concave
  // meshes the nearest point on the surface).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;

  // Out of the world with its shape kept. It stays on its body when that body is parked too, or
  // when `bodyParksToo` says the body follows in the same pass; a body that stays in the world
  // lets it go. Its contacts end with no exit record.
  void Park(bool bodyParksToo = false);
  bool IsParked() const;
  // Back into the world with a new instance id; a solid collider on a parked body enters with it.
  void Unpark();

  void* userData = nullptr;  // the owning component, for the component layer

  detail::ColliderImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::ColliderImpl> impl_;
};

// Holds body to connected body (none: the world) rigidly at their relative pose when created.
// Breaks when the force it applies exceeds BreakForce or the torque exceeds BreakTorque
// (infinite by default); a broken joint is reported once in JointBreaks() and holds no more.
class FixedJointCore {
 public:
  FixedJointCore(PhysicsWorld& world, BodyCore& body, BodyCore* connectedBody);
  ~FixedJointCore();
  FixedJointCore(const FixedJointCore&) = delete;
  FixedJointCore& operator=(const FixedJointCore&) = delete;

  BodyCore* Body() const;
  BodyCore* ConnectedBody() const;
  float BreakForce() const;
  void SetBreakForce(float force);
  float BreakTorque() const;
  void SetBreakTorque(float torque);
  bool IsBroken() const;
  glm::vec3 CurrentForce() const;   // on the body, last step
  glm::vec3 CurrentTorque() const;  // at the anchor, last step

  void* userData = nullptr;

  detail::JointImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::JointImpl> impl_;
};

}  // namespace engine::physics
