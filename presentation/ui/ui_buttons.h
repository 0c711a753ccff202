/*
 * Offers two controls that raise events straight from pointer callbacks: one extends Selectable
 * and keeps its press handling, the other implements the pointer interfaces itself and tracks
 * whether it is held.
 */
#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace tarnwell::ui_system {

// A selectable control that fires when pressed, not when released.
class UIButtonPointerDownClick final : public engine::ui::Selectable {
 public:
  engine::ui::UIEvent<> ButtonClicked;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  static void DeclareFields(engine::serial::Fields<UIButtonPointerDownClick>& fields);
};

// Reports press (true) and release (false).
class UIHoldButton final : public engine::scene::Behaviour,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
 public:
  engine::ui::UIEvent<bool> ButtonHeld;
  // Changes after the ButtonHeld listeners have run, so inside the event it still gives the
  // previous state.
  bool IsHolding() const { return isHolding_; }
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  bool isHolding_ = false;
};

}  // namespace tarnwell::ui_system
