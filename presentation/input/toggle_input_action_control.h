#pragma once

#include "engine/scene/object.h"
#include "engine/ui/on_screen_control.h"

namespace engine::ui {
class Toggle;
}

namespace tarnwell::input {

// A UI toggle as an on/off control: 1 while on, 0 while off or switched off.
class ToggleInputActionControl final : public engine::ui::OnScreenControl {
 public:
  void ToggleOff();
  engine::scene::Ref<engine::ui::Toggle> toggle;

  static void DeclareFields(engine::serial::Fields<ToggleInputActionControl>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace tarnwell::input
