/*
 * Carries a scene object's shape, settings and pose into a ColliderCore. OnEnable revives the
 * parked core or builds one from Shape(), pushes the stored settings into it, finds its body and
 * registers with the physics system; OnDisable parks the core again. In between, Sync compares the
 * transform with the seen values and forwards only real changes. Those values are relative to the
 * body while attached and in world space otherwise, so they must change together with body_.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace engine::physics {

namespace {

// Attached poses come from two transforms and carry rounding: changes below these do not rebuild
// the body.
constexpr float kPositionTolerance = 1e-5f;
constexpr float kRotationTolerance = 1e-6f;

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

bool Near(const glm::quat& a, const glm::quat& b) {
  return 1.0f - std::abs(glm::dot(a, b)) <= kRotationTolerance;
}

// The nearest Rigidbody in the simulation on the object or above it (or switching on with it).
Rigidbody* BodyFor(scene::GameObject& object) {
  for (scene::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const auto& body : t->GetGameObject().GetComponents<Rigidbody>()) {
      // A Rigidbody with no core to offer is passed over, and the search goes on upwards.
      if (body->CoreForColliders()) return body.Get();
    }
  }
  return nullptr;
}

}  // namespace

// The member names double as the JSON keys, so renaming one breaks saved data; a missing key keeps
// the default of a fresh PhysicMaterial.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PhysicMaterial, dynamicFriction, staticFriction,
                                                bounciness, frictionCombine, bounceCombine)

void Collider::DeclareFields(serial::Fields<Collider>& f) {
  f.Add("isTrigger", &Collider::isTrigger_)
      .Add("material", &Collider::material_)
      .Add("hasModifiableContacts", &Collider::hasModifiableContacts_);
}

void BoxCollider::DeclareFields(serial::Fields<BoxCollider>& f) {
  f.Inherit<Collider>().Add("center", &BoxCollider::center_).Add("size", &BoxCollider::size_);
}

void SphereCollider::DeclareFields(serial::Fields<SphereCollider>& f) {
  f.Inherit<Collider>()
      .Add("center", &SphereCollider::center_)
      .Add("radius", &SphereCollider::radius_);
}

void CapsuleCollider::DeclareFields(serial::Fields<CapsuleCollider>& f) {
  f.Inherit<Collider>()
      .Add("center", &CapsuleCollider::center_)
      .Add("radius", &CapsuleCollider::radius_)
      .Add("height", &CapsuleCollider::height_)
      .Add("direction", &CapsuleCollider::direction_);
}

void MeshCollider::DeclareFields(serial::Fields<MeshCollider>& f) {
  f.Inherit<Collider>().Add("convex", &MeshCollider::convex_);
}

Collider::Collider() = default;

// Only the settings are copied. The cores, the system, the body and the seen values stay at their
// defaults, and the copy gets its own when it is enabled.
Collider::Collider(const Collider& other)
    : scene::Behaviour(other),
      isTrigger_(other.isTrigger_),
      hasModifiableContacts_(other.hasModifiableContacts_),
      material_(other.material_) {}

Collider::~Collider() {
  if (system_) system_->Remove(this);
}

void Collider::OnEnable() {
  system_ = &PhysicsSystem::For(GetWorld());
  // A core belongs to one world, so a parked one is reused only if that is still the current
  // world. It keeps the userData and reported id it was built with, which is why only the other
  // branch sets them.
  if (parked_ && parked_->World() == &system_->World()) {
    core_ = std::move(parked_);
    core_->Unpark();
  } else {
    parked_.reset();
    try {
      core_ = std::make_unique<ColliderCore>(system_->World(), Shape());
    } catch (const std::invalid_argument& e) {
      // A bad shape from a scene file: the collider stays out of the world.
      scene::LogError(scene::TypeName(typeid(*this)) + " on '" + GetGameObject().Path() +
                      "': " + e.what() + "; it collides with nothing");
      // core_ stays null and Add is skipped; the other methods test core_ before using it.
      return;
    }
    core_->userData = this;
    core_->SetReportedInstanceId(GetInstanceID());
  }
  // Setters called while switched off change only the stored fields, as core_ is null then. A
  // revived core may thus hold old settings, and they are pushed again on both paths.
  core_->SetTrigger(isTrigger_);
  core_->SetMaterial(material_);
  core_->SetHasModifiableContacts(hasModifiableContacts_);
  core_->SetLayer(GetGameObject().Layer());
  parentSeen_ = GetTransform().Parent();
  ResolveBody();
  system_->Add(this);
}

void Collider::OnDisable() {
  if (!system_) return;
  system_->Remove(this);
  if (core_) {
    // A body whose object went inactive with this one parks in the same pass: stay on it.
    const Rigidbody* body = body_.Get();
    // True keeps the core attached to the body. Otherwise the core leaves the body, which is
    // rebuilt without it and stays in the world.
    core_->Park(body && !GetGameObject().ActiveInHierarchy() &&
                !body->GetGameObject().ActiveInHierarchy());
  }
  parked_ = std::move(core_);
  body_ = {};
}

void Collider::DropParked() {
  parked_.reset();
}

bool Collider::SwitchesOnWithBody() const {
  return Enabled() && GetGameObject().ActiveInHierarchy();
}

// Looks up the body afresh and places the core, either relative to that body or in world space,
// recording the seen values Sync compares with later.
void Collider::ResolveBody() {
  if (!core_) return;
  Rigidbody* body = BodyFor(GetGameObject());
  body_ = scene::Ref<Rigidbody>(body);
  if (body) {
    PlaceAttached(*body);
    return;
  }
  const auto& t = GetTransform();
  seenPosition_ = t.Position();
  seenRotation_ = t.Rotation();
  seenScale_ = t.LossyScale();
  // Must come before SetWorldPose, which on an attached core would only work out a new pose
  // relative to the old body.
  if (core_->AttachedBody())
    core_->AttachTo(nullptr, Pose{seenPosition_, seenRotation_}, core_->Scale());
  core_->SetWorldPose(Pose{seenPosition_, seenRotation_}, seenScale_);
}

// Expresses the transform in the body's frame, without the body's scale. With the body at (10,0,0)
// turned 90 degrees about y and the collider at (10,0,-2), the difference (0,0,-2) turns back to
// the local position (2,0,0).
void Collider::PlaceAttached(Rigidbody& body) {
  const auto& t = GetTransform();
  const auto& bt = body.GetTransform();
  const glm::quat inverse = glm::inverse(bt.Rotation());
  seenPosition_ = inverse * (t.Position() - bt.Position());
  seenRotation_ = inverse * t.Rotation();
  seenScale_ = t.LossyScale();
  core_->AttachTo(body.CoreForColliders(), Pose{seenPosition_, seenRotation_}, seenScale_);
}

void Collider::Sync() {
  if (!core_) return;
  auto& go = GetGameObject();
  if (go.Layer() != core_->Layer()) core_->SetLayer(go.Layer());
  const auto& t = GetTransform();
  const void* parent = t.Parent();
  Rigidbody* body = body_.Get();
  // The body is looked up again when the object has a new parent, when the body has left the
  // simulation, or when the reference still has a handle but its Rigidbody is gone.
  if (parent != parentSeen_ || (body && !body->Core()) || (!body && body_.Handle())) {
    parentSeen_ = parent;
    ResolveBody();
    return;
  }
  if (body) {
    const auto& bt = body->GetTransform();
    const glm::quat inverse = glm::inverse(bt.Rotation());
    const glm::vec3 p = inverse * (t.Position() - bt.Position());
    const glm::quat r = inverse * t.Rotation();
    const glm::vec3 s = t.LossyScale();
    // Without the tolerance, rounding in the relative pose of a moving body would count as a
    // change at nearly each step and disturb the body for nothing.
    if (Near(p, seenPosition_, kPositionTolerance) && Near(r, seenRotation_) &&
        Near(s, seenScale_, kPositionTolerance)) {
      return;
    }
    PlaceAttached(*body);
    return;
  }
  const glm::vec3 p = t.Position();
  const glm::quat r = t.Rotation();
  const glm::vec3 s = t.LossyScale();
  // Here the values are read straight from the transform, so an object at rest gives the same
  // numbers and an exact comparison will do.
  if (p == seenPosition_ && r == seenRotation_ && s == seenScale_) return;
  seenPosition_ = p;
  seenRotation_ = r;
  seenScale_ = s;
  core_->SetWorldPose(Pose{p, r}, s);
}

// Updates a live core in place and throws the parked one away, since that still has the old shape.
void Collider::ShapeChanged() {
  if (core_) core_->SetShape(Shape());
  parked_.reset();  // built anew on switch-on
}

// Like the two setters below, stores the value for the next OnEnable and passes it on only if a
// core is live.
void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (core_) core_->SetTrigger(trigger);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  if (core_) core_->SetMaterial(material);
}

void Collider::SetHasModifiableContacts(bool modifiable) {
  hasModifiableContacts_ = modifiable;
  if (core_) core_->SetHasModifiableContacts(modifiable);
}

Bounds Collider::GetBounds() const {
  if (!core_) return Bounds{GetTransform().Position(), glm::vec3(0.0f)};
  return core_->GetBounds();
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  return core_ ? core_->ClosestPoint(point) : point;
}

// body_ is empty while the collider is switched off, so the answer then comes from a fresh search.
scene::Ref<Rigidbody> Collider::AttachedRigidbody() const {
  if (core_) return body_;
  return scene::Ref<Rigidbody>(BodyFor(GetGameObject()));
}

// ---------------------------------------------------------------------------------------------

namespace {

void CheckFinite(const glm::vec3& v, const char* what) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
    throw std::invalid_argument(std::string(what) + " must be finite");
  }
}

// The isfinite test also catches NaN, which would slip through a plain v < 0 comparison. Zero is
// accepted.
void CheckLength(float v, const char* what) {
  if (!std::isfinite(v) || v < 0.0f) {
    throw std::invalid_argument(std::string(what) + " must be a finite number >= 0, got " +
                                std::to_string(v));
  }
}

}  // namespace

// The check precedes the assignment, here and in the setters below, so a rejected value leaves the
// collider as it was.
void BoxCollider::SetCenter(const glm::vec3& center) {
  CheckFinite(center, "BoxCollider center");
  center_ = center;
  ShapeChanged();
}
// Negative sizes are accepted; the core takes their absolute value.
void BoxCollider::SetSize(const glm::vec3& size) {
  CheckFinite(size, "BoxCollider size");
  size_ = size;
  ShapeChanged();
}
ShapeDesc BoxCollider::Shape() const {
  return ShapeDesc::Box(size_, center_);
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  CheckFinite(center, "SphereCollider center");
  center_ = center;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  CheckLength(radius, "SphereCollider radius");
  radius_ = radius;
  ShapeChanged();
}
ShapeDesc SphereCollider::Shape() const {
  return ShapeDesc::Sphere(radius_, center_);
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  CheckFinite(center, "CapsuleCollider center");
  center_ = center;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  CheckLength(radius, "CapsuleCollider radius");
  radius_ = radius;
  ShapeChanged();
}
// The height includes both caps, so one below twice the radius leaves no cylinder and the capsule
// becomes a sphere.
void CapsuleCollider::SetHeight(float height) {
  CheckLength(height, "CapsuleCollider height");
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    throw std::invalid_argument("CapsuleCollider direction must be 0, 1 or 2, got " +
                                std::to_string(direction));
  }
  direction_ = direction;
  ShapeChanged();
}
ShapeDesc CapsuleCollider::Shape() const {
  return ShapeDesc::Capsule(radius_, height_, direction_, center_);
}

// An unchanged flag returns early because ShapeChanged rebuilds the shape and may bake the mesh
// again.
void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}
void MeshCollider::SetSharedMesh(std::shared_ptr<const BakedMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}
// The bake follows the flag as it is now. After a later SetConvex the same mesh is kept, and the
// core bakes the other kind for itself when needed.
void MeshCollider::SetMesh(std::span<const glm::vec3> positions, std::span<const int> indices) {
  SetSharedMesh(BakedMesh::Bake(positions, indices, convex_));
}
ShapeDesc MeshCollider::Shape() const {
  return ShapeDesc::Mesh(mesh_, convex_);
}

}  // namespace engine::physics
