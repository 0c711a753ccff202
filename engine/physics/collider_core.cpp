/*
 * Turns shape descriptions into Bullet shapes and keeps each collider in its place in the world. A
 * solid collider on a body is part of that body's shape, while static colliders and triggers get a
 * collision object of their own. Changes to shape, scale, layer or trigger state pass through
 * Refresh, which rebuilds the body or the separate object; pure moves are done in place where
 * possible. Parking takes a collider out of the world but keeps its built state. The stored pose
 * is relative to the body while attached and a world pose otherwise.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/baked_mesh_data.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::ColliderImpl;
using detail::Of;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

namespace {

// Floor for box half extents and for radii, so that a size or scale of zero still gives Bullet a
// solid with some volume.
constexpr float kMinExtent = 1e-4f;
// Bullet adds a hull's margin outside its points, so a small value keeps the solid close to the
// mesh.
constexpr float kHullMargin = 0.01f;

// Negative sizes pass, since BuildShape takes absolute values. The direction must be checked
// because it is used as a vector index. Both callers run this before changing anything, so a throw
// leaves the collider unaltered.
void CheckShape(const ShapeDesc& shape) {
  auto finite = [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  if (!finite(shape.center) || !finite(shape.size) || !std::isfinite(shape.radius) ||
      !std::isfinite(shape.height)) {
    throw std::invalid_argument("collider shape has a non-finite centre, size, radius or height");
  }
  if (shape.type == ShapeType::Capsule && (shape.direction < 0 || shape.direction > 2)) {
    throw std::invalid_argument("capsule direction must be 0, 1 or 2, got " +
                                std::to_string(shape.direction));
  }
}

std::unique_ptr<btCollisionShape> MakeBox(const glm::vec3& halfExtents) {
  const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; small boxes need a smaller one.
  const float smallest = std::min({half.x, half.y, half.z});
  // One fifth of the smallest half extent, at most 0.04: a half extent of 0.05 gives 0.01, and
  // from 0.2 upwards the cap applies.
  box->setMargin(std::min(0.04f, smallest * 0.2f));
  return box;
}

}  // namespace

// Uses the signed scale, so a negative one mirrors the centre: (0,1,0) under scale (1,-2,1)
// becomes (0,-2,0). Bullet transforms carry no scale, so it has to be multiplied in here.
btTransform ColliderImpl::CenterOffset() const {
  return btTransform(btQuaternion::getIdentity(), ToBt(shape.center * scale));
}

// Applied from right to left: shape centre, collider pose, then the body's pose if there is one.
btTransform ColliderImpl::WorldShapeTransform() const {
  btTransform frame = ToBt(pose);
  if (body) frame = ToBt(body->GetPose()) * frame;
  return frame * CenterOffset();
}

// Builds btShape with the scale worked into its dimensions, so a new scale needs a new shape.
// Collision objects hold a bare pointer to btShape; after this call they must be given the new
// one. A missing or empty mesh leaves btShape null.
void ColliderImpl::BuildShape() {
  btShape.reset();
  const glm::vec3 s = glm::abs(scale);
  const float maxScale = std::max({s.x, s.y, s.z});
  switch (shape.type) {
    case ShapeType::Box:
      btShape = MakeBox(shape.size * s * 0.5f);
      break;
    // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 under scale (1,2,3)
    // becomes 1.5.
    case ShapeType::Sphere:
      btShape =
          std::make_unique<btSphereShape>(std::max(kMinExtent, std::abs(shape.radius) * maxScale));
      break;
    case ShapeType::Capsule: {
      // The radius grows with the larger scale of the two axes across the capsule, the height with
      // the scale along it.
      const int axis = shape.direction;
      const float r = std::max(
          kMinExtent, std::abs(shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]));
      // Bullet wants the length between the cap centres. Height 2 with radius 0.5 gives 1; height
      // 0.5 with the same radius would give -0.5 and is raised to 0, a sphere.
      const float cylinder = std::max(0.0f, std::abs(shape.height) * s[axis] - 2.0f * r);
      if (axis == 0) {
        btShape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      } else if (axis == 1) {
        btShape = std::make_unique<btCapsuleShape>(r, cylinder);
      } else {
        btShape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      }
      break;
    }
    case ShapeType::Mesh: {
      const auto& mesh = shape.mesh;
      if (!mesh || mesh->IsEmpty()) break;
      // A moving, responding body cannot carry a concave mesh: it uses the hull instead.
      const bool convex = shape.convex || (body && !body->IsKinematic());
      if (convex) {
        // Bakes a hull only if neither the shared mesh nor an earlier local bake has one.
        // localBake lasts until SetShape, so a body switching between kinematic and dynamic does
        // not bake each time.
        if (!mesh->IsConvex() && (!localBake || !localBake->IsConvex())) {
          localBake = BakedMesh::Bake(mesh->Positions(), mesh->Indices(), true);
        }
        const BakedMesh& hullSource = mesh->IsConvex() ? *mesh : *localBake;
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounding box update, which recalcLocalAabb then does once for the
        // whole hull.
        for (const glm::vec3& p : hullSource.HullPoints()) hull->addPoint(ToBt(p * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        btShape = std::move(hull);
      } else {
        if (mesh->IsConvex() && (!localBake || localBake->IsConvex())) {
          localBake = BakedMesh::Bake(mesh->Positions(), mesh->Indices(), false);
        }
        const BakedMesh& treeSource = mesh->IsConvex() ? *localBake : *mesh;
        // The scaled shape refers to the tree without owning it; shape.mesh or localBake must stay
        // alive as long as btShape uses it.
        btShape = std::make_unique<btScaledBvhTriangleMeshShape>(treeSource.Data().tree.get(),
                                                                 ToBt(scale));
      }
      break;
    }
  }
}

void ColliderImpl::RemoveStandalone() {
  if (object && objectInWorld && world) world->world->removeCollisionObject(object.get());
  objectInWorld = false;
}

// Gives a separate collision object to colliders without a body and to triggers. A solid collider
// on a body gets none, and one left over from an earlier state is removed.
void ColliderImpl::PlaceStandalone() {
  const bool standalone = !body || trigger;
  if (!world || !standalone || !Participates() || parked) {
    RemoveStandalone();
    return;
  }
  // Bullet computes the bounding box and files the filter values when an object is added, so
  // taking it out and adding it again makes the new shape, flags and pose count.
  RemoveStandalone();
  if (!object) {
    object = std::make_unique<btCollisionObject>();
    object->setUserPointer(this);
    object->setUserIndex(kColliderObject);
  }
  int flags = 0;
  if (body) {
    // A trigger on a body is moved by SyncFollower and not by the solver, hence kinematic. Without
    // contact response it overlaps but pushes nothing.
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  object->setCollisionFlags(flags);
  object->setCollisionShape(btShape.get());
  object->setWorldTransform(WorldShapeTransform());
  object->setInterpolationWorldTransform(object->getWorldTransform());
  // Static colliders never start narrow-phase work themselves; a waking body does.
  object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Group 1 with a mask of all bits lets Bullet's own group filter pass these objects; the
  // collider's layer plays no part in these two values.
  world->world->addCollisionObject(object.get(), 1, -1);
  objectInWorld = true;
}

void ColliderImpl::SyncFollower() {
  if (!body || !objectInWorld) return;
  SyncFollowerTo(body->GetPose());
}

// Takes the body pose from the caller, so the trigger can be set to a pose other than the one
// GetPose returns. The broadphase box is updated at once, as overlaps would otherwise be sought at
// the old place.
void ColliderImpl::SyncFollowerTo(const Pose& bodyPose) {
  if (!body || !objectInWorld) return;
  object->setWorldTransform(ToBt(bodyPose) * ToBt(pose) * CenterOffset());
  world->world->updateSingleAabb(object.get());
}

// Entry point after a change to the shape or its role. An attached collider leaves the work to its
// body, whose compound it may be part of; a free one rebuilds itself.
void ColliderImpl::Refresh() {
  if (body) {
    Of(body).Rebuild();
  } else {
    BuildShape();
    PlaceStandalone();
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

ColliderCore::ColliderCore(PhysicsWorld& world, const ShapeDesc& shape)
    : impl_(std::make_unique<ColliderImpl>()) {
  // Comes before the registration below, so a bad shape throws without leaving an entry in the
  // world.
  detail::CheckShape(shape);
  auto& c = *impl_;
  c.world = &world.Impl();
  c.self = this;
  c.id = c.world->NewId();
  c.reportedId = c.id;
  c.shape = shape;
  c.world->colliders.Insert(c.id, this);
  c.Refresh();
}

ColliderCore::~ColliderCore() {
  auto& c = *impl_;
  // The destructor first drops the recorded pairs, then leaves the body, then the world's tables.
  if (c.world) c.world->ForgetPairsOf(this);
  if (c.body) {
    auto& b = Of(c.body);
    std::erase(b.colliders, this);
    c.RemoveStandalone();
    BodyCore* body = c.body;
    // Cleared before Rebuild, with the list entry already erased, so the body's new shape no
    // longer includes this collider.
    c.body = nullptr;
    Of(body).Rebuild();
  }
  c.RemoveStandalone();
  if (c.world) {
    c.world->colliders.Erase(c.id);
    if (c.parked) std::erase(c.world->parkedColliders, this);
  }
}

// Takes the collider out of the world but keeps its shape and id for Unpark. It stays attached if
// its body is parked or about to be; otherwise it leaves the body and keeps its last world pose as
// a free collider. A second call does nothing.
void ColliderCore::Park(bool bodyParksToo) {
  auto& c = *impl_;
  if (c.parked) return;
  if (c.world) {
    c.world->ForgetPairsOf(this);
    c.world->colliders.Erase(c.id);
    c.world->parkedColliders.push_back(this);
  }
  c.RemoveStandalone();
  c.parked = true;
  if (c.body && !Of(c.body).parked && !bodyParksToo) {
    // Its body stays in the world without it.
    const Pose at = WorldPose();
    BodyCore* body = c.body;
    std::erase(Of(body).colliders, this);
    c.body = nullptr;
    c.pose = at;
    Of(body).Rebuild();
  }
}

bool ColliderCore::IsParked() const {
  return impl_->parked;
}

void ColliderCore::Unpark() {
  auto& c = *impl_;
  if (!c.parked) return;
  c.parked = false;
  if (c.world) {
    c.world->Rejoin(c.world->colliders, c.world->parkedColliders, this, c.id, c.reportedId);
  }
  // A collider without a body is built anew. If the body is still parked, nothing is placed here.
  if (!c.body) {
    c.Refresh();
  } else if (!Of(c.body).parked) {
    c.PlaceStandalone();  // a trigger follows its body; a solid one is in the body's shape
  }
}

int ColliderCore::InstanceId() const {
  return impl_->id;
}
PhysicsWorld* ColliderCore::World() const {
  return impl_->world ? impl_->world->self : nullptr;
}
const ShapeDesc& ColliderCore::Shape() const {
  return impl_->shape;
}

void ColliderCore::SetShape(const ShapeDesc& shape) {
  detail::CheckShape(shape);
  impl_->shape = shape;
  // The local bake came from the previous mesh and must not serve the new one.
  impl_->localBake.reset();
  impl_->Refresh();
}

void ColliderCore::SetBakedMesh(std::shared_ptr<const BakedMesh> mesh) {
  ShapeDesc shape = impl_->shape;
  shape.type = ShapeType::Mesh;
  shape.mesh = std::move(mesh);
  SetShape(shape);
}

bool ColliderCore::Enabled() const {
  return impl_->enabled;
}
void ColliderCore::SetEnabled(bool enabled) {
  if (impl_->enabled == enabled) return;
  impl_->enabled = enabled;
  // Needed only when switching off, since a disabled collider can have no pairs to carry on.
  if (!enabled && impl_->world) impl_->world->ForgetPairsOf(this);
  impl_->Refresh();
}

bool ColliderCore::IsTrigger() const {
  return impl_->trigger;
}
void ColliderCore::SetTrigger(bool trigger) {
  if (impl_->trigger == trigger) return;
  impl_->trigger = trigger;
  // Existing pairs belong to the former role. Refresh then moves a collider on a body between the
  // body's shape and an object of its own.
  if (impl_->world) impl_->world->ForgetPairsOf(this);
  impl_->Refresh();
}

const PhysicMaterial& ColliderCore::Material() const {
  return impl_->material;
}
void ColliderCore::SetMaterial(const PhysicMaterial& material) {
  // No Refresh: neither the Bullet shape nor its placement depends on the material.
  impl_->material = material;
}

int ColliderCore::Layer() const {
  return impl_->layer;
}
void ColliderCore::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("physics layer " + std::to_string(layer) + " outside 0..31");
  }
  // An unchanged layer returns early, because Refresh on an attached collider would rebuild its
  // whole body.
  if (impl_->layer == layer) return;
  impl_->layer = layer;
  impl_->Refresh();
}

bool ColliderCore::HasModifiableContacts() const {
  return impl_->modifiable;
}
void ColliderCore::SetHasModifiableContacts(bool modifiable) {
  impl_->modifiable = modifiable;
}

// Attached, it converts the pose to the body's frame and leaves the rest to AttachTo. Free, it
// rebuilds only when the scale differs, as that is part of the shape; a mere move shifts the
// object and its broadphase box.
void ColliderCore::SetWorldPose(const Pose& pose, const glm::vec3& scale) {
  auto& c = *impl_;
  if (c.body) {
    // Attached: keep the pose relative to the body.
    const Pose bodyPose = c.body->GetPose();
    const glm::quat inverse = glm::inverse(bodyPose.rotation);
    AttachTo(c.body, Pose{inverse * (pose.position - bodyPose.position), inverse * pose.rotation},
             scale);
    return;
  }
  const bool rescale = scale != c.scale;
  c.pose = pose;
  c.scale = scale;
  if (rescale) {
    c.Refresh();
  } else if (c.objectInWorld) {
    c.object->setWorldTransform(c.WorldShapeTransform());
    c.world->world->updateSingleAabb(c.object.get());
  }
}

// Moves the collider to a body, within it, or off it when body is null. localPose is relative to
// the body, or a world pose without one.
void ColliderCore::AttachTo(BodyCore* body, const Pose& localPose, const glm::vec3& scale) {
  auto& c = *impl_;
  if (body && body->World() != World()) {
    throw std::invalid_argument("a collider can only be attached to a body of its own world");
  }
  if (c.body == body) {
    const bool sameScale = c.scale == scale;
    const bool same =
        sameScale && c.pose.position == localPose.position && c.pose.rotation == localPose.rotation;
    c.pose = localPose;
    c.scale = scale;
    // An identical pose and scale must not reach the body, so repeated calls cost it nothing.
    if (same || !body) return;
    // A child that only moved within its body (an animated part) is moved in place, keeping the
    // body's contacts and mass properties; anything else rebuilds the body.
    if (!sameScale || !Of(body).MoveChild(this)) Of(body).Rebuild();
    return;
  }
  if (c.body) {
    BodyCore* old = c.body;
    // The old body is rebuilt without this collider before the new one takes it, so the two never
    // share it.
    std::erase(Of(old).colliders, this);
    c.body = nullptr;
    Of(old).Rebuild();
  }
  c.body = body;
  c.pose = localPose;
  c.scale = scale;
  if (body) {
    Of(body).colliders.push_back(this);
    // A collider that stood free has an object in the world, which would otherwise collide
    // alongside the body.
    c.RemoveStandalone();
  }
  c.Refresh();
}

BodyCore* ColliderCore::AttachedBody() const {
  return impl_->body;
}

// With the body at (10,0,0) turned 90 degrees about y, the local position (2,0,0) turns to
// (0,0,-2) and gives (10,0,-2).
Pose ColliderCore::WorldPose() const {
  const auto& c = *impl_;
  if (!c.body) return c.pose;
  const Pose b = c.body->GetPose();
  return Pose{b.position + b.rotation * c.pose.position, b.rotation * c.pose.rotation};
}

glm::vec3 ColliderCore::Scale() const {
  return impl_->scale;
}

namespace {

// The shape's box in the collider's own frame, scale applied.
Bounds LocalBox(const ColliderImpl& c) {
  // Extents use the absolute scale, while the centre keeps the sign so that mirroring moves it to
  // the other side.
  const glm::vec3 s = glm::abs(c.scale);
  const glm::vec3 center = c.shape.center * c.scale;
  const float maxScale = std::max({s.x, s.y, s.z});
  switch (c.shape.type) {
    case ShapeType::Box:
      return Bounds{center, glm::abs(c.shape.size * s) * 0.5f};
    case ShapeType::Sphere:
      return Bounds{center, glm::vec3(std::abs(c.shape.radius) * maxScale)};
    case ShapeType::Capsule: {
      const int axis = c.shape.direction;
      const float r = std::abs(c.shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      glm::vec3 extents(r);
      extents[axis] = std::max(r, std::abs(c.shape.height) * s[axis] * 0.5f);
      return Bounds{center, extents};
    }
    case ShapeType::Mesh: {
      if (!c.shape.mesh || c.shape.mesh->IsEmpty()) return Bounds{center, glm::vec3(0.0f)};
      const Bounds local = c.shape.mesh->LocalBounds();
      const glm::vec3 a = local.min() * c.scale;
      const glm::vec3 b = local.max() * c.scale;
      // A negative scale swaps the corners: a range of -1 to 3 times -2 gives 2 and -6, put in
      // order here as -6 to 2.
      return Bounds::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
  }
  return {};
}

// Finds which corner, edge or face region p projects to. With a (0,0,0), b (1,0,0), c (0,1,0) and
// p (0.25,-1,5), d1 is 0.25, d3 is -0.75 and vc is -1, so edge ab wins at 0.25 / 1 and the result
// is (0.25,0,0).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c) {
  // Ericson, Real-Time Collision Detection, 5.1.5.
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // Inside the face, va, vb and vc are in proportion to the weights of a, b and c. For p
  // (0.25,0.25,1) in the same triangle they are 0.5, 0.25 and 0.25, giving (0.25,0.25,0).
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

Bounds ColliderCore::GetBounds() const {
  const auto& c = *impl_;
  if (!c.enabled) return Bounds{WorldPose().position, glm::vec3(0.0f)};
  const Bounds local = LocalBox(c);
  const Pose pose = WorldPose();
  const glm::mat3 r = glm::mat3_cast(pose.rotation);
  // The absolute rotation matrix gives the smallest axis-aligned box around the turned local one:
  // extents (1,2,3) turned 90 degrees about z become (2,1,3).
  const glm::mat3 absR(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
  return Bounds{pose.position + r * local.center, absR * local.extents};
}

// Works in the collider's unrotated frame with the scale applied to the shape, except for convex
// meshes, which Bullet measures in world space.
glm::vec3 ColliderCore::ClosestPoint(const glm::vec3& point) const {
  const auto& c = *impl_;
  const Pose pose = WorldPose();
  const glm::quat inverse = glm::inverse(pose.rotation);
  const glm::vec3 local = inverse * (point - pose.position);  // collider frame, scaled geometry
  const glm::vec3 center = c.shape.center * c.scale;
  const glm::vec3 s = glm::abs(c.scale);
  auto toWorld = [&](const glm::vec3& p) { return pose.position + pose.rotation * p; };
  switch (c.shape.type) {
    case ShapeType::Box: {
      const glm::vec3 half = glm::abs(c.shape.size * s) * 0.5f;
      return toWorld(glm::clamp(local, center - half, center + half));
    }
    case ShapeType::Sphere: {
      const float r = std::abs(c.shape.radius) * std::max({s.x, s.y, s.z});
      const glm::vec3 d = local - center;
      const float len = glm::length(d);
      // Returning early for points inside also avoids dividing by a length of zero at the centre.
      return len <= r ? point : toWorld(center + d * (r / len));
    }
    case ShapeType::Capsule: {
      const int axis = c.shape.direction;
      const float r = std::abs(c.shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      // Kept at 0 or above because std::clamp needs its lower bound not to exceed the upper.
      // Height 2 and radius 0.5 give 0.5.
      const float halfSegment = std::max(0.0f, std::abs(c.shape.height) * s[axis] * 0.5f - r);
      glm::vec3 onAxis = center;
      onAxis[axis] =
          std::clamp(local[axis], center[axis] - halfSegment, center[axis] + halfSegment);
      const glm::vec3 d = local - onAxis;
      const float len = glm::length(d);
      return len <= r ? point : toWorld(onAxis + d * (r / len));
    }
    case ShapeType::Mesh: {
      // Without a built shape there is no surface to measure against.
      if (!c.btShape) return point;
      if (c.btShape->isConvex()) {
        btGjkEpaSolver2::sResults result;
        const btTransform t = c.WorldShapeTransform();
        // Treats the point as a sphere of radius 0. A distance of 0 or less means it touches or
        // lies inside; otherwise witnesses[0] is the nearest point on the hull, already in world
        // space.
        const btScalar distance = btGjkEpaSolver2::SignedDistance(
            ToBt(point), 0, static_cast<const btConvexShape*>(c.btShape.get()), t, result);
        return distance <= 0 ? point : ToGlm(result.witnesses[0]);
      }
      const auto positions = c.shape.mesh->Positions();
      const auto indices = c.shape.mesh->Indices();
      glm::vec3 best = point;
      float bestDistance = std::numeric_limits<float>::infinity();
      // Tries each triangle in turn, so the cost grows with the mesh. A concave mesh is a surface
      // without an inside: a point within a closed one still moves to the nearest face. Leftover
      // indices that form no full triangle are ignored.
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 q = ClosestOnTriangle(local, positions[indices[i]] * c.scale,
                                              positions[indices[i + 1]] * c.scale,
                                              positions[indices[i + 2]] * c.scale);
        // Squared distances order the same way as true ones and save a square root per triangle.
        const float d = glm::dot(q - local, q - local);
        if (d < bestDistance) {
          bestDistance = d;
          best = q;
        }
      }
      return bestDistance == std::numeric_limits<float>::infinity() ? point : toWorld(best);
    }
  }
  return point;
}

}  // namespace engine::physics

namespace engine::physics {
// Changes only the reported id. The world's tables stay keyed by c.id, which Park and the
// destructor use to erase the entry.
void ColliderCore::SetReportedInstanceId(int id) {
  impl_->reportedId = id;
}
}  // namespace engine::physics
