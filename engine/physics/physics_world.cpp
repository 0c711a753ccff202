/*
 * Runs one explicit Bullet step at a time and turns its outcome into plain contact, trigger and
 * joint-break records. Step prepares the bodies and runs Bullet, which asks ShouldPair which
 * objects may meet and calls PreSolve through ModifyingSolver before each solve. After the solve,
 * CheckJoints and then GatherEvents replace the records that JointBreaks and Events return.
 * ModifiableContactPair edits Bullet's manifold points in place from inside the solve, and impulse
 * caps travel through a table in WorldImpl. The list of touching pairs carries over between steps,
 * which is how Enter, Stay and Exit are told apart.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::BodyImpl;
using detail::ColliderImpl;
using detail::Of;
using detail::ToBt;
using detail::ToGlm;
using detail::WorldImpl;

ShapeDesc ShapeDesc::Box(const glm::vec3& size, const glm::vec3& center) {
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.size = size;
  d.center = center;
  return d;
}

ShapeDesc ShapeDesc::Sphere(float radius, const glm::vec3& center) {
  ShapeDesc d;
  d.type = ShapeType::Sphere;
  d.radius = radius;
  d.center = center;
  return d;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, int direction, const glm::vec3& center) {
  ShapeDesc d;
  d.type = ShapeType::Capsule;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  d.center = center;
  return d;
}

ShapeDesc ShapeDesc::Mesh(std::shared_ptr<const BakedMesh> mesh, bool convex) {
  ShapeDesc d;
  d.type = ShapeType::Mesh;
  d.mesh = std::move(mesh);
  d.convex = convex;
  return d;
}

// Returns a copy, swapped only when side is b; a, null or an unrelated collider gets the record
// unchanged.
ContactEvent ContactEvent::ForSide(const ColliderCore* side) const {
  ContactEvent out = *this;
  if (side != b) return out;
  std::swap(out.a, out.b);
  std::swap(out.bodyA, out.bodyB);
  // The velocity is b minus a, so swapping the roles negates it: 3 along x seen from a becomes -3
  // seen from b.
  out.relativeVelocity = -relativeVelocity;
  out.impulse = -impulse;
  // Only direction flips here. Each point's impulse is a scalar along its normal, so it keeps its
  // sign, as do point and separation.
  for (auto& c : out.contacts) {
    std::swap(c.thisCollider, c.otherCollider);
    c.normal = -c.normal;
  }
  return out;
}

namespace detail {

namespace {

// Holds a plain pointer to the WorldImpl that owns it. Bullet's pair cache calls it by raw
// pointer, so it has to exist for as long as the Bullet world does.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const WorldImpl* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const WorldImpl* world_;
};

// Precedence when two materials disagree on the mode: Average, Minimum, Multiply, Maximum, from
// weakest to strongest. A value outside the enum ranks with Average.
int CombineRank(PhysicMaterialCombine mode) {
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return 0;
    case PhysicMaterialCombine::Minimum:
      return 1;
    case PhysicMaterialCombine::Multiply:
      return 2;
    case PhysicMaterialCombine::Maximum:
      return 3;
  }
  return 0;
}

// The stronger of the two modes is applied to both values, so argument order does not matter. For
// example 0.4 with Average against 0.8 with Multiply uses Multiply and gives 0.32.
float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
  const auto mode = CombineRank(modeA) >= CombineRank(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

// What one side of a candidate pair is, for the pair filter.
struct Side {
  const BodyImpl* body = nullptr;
  const ColliderImpl* collider = nullptr;  // standalone objects only
  // Bit set of layers: a single bit for a standalone collider, the body's whole layer mask for a
  // body object.
  std::uint32_t layers = 0;
  bool trigger = false;
};

// Reads what an object stands for from its user index and pointer. An object with neither known
// index keeps the empty defaults, and with no layer bits it can pair with nothing.
Side SideOf(const btCollisionObject* object) {
  Side side;
  if (object->getUserIndex() == kColliderObject) {
    const auto* c = static_cast<const ColliderImpl*>(object->getUserPointer());
    side.collider = c;
    // A collider can have its own Bullet object and still be attached to a body. Carrying the body
    // along lets ShouldPair keep it from meeting that same body.
    side.body = c->body ? &Of(c->body) : nullptr;
    side.layers = 1u << c->layer;
    side.trigger = c->trigger;
  } else if (object->getUserIndex() == kBodyObject) {
    side.body = static_cast<const BodyImpl*>(object->getUserPointer());
    side.layers = side.body->layerMask;
  }
  return side;
}

// Walks the set bits of a from lowest to highest. With a = 0b0110 it tests layer 1, clears that
// bit, tests layer 2, clears it and ends. An empty a gives false.
bool AnyLayersCollide(const CollisionMatrix& matrix, std::uint32_t a, std::uint32_t b) {
  while (a) {
    const int layer = std::countr_zero(a);
    if (matrix.CollisionMask(layer) & b) return true;
    a &= a - 1;
  }
  return false;
}

}  // namespace

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase, solver and
// filter, so these are built as members that stay alive beside it.
WorldImpl::WorldImpl(PhysicsWorld* owner, const PhysicsSettings& s) : self(owner), settings(s) {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<ModifyingSolver>(this);
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                    solver.get(), configuration.get());
  filter = std::make_unique<LayerFilter>(this);
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  world->setGravity(ToBt(settings.gravity));
  // Bullet then refreshes the boxes of active objects only, which spares the cost of resting ones.
  world->setForceUpdateAllAabbs(false);
  auto& info = world->getSolverInfo();
  // A setting of zero or less still gets one iteration.
  info.m_numIterations = std::max(1, settings.solverIterations);
  info.m_restitutionVelocityThreshold = settings.bounceThreshold;
  // Without this mode Bullet recomputes friction directions itself and ignores the ones
  // SetTargetVelocity stores in a contact point.
  info.m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
}

WorldImpl::~WorldImpl() {
  // Cores may outlive the world: take their Bullet objects out and leave them detached.
  DetachAllVehicles();
  DetachCharacterJoints(*this, nullptr);
  // Constraints leave first because they refer to rigid bodies that are taken out further down.
  for (auto& [id, joint] : joints) {
    auto& j = joint->Impl();
    if (j.inWorld) world->removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.world = nullptr;
  }
  for (auto& [id, collider] : colliders) {
    auto& c = Of(collider);
    if (c.objectInWorld) world->removeCollisionObject(c.object.get());
    c.objectInWorld = false;
    c.world = nullptr;
  }
  for (auto& [id, body] : bodies) {
    auto& b = Of(body);
    if (b.inWorld) world->removeRigidBody(b.rb.get());
    b.inWorld = false;
    b.world = nullptr;
  }
  // Parked cores are kept in separate lists, so the loops above do not reach them; only their back
  // pointer needs clearing.
  for (ColliderCore* collider : parkedColliders) Of(collider).world = nullptr;
  for (BodyCore* body : parkedBodies) Of(body).world = nullptr;
  // Destroyed explicitly while the solver, dispatcher, broadphase and filter it points to still
  // exist, whatever the order of the members.
  world.reset();
}

// Broadphase decision for two whole objects. It is coarse by design of the data: a body passes if
// any of its layers may meet the other side, and PreSolve and GatherEvents then check the layers
// of the actual colliders.
bool WorldImpl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a);
  const Side sb = SideOf(b);
  if (!sa.body && !sb.body) return false;  // two static colliders never meet
  if (sa.body && sa.body == sb.body) return false;
  if ((sa.body && !sa.body->detectCollisions) || (sb.body && !sb.body->detectCollisions)) {
    return false;
  }
  // Pairs with a trigger skip the dynamic test, so a kinematic body can still set off a static
  // trigger.
  if (!sa.trigger && !sb.trigger) {
    // Solid contacts need a body that responds: kinematic and static ones only push.
    const bool dynamicA = sa.body && sa.body->Dynamic();
    const bool dynamicB = sb.body && sb.body->Dynamic();
    if (!dynamicA && !dynamicB) return false;
  }
  return AnyLayersCollide(matrix, sa.layers, sb.layers);
}

// Gives null for an unattached collider and for objects this world did not tag.
BodyCore* WorldImpl::BodyOfObject(const btCollisionObject* object) const {
  if (object->getUserIndex() == kBodyObject) {
    return static_cast<const BodyImpl*>(object->getUserPointer())->self;
  }
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<const ColliderImpl*>(object->getUserPointer())->body;
  }
  return nullptr;
}

// Maps a manifold point's index back to the collider that was hit. Callers must handle null, which
// comes back for untagged objects, for bodies without children and when no child fits the index.
ColliderCore* WorldImpl::ColliderOf(const btCollisionObject* object, int index) const {
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<const ColliderImpl*>(object->getUserPointer())->self;
  }
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyImpl*>(object->getUserPointer());
  if (body->children.empty()) return nullptr;
  // The body uses its one child's shape directly rather than a compound, so the index does not
  // name a child.
  if (body->directShape) return body->children.front();
  if (index >= 0 && index < static_cast<int>(body->children.size())) {
    return body->children[static_cast<std::size_t>(index)];
  }
  // A concave child reports triangle indices in place of its child index.
  for (ColliderCore* child : body->children) {
    if (Of(child).btShape && Of(child).btShape->isConcave()) return child;
  }
  return nullptr;
}

// Drops the pairs silently, so no Exit follows and a later touch counts as Enter. GatherEvents
// dereferences both colliders of every remembered pair, so a collider must be forgotten before it
// is destroyed. Erasing keeps the order that its merge depends on.
void WorldImpl::ForgetPairsOf(const ColliderCore* collider) {
  std::erase_if(touching, [&](const auto& entry) {
    return entry.second.a == collider || entry.second.b == collider;
  });
}

void WorldImpl::RefreshObject(btCollisionObject* object) {
  // Re-adding runs the pair filter again against everything the object overlaps.
  const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
  const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
  // Removal destroys the broadphase proxy, which is why group and mask were read beforehand. The
  // object must be in the world when this is called.
  world->removeCollisionObject(object);
  world->addCollisionObject(object, group, mask);
}

// Prepares the manifolds of one solve: removes excluded points, sets friction and bounce from the
// materials, then groups modifiable points by collider pair for the callback.
void WorldImpl::PreSolve(btPersistentManifold** manifolds, int count) {
  // Both lists refer to manifold points of a single solve, and this can run several times in one
  // step, so nothing may carry over.
  modifyPairs.clear();
  impulseCaps.clear();
  for (int m = 0; m < count; ++m) {
    btPersistentManifold* manifold = manifolds[m];
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Pairs are looked up only among those created for this manifold, since flipped_ is relative
    // to its two objects.
    const std::size_t firstPair = modifyPairs.size();
    // Counts down because removing a point moves the last one into the gap. Removing 1 of 0..3
    // puts point 3 in slot 1, and that point has already been visited.
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
      btManifoldPoint& p = manifold->getContactPoint(i);
      ColliderCore* c0 = ColliderOf(o0, p.m_index0);
      ColliderCore* c1 = ColliderOf(o1, p.m_index1);
      if (!c0 || !c1) continue;
      const auto& i0 = Of(c0);
      const auto& i1 = Of(c1);
      if (!matrix.Collides(i0.layer, i1.layer)) {
        // Children of one body may sit on different layers: drop what their layers exclude.
        manifold->removeContactPoint(i);
        continue;
      }
      // Manifold points persist across steps, so both values are recomputed for each solve. That
      // also ends the effect of a SetDynamicFriction or SetBounciness call from an earlier step.
      p.m_combinedFriction = Combine(i0.material.dynamicFriction, i1.material.dynamicFriction,
                                     i0.material.frictionCombine, i1.material.frictionCombine);
      p.m_combinedRestitution = Combine(i0.material.bounciness, i1.material.bounciness,
                                        i0.material.bounceCombine, i1.material.bounceCombine);
      // Forgets a target velocity set in an earlier step; the callback has to ask for it again
      // each time.
      p.m_contactPointFlags &= ~BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
      if (!modifyCallback || !(i0.modifiable || i1.modifiable)) continue;
      ModifiableContactPair* pair = nullptr;
      for (std::size_t k = firstPair; k < modifyPairs.size(); ++k) {
        auto& candidate = modifyPairs[k];
        // Ids are stored with the first actor in front, so a flipped candidate is compared with
        // the two sides exchanged.
        const int first = candidate.flipped_ ? i1.reportedId : i0.reportedId;
        const int second = candidate.flipped_ ? i0.reportedId : i1.reportedId;
        if (candidate.colliderInstanceId == first && candidate.otherColliderInstanceId == second) {
          pair = &candidate;
          break;
        }
      }
      if (!pair) {
        auto dynamicBody = [](const ColliderImpl& c) { return c.body && Of(c.body).Dynamic(); };
        bool flipped;
        // A dynamic body goes first: with a static floor as object 0 and a dynamic crate as object
        // 1, flipped is true. If both or neither are dynamic the lower instance id leads, so ids 7
        // and 4 also flip.
        if (dynamicBody(i0) != dynamicBody(i1)) {
          flipped = dynamicBody(i1);
        } else {
          flipped = i1.id < i0.id;
        }
        ModifiableContactPair created;
        created.flipped_ = flipped;
        created.world_ = this;
        const ColliderImpl& first = flipped ? i1 : i0;
        const ColliderImpl& second = flipped ? i0 : i1;
        created.colliderInstanceId = first.reportedId;
        created.bodyInstanceId = first.body ? Of(first.body).reportedId : 0;
        created.otherColliderInstanceId = second.reportedId;
        created.otherBodyInstanceId = second.body ? Of(second.body).reportedId : 0;
        modifyPairs.push_back(std::move(created));
        // Taken after the push, which may have moved the vector's elements; the pointer is not
        // kept past this contact.
        pair = &modifyPairs.back();
      }
      pair->points_.push_back(&p);
    }
  }
  if (modifyCallback && !modifyPairs.empty()) modifyCallback(modifyPairs);
}

btScalar ModifyingSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  // Must come before the base setup, which builds its rows from the manifold points that PreSolve
  // and the callback change.
  world_->PreSolve(manifolds, numManifolds);
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // Remembered once, before this class first replaces the row solver, so that it can be restored.
  if (!defaultLowerLimit_) defaultLowerLimit_ = getActiveConstraintRowSolverLowerLimit();
  // An earlier group in the same step may have switched to the two-sided solver, so a group
  // without caps puts the default back.
  if (world_->impulseCaps.empty()) {
    setConstraintRowSolverLowerLimit(defaultLowerLimit_);
    return result;
  }
  // Contact rows normally clamp only at zero; capped rows need the two-sided row solver.
  for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
    btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
    auto it =
        world_->impulseCaps.find(static_cast<const btManifoldPoint*>(row.m_originalContactPoint));
    if (it != world_->impulseCaps.end()) {
      row.m_upperLimit = it->second;
      // The starting impulse has to lie within the new limit too: a start of 5 under a cap of 2
      // becomes 2.
      row.m_appliedImpulse = std::min(row.m_appliedImpulse, it->second);
    }
  }
  setConstraintRowSolverLowerLimit(getActiveConstraintRowSolverGeneric());
  return result;
}

// Collects the pairs touching now, sorts them by key and merges them with the sorted pairs of the
// previous step. Keys only in the new list give Enter, keys in both give Stay, keys only in the
// old list give Exit.
void WorldImpl::GatherEvents() {
  struct Building {
    ColliderCore* a = nullptr;
    ColliderCore* b = nullptr;
    bool trigger = false;
    glm::vec3 impulse{0.0f};
    std::vector<CoreContactPoint> contacts;
  };
  // A collider pair belongs to one manifold (its two objects), so pairs are unique here.
  std::vector<std::pair<PairKey, Building>> current;
  const int manifoldCount = dispatcher->getNumManifolds();
  for (int m = 0; m < manifoldCount; ++m) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const std::size_t manifoldStart = current.size();
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      // Bullet keeps points whose surfaces have a gap between them; those further apart than the
      // slop do not count as touching.
      if (p.getDistance() > kTouchSlop) continue;
      ColliderCore* c0 = ColliderOf(o0, p.m_index0);
      ColliderCore* c1 = ColliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const auto& i0 = Of(c0);
      const auto& i1 = Of(c1);
      if (!i0.Participates() || !i1.Participates()) continue;
      if (!matrix.Collides(i0.layer, i1.layer)) continue;
      // The lower instance id becomes a, whichever object Bullet put first in the manifold.
      const bool zeroIsA = i0.id < i1.id;
      const PairKey key{std::min(i0.id, i1.id), std::max(i0.id, i1.id)};
      std::size_t at = manifoldStart;
      while (at < current.size() && !(current[at].first == key)) ++at;
      const bool fresh = at == current.size();
      if (fresh) current.emplace_back(key, Building{});
      Building& rec = current[at].second;
      if (fresh) {
        rec.a = zeroIsA ? c0 : c1;
        rec.b = zeroIsA ? c1 : c0;
        rec.trigger = i0.trigger || i1.trigger;
      }
      // A trigger pair needs its record for the phases but collects no points and no impulse.
      if (rec.trigger) continue;
      // Bullet's normal points from the manifold's second object to its first.
      const glm::vec3 normalOnFirst = ToGlm(p.m_normalWorldOnB);
      const glm::vec3 normal = zeroIsA ? normalOnFirst : -normalOnFirst;
      CoreContactPoint cp;
      cp.point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
      cp.normal = normal;
      cp.separation = p.getDistance();
      cp.impulse = p.getAppliedImpulse();
      cp.thisCollider = rec.a;
      cp.otherCollider = rec.b;
      rec.impulse += normal * cp.impulse;
      rec.contacts.push_back(cp);
    }
  }

  // A collider without a body counts as asleep, so a crate resting on a static floor goes quiet
  // once the crate sleeps.
  auto asleep = [](const ColliderCore* c) {
    const BodyCore* body = Of(const_cast<ColliderCore*>(c)).body;
    return !body || body->IsSleeping();
  };
  // Uses the velocity saved for the start of the step, because the solver has already changed the
  // current one.
  auto velocityOf = [](const ColliderCore* c) {
    const BodyCore* body = Of(const_cast<ColliderCore*>(c)).body;
    return body ? Of(const_cast<BodyCore*>(body)).stepStartVelocity : glm::vec3(0.0f);
  };
  auto makeEvent = [&](ContactPhase phase, ColliderCore* a, ColliderCore* b, bool trigger) {
    ContactEvent e;
    e.phase = phase;
    e.trigger = trigger;
    e.a = a;
    e.b = b;
    e.bodyA = Of(a).body;
    e.bodyB = Of(b).body;
    e.relativeVelocity = velocityOf(b) - velocityOf(a);
    return e;
  };

  std::sort(current.begin(), current.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  // A swept body's predictive manifold can hold a pair beside its ordinary one: one record.
  for (std::size_t i = 1; i < current.size();) {
    if (!(current[i].first == current[i - 1].first)) {
      ++i;
      continue;
    }
    Building& kept = current[i - 1].second;
    Building& extra = current[i].second;
    kept.impulse += extra.impulse;
    for (auto& cp : extra.contacts) kept.contacts.push_back(cp);
    // The index stays put, so a third record with the same key is folded into the same kept one.
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));
  }
  events.clear();
  std::vector<std::pair<PairKey, PairState>> next;
  next.reserve(current.size());
  auto prev = touching.begin();
  // Emits an Exit for each old pair whose key sorts below the limit; null flushes the rest.
  auto emitExitsBefore = [&](const PairKey* limit) {
    while (prev != touching.end() && (!limit || prev->first < *limit)) {
      // The remembered state holds only the two colliders, so the flag is read from them as they
      // are now.
      const bool trigger = Of(prev->second.a).trigger || Of(prev->second.b).trigger;
      events.push_back(makeEvent(ContactPhase::Exit, prev->second.a, prev->second.b, trigger));
      ++prev;
    }
  };
  // Example: old pairs (1,2), (1,5), (3,4) and new pairs (1,5), (2,3) give Exit (1,2), Stay (1,5),
  // Enter (2,3), Exit (3,4), which keeps the events in key order.
  for (auto& [key, rec] : current) {
    emitExitsBefore(&key);
    const bool wasTouching = prev != touching.end() && prev->first == key;
    if (wasTouching) ++prev;
    // Recorded before the sleep test below. Otherwise a resting pair would be forgotten and
    // reported as Enter on waking.
    next.emplace_back(key, PairState{rec.a, rec.b});
    // A trigger keeps reporting a resting visitor: detection zones count what stands in them.
    if (wasTouching && !rec.trigger && asleep(rec.a) && asleep(rec.b)) continue;
    ContactEvent e = makeEvent(wasTouching ? ContactPhase::Stay : ContactPhase::Enter, rec.a, rec.b,
                               rec.trigger);
    e.impulse = rec.impulse;
    e.contacts = std::move(rec.contacts);
    events.push_back(std::move(e));
  }
  emitExitsBefore(nullptr);
  // Built in key order from the sorted list, so it is ready for the next step's merge.
  touching = std::move(next);
}

// Compares the load each joint carried in the last solve with its limits. A broken joint leaves
// the Bullet world but stays in the map, and its broken flag keeps it from being reported again.
void WorldImpl::CheckJoints() {
  jointBreaks.clear();
  for (auto& [id, joint] : joints) {
    auto& j = joint->Impl();
    if (j.broken || !j.inWorld) continue;
    const glm::vec3 force = ToGlm(j.feedback.m_appliedForceBodyA);
    const glm::vec3 torque = j.AnchorTorque();
    // A load exactly at the limit still holds; either limit alone is enough to break the joint.
    if (glm::length(force) <= j.breakForce && glm::length(torque) <= j.breakTorque) continue;
    world->removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.broken = true;
    jointBreaks.push_back(JointBreakEvent{joint, j.breakForce, force, torque});
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

glm::vec3 ModifiableContactPair::GetPoint(int i) const {
  // The checked access throws std::out_of_range for a bad index; a negative one turns into a huge
  // unsigned value and fails too.
  const auto* p = static_cast<const btManifoldPoint*>(points_.at(static_cast<std::size_t>(i)));
  return (ToGlm(p->getPositionWorldOnA()) + ToGlm(p->getPositionWorldOnB())) * 0.5f;
}

glm::vec3 ModifiableContactPair::GetNormal(int i) const {
  const auto* p = static_cast<const btManifoldPoint*>(points_.at(static_cast<std::size_t>(i)));
  const glm::vec3 n = ToGlm(p->m_normalWorldOnB);
  // The stored normal points towards the manifold's first object, so it is reversed when the first
  // actor is the second object.
  return flipped_ ? -n : n;
}

float ModifiableContactPair::GetSeparation(int i) const {
  return static_cast<const btManifoldPoint*>(points_.at(static_cast<std::size_t>(i)))
      ->getDistance();
}

namespace {
btManifoldPoint& PointAt(const std::vector<void*>& points, int i) {
  return *static_cast<btManifoldPoint*>(points.at(static_cast<std::size_t>(i)));
}
}  // namespace

void ModifiableContactPair::SetNormal(int i, const glm::vec3& normal) {
  // A zero vector has no direction and falls back to straight up, as seen from the first actor;
  // the flip is applied afterwards.
  const glm::vec3 n = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  PointAt(points_, i).m_normalWorldOnB = ToBt(flipped_ ? -n : n);
}

void ModifiableContactPair::SetSeparation(int i, float separation) {
  // This is the field getDistance reads, so GetSeparation returns the new value at once.
  PointAt(points_, i).m_distance1 = separation;
}

void ModifiableContactPair::SetBounciness(int i, float bounciness) {
  PointAt(points_, i).m_combinedRestitution = bounciness;
}

void ModifiableContactPair::SetDynamicFriction(int i, float friction) {
  PointAt(points_, i).m_combinedFriction = friction;
}

// Stores the cap under the point's address, where the solver setup looks it up once its rows
// exist. A negative cap counts as 0, which means no push at all.
void ModifiableContactPair::SetMaxImpulse(int i, float maxImpulse) {
  btManifoldPoint& p = PointAt(points_, i);
  const float cap = std::max(0.0f, maxImpulse);
  world_->impulseCaps[&p] = cap;
  p.m_appliedImpulse = std::min(p.m_appliedImpulse, cap);  // no warm start beyond the cap
}

// Works through Bullet's friction rows, so the drive is limited by the point's friction. It uses
// the normal as it is now, so a SetNormal for the same point belongs before it.
void ModifiableContactPair::SetTargetVelocity(int i, const glm::vec3& velocity) {
  btManifoldPoint& p = PointAt(points_, i);
  const btVector3 n = p.m_normalWorldOnB;
  // The solver drives the first manifold object's surface relative to the second's.
  btVector3 v = ToBt(flipped_ ? -velocity : velocity);
  // Removes the part along the normal: with n = (0,1,0), a velocity of (3,2,0) becomes (3,0,0) and
  // the speed is 3.
  v -= n * n.dot(v);
  const btScalar speed = v.length();
  // Nothing is left along the plane, so the solver picks its own friction directions again, and
  // the division below is avoided.
  if (speed < SIMD_EPSILON) {
    p.m_contactPointFlags &= ~BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
    return;
  }
  p.m_lateralFrictionDir1 = v / speed;
  p.m_lateralFrictionDir2 = n.cross(p.m_lateralFrictionDir1);
  p.m_contactMotion1 = speed;
  // The second direction has a target of zero, so friction there resists sideways drift.
  p.m_contactMotion2 = 0;
  p.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<WorldImpl>(this, settings)) {}

// Defined here because destroying the unique_ptr needs the full WorldImpl type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const {
  return impl_->settings;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  impl_->settings.gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  // Rigid bodies in Bullet hold their own gravity, so each one is brought up to date after the
  // world value changes.
  for (auto& [id, body] : impl_->bodies) Of(body).ApplyFlags();
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
  impl_->settings.queriesHitTriggers = hit;
}
CollisionMatrix& PhysicsWorld::Matrix() {
  return impl_->matrix;
}
const CollisionMatrix& PhysicsWorld::Matrix() const {
  return impl_->matrix;
}

void PhysicsWorld::Step(float dt) {
  // Written as a negated comparison so that NaN is rejected as well; infinity is caught by the
  // second test.
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    throw std::invalid_argument("PhysicsWorld::Step: step length must be positive, got " +
                                std::to_string(dt));
  }
  auto& w = *impl_;
  w.lastDt = dt;
  ++w.stepCount;
  for (auto& [id, body] : w.bodies) Of(body).PreStep(dt);
  // With zero substeps Bullet advances by exactly dt in one step and does not accumulate leftover
  // time.
  w.world->stepSimulation(dt, 0, dt);
  for (auto& [id, body] : w.bodies) {
    // Has to follow the simulation, when the bodies have their new poses, and precede the box
    // update below.
    for (ColliderCore* c : Of(body).colliders) Of(c).SyncFollower();
  }
  w.world->updateAabbs();
  w.CheckJoints();
  w.GatherEvents();
}

int PhysicsWorld::StepCount() const {
  return impl_->stepCount;
}
// The vector is refilled by each Step, so callers who need the records longer must copy them.
const std::vector<ContactEvent>& PhysicsWorld::Events() const {
  return impl_->events;
}
const std::vector<JointBreakEvent>& PhysicsWorld::JointBreaks() const {
  return impl_->jointBreaks;
}

// An empty callback switches the hook off; PreSolve then builds no pairs but still applies layers
// and materials.
void PhysicsWorld::SetContactModifyCallback(ContactModifyCallback callback) {
  impl_->modifyCallback = std::move(callback);
}

int PhysicsWorld::BodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}

}  // namespace engine::physics
