#pragma once

// Internals of the simulation layer, shared by its .cpp files. Bullet stays behind this header.

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/id_list.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"

namespace engine::physics {
class CharacterJointCore;
}

namespace engine::physics::detail {

// btCollisionObject::getUserIndex() tells what the user pointer names.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderImpl {
  WorldImpl* world = nullptr;
  ColliderCore* self = nullptr;
  int id = 0;
  int reportedId = 0;  // the id the contact-modification hook reports; the core id until set
  ShapeDesc shape;
  bool enabled = true;
  bool trigger = false;
  bool modifiable = false;
  PhysicMaterial material;
  int layer = 0;
  Pose pose;  // world pose when unattached, pose in the body frame when attached
  glm::vec3 scale{1.0f};
  BodyCore* body = nullptr;
  bool parked = false;  // kept out of the world while its component is switched off

  // The scaled Bullet shape; none when the collider has nothing to collide with (an empty mesh).
  std::unique_ptr<btCollisionShape> btShape;
  // A bake made here when the collider needs the other kind than it was handed.
  std::shared_ptr<const BakedMesh> localBake;
  // Standalone object: unattached colliders and triggers (which follow their body).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;

  bool Solid() const { return !trigger; }
  bool Participates() const { return enabled && btShape != nullptr; }
  // Shape frame relative to the collider pose: the scaled centre offset.
  btTransform CenterOffset() const;
  btTransform WorldShapeTransform() const;
  void BuildShape();
  void Refresh();  // re-place in the world after any change
  void PlaceStandalone();
  void RemoveStandalone();
  void SyncFollower();  // a trigger attached to a body follows it
  void SyncFollowerTo(const Pose& bodyPose);
};

struct BodyImpl {
  WorldImpl* world = nullptr;
  BodyCore* self = nullptr;
  int id = 0;
  int reportedId = 0;

  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  bool inWorld = false;
  bool parked = false;          // kept out of the world while its component is switched off
  bool rebuildPending = false;  // a change while parked, built on Unpark
  bool directShape = false;     // the one solid child's shape is the body's shape
  std::vector<ColliderCore*> colliders;  // every attached collider, in attach order
  std::vector<ColliderCore*> children;   // solid participating ones, in compound order
  std::uint32_t layerMask = 0;           // layers of the solid children
  bool mixedLayers = false;

  glm::vec3 com{0.0f};
  bool comSet = false;
  glm::vec3 inertia{1.0f};
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;
  bool useGravity = true;
  bool kinematic = false;
  bool detectCollisions = true;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  int solverIterations = 6;

  glm::vec3 force{0.0f}, acceleration{0.0f}, torque{0.0f}, angularAcceleration{0.0f};
  glm::vec3 deltaV{0.0f}, deltaW{0.0f};
  bool pushed = false;

  Pose previousPose;
  glm::vec3 stepStartVelocity{0.0f};

  btTransform ComTransform(const Pose& pose) const;
  Pose PoseOf(const btTransform& comTransform) const;
  void Rebuild();                    // shape, mass properties, flags; re-adds to the world
  void RebuildAt(const Pose& pose);  // same, with the body frame at `pose`
  // Moves a compound child to its collider's current pose; false when the body must rebuild.
  bool MoveChild(ColliderCore* collider);
  void ApplyMassProps();
  void ApplyFlags();
  void ApplyContinuous();  // after the shape is set
  void ApplyFactors();
  void AddToWorld();
  void RemoveFromWorld();
  void ReleaseJoints();  // joints and vehicles on the body let go
  void PreStep(float dt);
  Pose KinematicTarget() const;
  glm::vec3 InverseInertiaWorldTimes(const glm::vec3& v) const;
  bool Dynamic() const { return !kinematic; }
};

struct JointImpl {
  WorldImpl* world = nullptr;
  FixedJointCore* self = nullptr;
  int id = 0;
  BodyCore* body = nullptr;
  BodyCore* connected = nullptr;
  std::unique_ptr<btFixedConstraint> constraint;
  btJointFeedback feedback;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();
  bool broken = false;
  bool inWorld = false;
  void Create();
  void Destroy();
  // Bullet reports torque about the centre of mass; breaking is judged at the anchor.
  glm::vec3 AnchorTorque() const;
};

class ModifyingSolver;

// Takes the character joints on `body` (all of them when none) out of the world for good.
void DetachCharacterJoints(WorldImpl& world, const BodyCore* body);

struct PairKey {
  int low = 0;
  int high = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  ColliderCore* a = nullptr;
  ColliderCore* b = nullptr;
};

struct WorldImpl {
  PhysicsWorld* self = nullptr;
  PhysicsSettings settings;
  CollisionMatrix matrix;
  int nextId = 1;
  int stepCount = 0;
  float lastDt = 0.02f;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<ModifyingSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  IdList<BodyCore> bodies;  // by instance id: the stepping order
  IdList<ColliderCore> colliders;
  IdList<FixedJointCore> joints;
  std::vector<CharacterJointCore*> characterJoints;
  IdList<RaycastVehicleCore> vehicles;
  // Parked cores, out of the lists above, still let go of the world when it ends.
  std::vector<BodyCore*> parkedBodies;
  std::vector<ColliderCore*> parkedColliders;

  // Pairs touching after the last step, by key.
  std::vector<std::pair<PairKey, PairState>> touching;
  std::vector<ContactEvent> events;
  std::vector<JointBreakEvent> jointBreaks;

  PhysicsWorld::ContactModifyCallback modifyCallback;
  std::vector<ModifiableContactPair> modifyPairs;
  std::unordered_map<const btManifoldPoint*, float> impulseCaps;

  WorldImpl(PhysicsWorld* owner, const PhysicsSettings& s);
  ~WorldImpl();

  int NewId() { return nextId++; }
  // A parked core back in `live` under a new id, off `parked`; the id it reports follows when it
  // was the core's own.
  template <class Core>
  void Rejoin(IdList<Core>& live, std::vector<Core*>& parked, Core* core, int& id,
              int& reportedId) {
    std::erase(parked, core);
    const int old = id;
    id = NewId();
    if (reportedId == old) reportedId = id;
    live.Insert(id, core);
  }
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  ColliderCore* ColliderOf(const btCollisionObject* object, int index) const;
  BodyCore* BodyOfObject(const btCollisionObject* object) const;
  void ForgetPairsOf(const ColliderCore* collider);
  // Vehicles on `body` (all of them: none) stop acting and forget it.
  void DetachVehicles(const BodyCore* body);
  void DetachAllVehicles();
  void RefreshObject(btCollisionObject* object);

  void PreSolve(btPersistentManifold** manifolds, int count);
  void GatherEvents();
  void CheckJoints();
  bool QueryAccepts(const ColliderCore* collider, std::uint32_t mask,
                    QueryTriggerInteraction triggers) const;
  // The nearest hit on the segment from -> to, skipping the colliders of `ignore`.
  bool CastRay(const btVector3& from, const btVector3& to, std::uint32_t mask,
               QueryTriggerInteraction triggers, const BodyCore* ignore, CoreRaycastHit* hit) const;
  bool HitTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
  }
};

// Runs the world's pre-solve pass (material combine, layer filtering of compound children, the
// contact-modification hook) on each group the solver is handed, then applies impulse caps.
class ModifyingSolver : public btSequentialImpulseConstraintSolver {
 public:
  explicit ModifyingSolver(WorldImpl* world) : world_(world) {}

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;

 private:
  WorldImpl* world_;
  btSingleConstraintRowSolver defaultLowerLimit_ = nullptr;
};

inline ColliderImpl& Of(ColliderCore* c) {
  return c->Impl();
}
inline BodyImpl& Of(BodyCore* b) {
  return b->Impl();
}

// Contact points closer than this count as touching.
inline constexpr float kTouchSlop = 0.01f;

}  // namespace engine::physics::detail
