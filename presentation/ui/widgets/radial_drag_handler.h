#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace tarnwell::core::ui::elements::radial_item_selector {

// Turns the pointer on the wheel's rectangle into the wheel's events: drags as they come, and
// taps below or above a band of a third of its height round its centre. The click that ends a
// drag is swallowed.
class RadialDragHandler final : public engine::scene::Behaviour,
                                public engine::ui::BeginDragHandler,
                                public engine::ui::DragHandler,
                                public engine::ui::EndDragHandler,
                                public engine::ui::PointerDownHandler,
                                public engine::ui::PointerUpHandler,
                                public engine::ui::PointerClickHandler {
 public:
  using PointerEvent = engine::ui::UIEvent<engine::ui::PointerEventData&>;
  PointerEvent OnDragEvent, OnPointerDownEvent, OnPointerUpEvent, OnBeginDragEvent, OnEndDragEvent;
  PointerEvent OnClickTop, OnClickBottom;

  bool IsDragging() const { return isDragging; }
  bool WasDragged() const { return wasDragged; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  engine::scene::Ref<engine::ui::RectTransform> rectTransform;
  bool isDragging = false;
  bool wasDragged = false;
};

}  // namespace tarnwell::core::ui::elements::radial_item_selector
