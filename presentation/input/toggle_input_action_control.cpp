/*
 * Forwards a UI toggle's changes as control values through a listener that lives from OnEnable to
 * OnDisable.
 */
#include "presentation/input/toggle_input_action_control.h"

#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"

namespace tarnwell::input {

void ToggleInputActionControl::DeclareFields(engine::serial::Fields<ToggleInputActionControl>& f) {
  DeclareControlPath(f, "m_ControlPath");
  f.Add("toggle", &ToggleInputActionControl::toggle);
}

void ToggleInputActionControl::OnEnable() {
  OnScreenControl::OnEnable();
  // Without a toggle listener_ stays 0, which OnDisable takes as nothing to remove.
  if (!toggle) return;
  listener_ =
      toggle->onValueChanged.AddListener([this](bool on) { SendValueToControl(on ? 1.0f : 0.0f); });
}

void ToggleInputActionControl::OnDisable() {
  OnScreenControl::OnDisable();
  SendValueToControl(0.0f);
  // Removed before ToggleOff, so that resetting the toggle doesn't send a value through this
  // listener.
  if (toggle && listener_ != 0) toggle->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
  ToggleOff();
}

void ToggleInputActionControl::ToggleOff() {
  if (toggle) toggle->SetIsOn(false);
}

}  // namespace tarnwell::input
