#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

// Lets a content rectangle larger than its viewport be dragged and wheeled along the allowed
// axes, kept so that it always covers the viewport (or, when smaller, sits at its start: top,
// left). Put a RectMask on the viewport to cut the content at its edge, and a graphic there to
// catch drags between the content's own graphics. The content's size comes from its own layout
// (a layout group with a content size fitter).
class ScrollRect final : public UIBehaviour,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
 public:
  scene::Ref<RectTransform> content;
  scene::Ref<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40.0f;  // viewport units per wheel step

  // Per axis (x, y): 0 at the start (left, top), 1 at the end (right, bottom); 0 while the
  // content fits.
  glm::vec2 NormalizedPosition() const;
  // Scrolls one axis (0 x, 1 y) to a position, clamped to 0..1.
  void SetNormalizedPosition(int axis, float position);
  // Moves the content by `delta` viewport units along the allowed axes, then clamps it.
  void ScrollBy(glm::vec2 delta);
  // Brings the content back inside its limits (the layout pass calls it after laying out).
  void ClampContent();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  static void DeclareFields(serial::Fields<ScrollRect>& fields);

 private:
  RectTransform& Viewport() const;
  // The raw position of one axis (outside 0..1 when the content is past a limit); 0 while the
  // content fits.
  float AxisPosition(int axis) const;
  // Content bounds in the viewport's local space.
  Rect ContentBounds() const;
  // A move in viewport units as a change of the content's anchored position.
  glm::vec2 ToContentParent(glm::vec2 delta) const;
  bool PointerInViewport(glm::vec2 screenPoint, glm::vec2& local) const;
  glm::vec2 Allowed(glm::vec2 delta) const;

  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
};

}  // namespace engine::ui
