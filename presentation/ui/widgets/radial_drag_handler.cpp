/*
 * Passes pointer events on to listeners and tells a drag from a tap with two flags: OnDrag sets
 * isDragging, OnPointerUp turns it into wasDragged, and OnPointerClick uses that up. This needs
 * the release to arrive before the click.
 */
#include "presentation/ui/widgets/radial_drag_handler.h"

#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::core::ui::elements::radial_item_selector {

void RadialDragHandler::OnEnable() {
  rectTransform = GetComponent<engine::ui::RectTransform>();
}

void RadialDragHandler::OnBeginDrag(engine::ui::PointerEventData& e) {
  OnBeginDragEvent.Invoke(e);
}

void RadialDragHandler::OnEndDrag(engine::ui::PointerEventData& e) {
  OnEndDragEvent.Invoke(e);
}

void RadialDragHandler::OnDrag(engine::ui::PointerEventData& e) {
  isDragging = true;
  wasDragged = false;
  OnDragEvent.Invoke(e);
}

void RadialDragHandler::OnPointerDown(engine::ui::PointerEventData& e) {
  wasDragged = false;
  OnPointerDownEvent.Invoke(e);
}

void RadialDragHandler::OnPointerUp(engine::ui::PointerEventData& e) {
  if (isDragging) {
    isDragging = false;
    // Set before the event is raised, so its listeners can already ask WasDragged.
    wasDragged = true;
  }
  OnPointerUpEvent.Invoke(e);
}

void RadialDragHandler::OnPointerClick(engine::ui::PointerEventData& e) {
  if (wasDragged) {
    wasDragged = false;
    return;
  }
  if (!rectTransform) return;
  const float h = rectTransform->GetRect().height;
  const float dy = e.position.y - GetTransform().Position().y;
  // With a height of 300 the limit is 50: a dy of -60 raises OnClickTop, 60 raises OnClickBottom
  // and 40 raises nothing.
  if (dy < -h / 6.0f) {
    OnClickTop.Invoke(e);
  } else if (dy > h / 6.0f) {
    OnClickBottom.Invoke(e);
  }
}

}  // namespace tarnwell::core::ui::elements::radial_item_selector
