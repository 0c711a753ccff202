#pragma once

#include "core/config/haptic_config.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::haptic {

// Plays its preset when Play is called (bound to UI or animation events).
class HapticPresetPlayer final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  core::configs::HapticPreset _preset = core::configs::HapticPreset::None;

  static void DeclareFields(engine::serial::Fields<HapticPresetPlayer>& fields);
  void Play();
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

}  // namespace tarnwell::haptic
