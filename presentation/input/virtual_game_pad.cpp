/*
 * Shows one layout at a time beside the common one. Start gathers the controls, turns off the
 * layouts it finds and then selects the default through SetLayout. From then on SetLayout swaps
 * layouts, and SetIsActive switches the common and current pair.
 */
#include "presentation/input/virtual_game_pad.h"

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/on_screen_control.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/game_pad_layout.h"
#include "presentation/input/toggle_input_action_control.h"

namespace tarnwell::input {

void VirtualGamePad::DeclareFields(engine::serial::Fields<VirtualGamePad>& f) {
  f.Add("defaultLayout", &VirtualGamePad::defaultLayout)
      .Add("MoveStick", &VirtualGamePad::moveStick)
      .Add("ShootButton", &VirtualGamePad::shootButton)
      .Add("AimButton", &VirtualGamePad::aimButton)
      .Add("RunButton", &VirtualGamePad::runButton)
      .Add("CommonLayout", &VirtualGamePad::commonLayout)
      .Add("WalkLayout", &VirtualGamePad::walkLayout);
}

void VirtualGamePad::Start() {
  isActive = GetGameObject().ActiveSelf();
  controls = GetGameObject().GetComponentsInChildren<IVirtualGamepadControl>(true);
  for (const auto& layout : GetGameObject().GetComponentsInChildren<GamePadLayout>()) {
    if (layout) layout->SetActive(false);
  }
  SetLayout(defaultLayout);
}

void VirtualGamePad::SetLayout(const engine::scene::Ref<GamePadLayout>& layout) {
  // Also met by a null default layout in Start, since currentLayout is still null: the call
  // returns before the common layout is switched on.
  if (layout == currentLayout) return;
  if (currentLayout) currentLayout->SetActive(false);
  if (commonLayout) commonLayout->SetActive(true);
  if (layout) layout->SetActive(true);
  currentLayout = layout;
}

void VirtualGamePad::SetIsActive(bool value) {
  // Compares with the stored flag, not with the layouts' real state, so a repeated value does no
  // work.
  if (value == isActive) return;
  isActive = value;
  if (commonLayout) commonLayout->SetActive(value);
  if (currentLayout) currentLayout->SetActive(value);
}

void VirtualGamePad::SetIgnoreUI(bool ignore) {
  // The list is filled in Start; a call before that reaches no control.
  for (const auto& control : controls) {
    if (control) control->SetIgnoreUI(ignore);
  }
}

}  // namespace tarnwell::input
