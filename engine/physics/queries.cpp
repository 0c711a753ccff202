/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world in terms of engine
 * colliders. The PhysicsWorld methods check their arguments, build a segment or a shape and pass a
 * callback object to Bullet. Filtering happens twice: MayAccept drops whole objects by their
 * broadphase proxy, then QueryAccepts judges the single collider behind a reported hit. Ray and
 * sweep callbacks keep the nearest hit, while overlaps gather contacts that OverlapShape sorts and
 * dedupes. CastRay takes a plain segment and a body to ignore, so other engine code can share it
 * with Raycast.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::Of;
using detail::ToBt;
using detail::ToGlm;
using detail::WorldImpl;

namespace detail {

// Final verdict on one collider, read from its current state. Null is refused here, so the result
// of a collider lookup can be passed in unchecked.
bool WorldImpl::QueryAccepts(const ColliderCore* collider, std::uint32_t mask,
                             QueryTriggerInteraction triggers) const {
  if (!collider) return false;
  const auto& c = Of(const_cast<ColliderCore*>(collider));
  if (!c.Participates()) return false;
  // Layers are bit positions: layer 3 gives 1u << 3 = 8, so mask 8 or 12 lets it through and mask
  // 4 does not.
  if (!(mask & (1u << c.layer))) return false;
  if (c.trigger && !HitTriggers(triggers)) return false;
  // A collider without a body skips this check and stays visible to queries.
  if (c.body && !Of(c.body).detectCollisions) return false;
  return true;
}

namespace {

// Cheap object-level test before any narrow-phase work.
bool MayAccept(const WorldImpl& world, const btCollisionObject* object, std::uint32_t mask,
               QueryTriggerInteraction triggers) {
  if (object->getUserIndex() == kColliderObject) {
    return world.QueryAccepts(static_cast<const ColliderImpl*>(object->getUserPointer())->self,
                              mask, triggers);
  }
  // Coarse on purpose for bodies: one shared layer bit is enough and triggers are not looked at,
  // because the collider that will be hit is not known yet. QueryAccepts settles both points once
  // it is.
  if (object->getUserIndex() == kBodyObject) {
    const auto* body = static_cast<const BodyImpl*>(object->getUserPointer());
    return (body->layerMask & mask) != 0 && body->detectCollisions;
  }
  // Objects tagged as neither kind are skipped; their user pointer must not be cast to either
  // type.
  return false;
}

// Caps the reach of Raycast and SphereCast, so an infinite maxDistance still gives a finite end
// point.
constexpr float kMaxQueryDistance = 1.0e5f;

// Keeps the nearest accepted hit of one ray. The world, mask, triggers, from and to must be set
// before the test, as they have no defaults; ignore may stay null.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const WorldImpl* world;
  std::uint32_t mask;
  QueryTriggerInteraction triggers;
  const BodyCore* ignore = nullptr;
  btVector3 from, to;
  CoreRaycastHit hit;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(*world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                     triggers);
  }

  // The returned fraction tells Bullet how far the ray still matters. A rejected hit returns the
  // old value, so colliders behind a filtered one can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Without shape info there is no child index, and -1 says so to ColliderOf.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderCore* collider = world->ColliderOf(r.m_collisionObject, child);
    if (!world->QueryAccepts(collider, mask, triggers)) return m_closestHitFraction;
    // The ignored body is dropped only here, since MayAccept knows nothing of it. A bodyless
    // collider has a null body and so never matches.
    if (ignore && Of(collider).body == ignore) return m_closestHitFraction;
    // The fraction starts at 1, so a hit exactly at the far end does not count, and of two equal
    // hits the first one stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() on a ray callback tests this pointer, so without the assignment CastRay would
    // report a miss.
    m_collisionObject = r.m_collisionObject;
    // Bullet may give the normal in the object's frame; only the rotation is applied, as a
    // direction has no position.
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.collider = collider;
    hit.body = Of(collider).body;
    hit.normal = ToGlm(normal.normalized());
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    return r.m_hitFraction;
  }
};

// Sweep counterpart of ClosestRay. Its hasHit() tests whether the closest fraction fell below 1,
// so no collision object has to be stored.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  const WorldImpl* world;
  std::uint32_t mask;
  QueryTriggerInteraction triggers;
  CoreRaycastHit hit;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(*world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                     triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    // A sphere that starts inside a collider does not report it.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderCore* collider = world->ColliderOf(r.m_hitCollisionObject, child);
    if (!world->QueryAccepts(collider, mask, triggers)) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.collider = collider;
    hit.body = Of(collider).body;
    hit.normal = ToGlm(normal.normalized());
    // Despite its name, this point arrives in world space and needs no transform.
    hit.point = ToGlm(r.m_hitPointLocal);
    return r.m_hitFraction;
  }
};

// Gathers a collider once per contact point, so found can hold duplicates until OverlapShape
// removes them.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const WorldImpl* world;
  const btCollisionObject* probe;
  std::uint32_t mask;
  QueryTriggerInteraction triggers;
  std::vector<ColliderCore*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(*world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                     triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap between the shapes; exact touching, at 0, counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side of the pair, so the other object and its child
    // index are picked by comparing with the probe.
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other =
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderCore* collider = world->ColliderOf(other, probeFirst ? index1 : index0);
    if (world->QueryAccepts(collider, mask, triggers)) found.push_back(collider);
    return 0;
  }
};

}  // namespace

// Tests the segment as given, with no length cap or argument checks. On a miss the caller's hit is
// left untouched, and a null hit asks only whether something was struck.
bool WorldImpl::CastRay(const btVector3& from, const btVector3& to, std::uint32_t mask,
                        QueryTriggerInteraction triggers, const BodyCore* ignore,
                        CoreRaycastHit* hit) const {
  ClosestRay callback;
  callback.world = this;
  callback.mask = mask;
  callback.triggers = triggers;
  callback.ignore = ignore;
  callback.from = from;
  callback.to = to;
  world->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  // The fraction runs along the segment: 0.25 of an 8 m ray is 2 m.
  callback.hit.distance = callback.m_closestHitFraction * (to - from).length();
  if (hit) *hit = callback.hit;
  return true;
}

}  // namespace detail

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           CoreRaycastHit* hit, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN fails them too and ends as a miss.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  const float distance = std::min(maxDistance, detail::kMaxQueryDistance);
  // Dividing by the length makes maxDistance a true distance: direction (0, 0, 2) with distance 10
  // ends 10 units away, not 20.
  return impl_->CastRay(ToBt(origin), ToBt(origin + direction / length * distance), layerMask,
                        triggers, nullptr, hit);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, CoreRaycastHit* hit, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
  const float distance = std::min(maxDistance, detail::kMaxQueryDistance);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction / length * distance));
  detail::ClosestSweep callback;
  callback.world = impl_.get();
  callback.mask = layerMask;
  callback.triggers = triggers;
  impl_->world->convexSweepTest(&sphere, from, to, callback, 0);
  if (!callback.hasHit()) return false;
  // This is how far the sphere's centre travels before contact, not the distance from origin to
  // hit.point.
  callback.hit.distance = callback.m_closestHitFraction * distance;
  if (hit) *hit = callback.hit;
  return true;
}

namespace {

// Every accepted collider touching `shape` placed at `pose`, in instance order, each once.
std::vector<ColliderCore*> OverlapShape(const WorldImpl& impl, btCollisionShape& shape,
                                        const btTransform& pose, std::uint32_t layerMask,
                                        QueryTriggerInteraction triggers) {
  // The probe is never added to the world; it and the borrowed shape only need to live through
  // contactTest.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  detail::OverlapCollector callback;
  callback.world = &impl;
  callback.probe = &probe;
  callback.mask = layerMask;
  callback.triggers = triggers;
  impl.world->contactTest(&probe, callback);
  auto& found = callback.found;
  // Sorting makes the order repeatable and puts duplicates side by side, which std::unique needs:
  // ids 7, 3, 7 become 3, 7, 7 and then 3, 7.
  std::sort(found.begin(), found.end(), [](const ColliderCore* a, const ColliderCore* b) {
    return a->InstanceId() < b->InstanceId();
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // found is a reference to a member, so a plain return would copy the vector.
  return std::move(found);
}

// Returns the number written, not the number found: five colliders and a span of three give 3,
// those with the lowest instance ids.
int CopyFirst(const std::vector<ColliderCore*>& all, std::span<ColliderCore*> results) {
  const std::size_t count = std::min(all.size(), results.size());
  std::copy_n(all.begin(), count, results.begin());
  return static_cast<int>(count);
}

}  // namespace

std::vector<ColliderCore*> PhysicsWorld::OverlapSphereAll(const glm::vec3& center, float radius,
                                                          std::uint32_t layerMask,
                                                          QueryTriggerInteraction triggers) const {
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  // Radius 0 is valid and acts as a point test through a tiny sphere.
  btSphereShape sphere(std::max(radius, 1e-5f));
  return OverlapShape(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                      layerMask, triggers);
}

std::vector<ColliderCore*> PhysicsWorld::OverlapCapsuleAll(const glm::vec3& point0,
                                                           const glm::vec3& point1, float radius,
                                                           std::uint32_t layerMask,
                                                           QueryTriggerInteraction triggers) const {
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  const glm::vec3 axis = point1 - point0;
  const float length = glm::length(axis);
  if (!std::isfinite(length)) return {};
  // Points this close give no usable axis, and dividing by the length below could yield NaN, so
  // the capsule becomes a sphere.
  if (length < 1e-6f) return OverlapSphereAll(point0, radius, layerMask, triggers);
  // Bullet's capsule runs along its local y between the two sphere centres.
  btCapsuleShape capsule(std::max(radius, 1e-5f), length);
  // Shortest rotation from y to the capsule's axis. For points (0, 0, 0) and (0, 0, 4), y turns
  // onto z and the pose sits at the midpoint (0, 0, 2).
  const glm::quat turn(glm::vec3(0.0f, 1.0f, 0.0f), axis / length);
  const btTransform pose(ToBt(turn), ToBt((point0 + point1) * 0.5f));
  return OverlapShape(*impl_, capsule, pose, layerMask, triggers);
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                 std::span<ColliderCore*> results, std::uint32_t layerMask,
                                 QueryTriggerInteraction triggers) const {
  // The full query runs and allocates whatever the span's size; the span only limits the copy.
  return CopyFirst(OverlapCapsuleAll(point0, point1, radius, layerMask, triggers), results);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                std::span<ColliderCore*> results, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
  return CopyFirst(OverlapSphereAll(center, radius, layerMask, triggers), results);
}

}  // namespace engine::physics
