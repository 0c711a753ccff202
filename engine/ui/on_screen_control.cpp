/*
 * Sends an on-screen widget's value to the input system under its control path, and sends zero
 * there when the widget is disabled or, while active, given another path.
 */
#include "engine/ui/on_screen_control.h"

#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void OnScreenControl::SetControlPathInternal(std::string path) {
  // The old control is let go of, as when the widget is switched off.
  if (IsActiveAndEnabled()) Release();
  // Replaced only after Release, which writes zero to whatever path is still stored here.
  controlPath_ = std::move(path);
}

void OnScreenControl::Release() {
  if (!controlPath_.empty()) {
    Input().SetValue(controlPath_, glm::vec2(0.0f), input::InputSource::OnScreen);
  }
}

input::InputSystem& OnScreenControl::Input() const {
  return UISystem::For(GetWorld()).Input();
}

void OnScreenControl::OnEnable() {}

void OnScreenControl::OnDisable() {
  Release();
}

void OnScreenControl::SendValueToControl(glm::vec2 value) {
  if (controlPath_.empty()) return;
  Input().SetValue(controlPath_, value, input::InputSource::OnScreen);
}

// A single value travels in x, with y zero.
void OnScreenControl::SendValueToControl(float value) {
  SendValueToControl(glm::vec2(value, 0.0f));
}

}  // namespace engine::ui
