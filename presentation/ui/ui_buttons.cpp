/*
 * Turns pointer events into button events, one control on press alone and the other on both press
 * and release.
 */
#include "presentation/ui/ui_buttons.h"

#include "engine/serial/fields.h"

namespace tarnwell::ui_system {

void UIButtonPointerDownClick::DeclareFields(engine::serial::Fields<UIButtonPointerDownClick>& f) {
  f.Inherit<engine::ui::Selectable>();
}

void UIButtonPointerDownClick::OnPointerDown(engine::ui::PointerEventData& e) {
  Selectable::OnPointerDown(e);
  ButtonClicked.Invoke();
}

void UIHoldButton::OnPointerDown(engine::ui::PointerEventData&) {
  // A second press during a hold, such as another finger, is not reported again.
  if (isHolding_) return;
  ButtonHeld.Invoke(true);
  isHolding_ = true;
}

void UIHoldButton::OnPointerUp(engine::ui::PointerEventData&) {
  ButtonHeld.Invoke(false);
  isHolding_ = false;
}

}  // namespace tarnwell::ui_system
