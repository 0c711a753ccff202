#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::common::ui {

// Raises editor-bound event lists at start, when enabled and when disabled.
class OnEnableDisableEvents final : public engine::scene::Behaviour {
 public:
  engine::ui::UIEvent<> Started;
  engine::ui::UIEvent<> Enabled;
  engine::ui::UIEvent<> Disabled;

  static void DeclareFields(engine::serial::Fields<OnEnableDisableEvents>& fields);

 protected:
  void Start() override { Started.Invoke(); }
  void OnEnable() override { Enabled.Invoke(); }
  void OnDisable() override { Disabled.Invoke(); }
};

}  // namespace tarnwell::common::ui
