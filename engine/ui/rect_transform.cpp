/*
 * Solves UI rectangles from anchors, pivot and size delta, asking each parent rectangle in turn up
 * to the root; no solved rectangle is cached. Most setters store their value, let
 * SyncLocalPosition write the resulting position into the Transform, and then mark the UI dirty.
 * Traffic also runs the other way: a move made directly on the Transform is found by comparing it
 * with written_ and is folded into the anchored position at the next read. The helpers at the end
 * convert between screen points and a rectangle's local space.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void RectTransform::DeclareFields(serial::Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_)
      .Add("anchorMax", &RectTransform::anchorMax_)
      .Add("pivot", &RectTransform::pivot_)
      .Add("sizeDelta", &RectTransform::sizeDelta_)
      .Add("anchoredPosition", &RectTransform::anchoredPosition_);
}

void RectTransform::Awake() {
  SyncLocalPosition();
}

void RectTransform::Changed() {
  if (scene::World* w = GetWorldPtr()) UISystem::For(*w).MarkDirty();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  // Before the first sync written_ holds no real position, and comparing with it would add the
  // whole local position as if it were a move.
  if (hasWritten_) {
    const glm::vec3& local = GetTransform().LocalPosition();
    if (local != written_) {
      // Moved through the Transform: the anchored position follows.
      anchoredPosition_ += glm::vec2(local - written_);
      // Remembered so that the move counts once: with written_ at x 10 and the Transform now at
      // 15, an anchored x of 3 becomes 8, and the next read adds nothing.
      written_ = local;
    }
  }
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  SyncLocalPosition();
  Changed();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  SyncLocalPosition();
  Changed();
}
void RectTransform::SetPivot(glm::vec2 v) {
  pivot_ = v;
  SyncLocalPosition();
  Changed();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  // An unchanged size must not dirty the UI. No sync is needed here either, since the local
  // position depends on anchors, pivot and parent but not on this rectangle's own size.
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Called for its side effect: it absorbs a pending Transform move now, which SyncLocalPosition
  // would otherwise add on top of v.
  AnchoredPosition();
  anchoredPosition_ = v;
  SyncLocalPosition();
  Changed();
}

glm::vec2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMin();
  sizeDelta_ -= offset;
  SetAnchoredPosition(AnchoredPosition() + offset * (glm::vec2(1.0f) - pivot_));
}
// The mirror case: growth is shared out by the pivot itself, so the lower-left corner holds still.
void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  SetAnchoredPosition(AnchoredPosition() + offset * pivot_);
}

void RectTransform::SetAnchorsKeepingPosition(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  const RectTransform* parent = ParentRect();
  const Rect p = parent ? parent->GetRect() : Rect{};
  // The size has to be read before the anchors change, because GetRect derives it from them.
  const Rect before = GetRect();
  const glm::vec2 pivotPoint = glm::vec2(GetTransform().LocalPosition());
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  const glm::vec2 anchorSize = (anchorMax_ - anchorMin_) * p.Size();
  // The size delta makes up the difference to the new anchor span: 100 wide in a parent 200 wide,
  // stretched to anchors 0..1, gives 100 - 200 = -100.
  sizeDelta_ = before.Size() - anchorSize;
  anchoredPosition_ = pivotPoint - AnchorReference(p);
  SyncLocalPosition();
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = ParentRect();
  const Rect p = parent ? parent->GetRect() : Rect{};
  glm::vec2 d = sizeDelta_;
  // Only the part the anchors don't supply goes into the delta: size 200 with anchors 0..0.5 in a
  // parent 300 wide gives 200 - 150 = 50.
  d[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * p.Size()[axis];
  SetSizeDelta(d);
}

const RectTransform* RectTransform::ParentRect() const {
  const scene::Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  // Only the direct parent counts. If it has no RectTransform, this rectangle is treated as a root
  // even when one exists further up.
  return parent->GetGameObject().GetComponent<RectTransform>().Get();
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const glm::vec2 aMin = parent.Min() + anchorMin_ * parent.Size();
  const glm::vec2 aMax = parent.Min() + anchorMax_ * parent.Size();
  // The pivot picks a point between the two anchors: a parent spanning -100..100 with anchors 0
  // and 1 and pivot 0.25 gives -50. When the anchors coincide the pivot has no effect.
  return aMin + (aMax - aMin) * pivot_;
}

Rect RectTransform::GetRect() const {
  glm::vec2 size = sizeDelta_;
  if (const RectTransform* parent = ParentRect()) {
    size += (anchorMax_ - anchorMin_) * parent->GetRect().Size();
  }
  // The pivot is the local origin, so size 100 with pivot 0.5 starts at -50.
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const scene::Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

void RectTransform::SyncLocalPosition() {
  // Read first, so that a move made through the Transform is kept rather than overwritten below.
  const glm::vec2 anchored = AnchoredPosition();
  const RectTransform* parent = ParentRect();
  const glm::vec2 ref = parent ? AnchorReference(parent->GetRect()) : glm::vec2(0.0f);
  scene::Transform& t = GetTransform();
  const glm::vec3 local(ref + anchored, t.LocalPosition().z);
  if (!parent && !hasWritten_) {
    // A root keeps the position it was given.
    written_ = t.LocalPosition();
    // From here on, moves of the root's Transform are noticed and reach its anchored position.
    hasWritten_ = true;
    return;
  }
  if (!parent) return;
  // Depth is left as it was; the anchored position drives only x and y.
  if (local != t.LocalPosition()) t.SetLocalPosition(local);
  // Records this class's own write, which AnchoredPosition would otherwise take for an outside
  // move.
  written_ = local;
  hasWritten_ = true;
}

bool RectTransform::TakeSizeChange(glm::vec2 size) {
  if (size == laidOutSize_) return false;
  // The remembered size starts at -1, so the first size seen is stored but reported as no change.
  const bool first = laidOutSize_.x < 0.0f;
  laidOutSize_ = size;
  return !first;
}

namespace rect_utility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const render::Camera* camera, glm::vec2& localPoint) {
  const scene::Transform& t = rect.GetTransform();
  if (!camera) {
    // The overlay case looks straight along z. The starting depth doesn't affect the result, as d
    // may be negative.
    const glm::vec3 origin(screenPoint, -1.0f);
    const glm::vec3 dir(0.0f, 0.0f, 1.0f);
    const glm::vec3 n = t.Rotation() * glm::vec3(0, 0, 1);
    const float denom = glm::dot(n, dir);
    // The plane is edge-on to the ray, so there is no single meeting point and the division would
    // blow up; localPoint stays unwritten.
    if (std::abs(denom) < 1e-6f) return false;
    const float d = glm::dot(t.Position() - origin, n) / denom;
    localPoint = glm::vec2(t.InverseTransformPoint(origin + dir * d));
    return true;
  }
  const render::Ray ray = camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
  const glm::vec3 n = t.Rotation() * glm::vec3(0, 0, 1);
  const float denom = glm::dot(n, ray.direction);
  if (std::abs(denom) < 1e-6f) return false;
  const float d = glm::dot(t.Position() - ray.origin, n) / denom;
  localPoint = glm::vec2(t.InverseTransformPoint(ray.GetPoint(d)));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                  const render::Camera* camera) {
  glm::vec2 local;
  // The order matters: local is only set once the first call has succeeded. Points exactly on an
  // edge count as inside.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.GetRect().Contains(local);
}

glm::vec2 WorldToScreenPoint(const render::Camera* camera, const glm::vec3& world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace rect_utility

}  // namespace engine::ui
