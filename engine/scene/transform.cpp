/*
 * Stores each pose relative to the parent and derives the world matrix and rotation on demand.
 * Local setters write a field and mark the subtree dirty; world getters go through UpdateWorld,
 * which refreshes the parents first and caches the result. World setters convert their argument
 * into the parent's space and end in the local setters. The hierarchy is kept twice, as a parent
 * pointer and as an ordered list held by the parent or, for a root, by its scene, so reparenting
 * has to change both.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

// Divides per axis. A divisor within 1e-12 of zero gives 0 instead of infinity, so a parent
// flattened on one axis does not put infinities into a child's scale.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = std::abs(b[i]) > 1e-12f ? a[i] / b[i] : 0.0f;
  return out;
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative remainder such as -1e-9 rounds to exactly 360 when 360 is added, so a second
  // test is needed to keep the range half-open.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // m is column-major: element (row r, column c) is m[c][r]. M = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Row 1 of column 2 is -sin(x). Rounding can push it just past 1, where asin would return NaN,
  // hence the clamp.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch cos(x) nears zero. It is a factor of both arguments in each
  // atan2 below, so y and z could no longer be told apart.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining turn into y.
    z = 0.0f;
    // With z taken as 0, column 0 of the matrix is (cos y, 0, -sin y), which gives y directly.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin and atan2 return signed angles; a pitch of -90 comes out as 270.
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Builds the rotation whose +z axis is `forward`. A zero-length `forward` gives the identity; `up`
// only fixes the roll and need not be perpendicular.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Looking along `up`: any right axis perpendicular to the view will do.
    x = glm::cross(std::abs(z.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  // The columns are the images of the x, y and z axes, so their order here decides which axis ends
  // up facing forward.
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::MarkDirty() {
  // This shortcut holds because UpdateWorld cleans parents before children, so a clean transform
  // does not sit below a dirty one.
  if (dirty_) return;  // a dirty transform's descendants are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Scale acts first, then rotation, then translation: with position (5,0,0) and scale 2, the
  // local point (1,0,0) lands at (7,0,0).
  glm::mat4 local =
      glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    // The rotation is accumulated on its own because the matrix also contains scale and cannot be
    // read back as a pure rotation.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

glm::vec3 Transform::Position() const {
  UpdateWorld();
  return glm::vec3(localToWorld_[3]);
}

// Takes the world point back through the parent's matrix. Under a parent at (10,0,0) with scale 2,
// world (14,0,0) is stored as local (2,0,0).
void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(
      parent_ ? glm::vec3(glm::inverse(parent_->LocalToWorldMatrix()) * glm::vec4(p, 1)) : p);
}

glm::quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& r) {
  // World rotation is parent * local, so the local part is inverse(parent) * world.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::LossyScale() const {
  UpdateWorld();
  // Undoing the world rotation leaves the scale on the diagonal; off-diagonal skew is dropped.
  // Reading the diagonal instead of column lengths keeps the sign of a mirrored axis.
  const glm::mat3 m = glm::mat3_cast(glm::inverse(worldRotation_)) * glm::mat3(localToWorld_);
  return {m[0][0], m[1][1], m[2][2]};
}

void Transform::SetForward(const glm::vec3& forward) {
  SetRotation(LookRotation(forward));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
  return Rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(Rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  // A w of 0 leaves the translation column out, unlike the 1 used for points.
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(v, 0));
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
  // Self turns the delta but does not scale it: an object turned 90 degrees about y and moved by
  // (0,0,1) travels one world unit along +x.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's axes.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point: around the origin, 90 degrees about y takes (0,0,2) to
  // (2,0,0). The same turn is then applied to the object itself, so it keeps the same side towards
  // the point.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 forward = target - Position();
  // Standing on the target gives no direction; the rotation is kept, where LookRotation would
  // reset it to the identity.
  if (glm::length(forward) < 1e-12f) return;
  SetRotation(LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
  LookAt(target.Position(), worldUp);
}

// Returns the live list that holds this transform, so callers edit the hierarchy through it. If
// the scene lookup finds nothing they get an emptied scratch list, in which a search or erase
// finds nothing.
std::vector<Transform*>& Transform::SiblingList() const {
  if (parent_) return parent_->children_;
  GameObject& go = GetGameObject();
  auto* scene = go.GetWorld().Scenes().Find(go.scene_);
  if (!scene) {
    static thread_local std::vector<Transform*> none;
    none.clear();
    return none;
  }
  return scene->roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject& go = GetGameObject();
  World& world = go.GetWorld();
  // A cycle would make each walk up the parents endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    LogError("cannot put '" + go.Path() + "' under its own descendant '" +
             parent->GetGameObject().Path() + "'");
    return;
  }
  if (go.destroying_ || (parent && parent->GetGameObject().destroying_)) {
    LogError("cannot change the parent of '" + go.Path() +
             "': an object involved is being destroyed");
    return;
  }
  if (parent && parent->GetGameObject().scene_ == 0 && go.scene_ != 0) {
    LogError("cannot put the live object '" + go.Path() + "' under the template '" +
             parent->GetGameObject().Path() + "'");
    return;
  }
  // The world pose has to be read before the links change, since it is computed through the old
  // parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();

  // SiblingList follows parent_, so the old list must be fetched before parent_ is overwritten.
  auto& oldSiblings = SiblingList();
  std::erase(oldSiblings, this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    world.SetSceneRecursive(go, parent->GetGameObject().scene_);
  } else if (auto* scene = world.Scenes().Find(go.scene_)) {
    scene->roots.push_back(this);
  }
  MarkDirty();
  if (worldPositionStays) {
    // The fields are written directly because the transform is already dirty and only the parent's
    // matrices are read here. Without worldPositionStays the local values stay and the object
    // moves with its new parent.
    if (parent) {
      localPosition_ =
          glm::vec3(glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(position, 1));
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
      localScale_ = SafeDivide(scale, parent->LossyScale());
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  // Comes last because it can run callbacks, which should see the finished links and pose.
  world.RefreshHierarchy(go);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("child " + std::to_string(index) + " of '" + GetGameObject().Path() +
                            "' does not exist (it has " + std::to_string(children_.size()) + ")");
  }
  return *children_[index];
}

// Consumes one name per level, looking only at direct children and taking the first sibling that
// matches, without going back to try another. "Arm/Hand" finds Arm, then Hand among Arm's
// children. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->GetGameObject().Name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop runs over a copy.
  const auto children = children_;
  for (Transform* c : children) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  const auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The range is that of the list without this transform: moving A in [A,B,C] to 2 leaves [B,C]
  // and inserts at the end. An index of 9 is clamped to the same place.
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

}  // namespace engine::scene
