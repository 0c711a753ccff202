/*
 * Scrolls by changing the content's anchored position, with all measuring done in the viewport's
 * local space. Drags and wheel steps are reduced to the allowed axes, converted to the space of
 * the content's parent, applied in full and then pulled back by ClampContent. No scroll position
 * is stored: it is worked out from the current rectangles each time, so it follows changes of size
 * made elsewhere.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
// Moves smaller than this are rounding, not scrolling: the layout pass clamps every time it
// runs and must not dirty the UI again for nothing.
constexpr float kEpsilon = 1e-3f;
}  // namespace

void ScrollRect::DeclareFields(serial::Fields<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform& ScrollRect::Viewport() const {
  return viewport ? *viewport : GetRectTransform();
}

Rect ScrollRect::ContentBounds() const {
  // Corners pass through world space, so scale or rotation between content and viewport is taken
  // into account.
  const scene::Transform& view = Viewport().GetTransform();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& corner : content->GetWorldCorners()) {
    const glm::vec2 p(view.InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A view spanning y -50..50 over content spanning -200..100 hides 200 units, and the top sticks
// out by 50, so y is 50 / 200 = 0.25.
float ScrollRect::AxisPosition(int axis) const {
  const Rect view = Viewport().GetRect();
  const Rect c = ContentBounds();
  const float hidden = c.Size()[axis] - view.Size()[axis];
  // Also keeps the divisions below away from zero.
  if (hidden <= kEpsilon) return 0.0f;
  // x starts at the left edge, y at the top one.
  return axis == 0 ? (view.Min().x - c.Min().x) / hidden : (c.Max().y - view.Max().y) / hidden;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  return {std::clamp(AxisPosition(0), 0.0f, 1.0f), std::clamp(AxisPosition(1), 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  if (!content || axis < 0 || axis > 1) return;
  const Rect view = Viewport().GetRect();
  const Rect c = ContentBounds();
  // Content that fits hides nothing, so whatever position is asked for, it lands at its start
  // edge.
  const float hidden = std::max(0.0f, c.Size()[axis] - view.Size()[axis]);
  const float p = std::clamp(position, 0.0f, 1.0f);
  glm::vec2 delta(0.0f);
  // The distance from the content's present start edge to the wanted one. With the view's top at
  // 50, 200 hidden and p 0.25, the content's top belongs at 100.
  delta[axis] =
      axis == 0 ? (view.Min().x - p * hidden) - c.Min().x : (view.Max().y + p * hidden) - c.Max().y;
  if (std::abs(delta[axis]) < kEpsilon) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + ToContentParent(delta));
}

void ScrollRect::ClampContent() {
  if (!content) return;
  for (int axis = 0; axis < 2; ++axis) {
    // The raw position goes in and the setter clamps it: 1.2 moves the content back to 1, while
    // 0.4 gives a move of about zero and is dropped. An axis that is switched off is left alone.
    if (axis == 0 ? horizontal : vertical) SetNormalizedPosition(axis, AxisPosition(axis));
  }
}

glm::vec2 ScrollRect::Allowed(glm::vec2 delta) const {
  return {horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
}

glm::vec2 ScrollRect::ToContentParent(glm::vec2 delta) const {
  // Converted as a vector, so scale and rotation apply but translation doesn't. The anchored
  // position is measured in the space of the content's parent, which need not be the viewport.
  const glm::vec3 world = Viewport().GetTransform().TransformVector(glm::vec3(delta, 0.0f));
  const scene::Transform* parent = content->GetTransform().Parent();
  return glm::vec2(parent ? parent->InverseTransformVector(world) : world);
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
  if (!content) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + ToContentParent(Allowed(delta)));
  ClampContent();
}

bool ScrollRect::PointerInViewport(glm::vec2 screenPoint, glm::vec2& local) const {
  Canvas* canvas = GetComponentInParent<Canvas>().Get();
  // With no canvas above, the point is treated as on a screen-space overlay.
  const render::Camera* camera = canvas ? canvas->RootCanvas().EventCamera() : nullptr;
  return rect_utility::ScreenPointToLocalPointInRectangle(Viewport(), screenPoint, camera, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || e.button != PointerButton::Left) return;
  // From where the press was, so that the content stays under the pointer past the threshold.
  dragging_ = PointerInViewport(e.pressPosition, dragStartPointer_);
  // OnDrag measures from this fixed start. If the press didn't meet the viewport's plane,
  // dragging_ is false and the drag is ignored.
  dragStartContent_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  glm::vec2 local;
  if (!dragging_ || !content || !PointerInViewport(e.position, local)) return;
  // The whole distance since the press is applied anew each time, so clamping doesn't accumulate:
  // a pointer 50 units past the limit must come back 50 before the content moves again.
  content->SetAnchoredPosition(dragStartContent_ +
                               ToContentParent(Allowed(local - dragStartPointer_)));
  ClampContent();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  // The wheel turned down shows what lies further down: the content moves up.
  ScrollBy(-e.scrollDelta * scrollSensitivity);
}

}  // namespace engine::ui
