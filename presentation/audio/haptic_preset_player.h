#pragma once

#include "core/config/haptic_config.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::haptic {

// Plays its preset when Play is called (bound to UI or animation events).
class HapticPresetPlayer final : public engine::scene::Behaviour {
 public:
  core::configs::HapticPreset _preset = core::configs::HapticPreset::None;

  static void DeclareFields(engine::serial::Fields<HapticPresetPlayer>& fields);
  void Play();
};

}  // namespace tarnwell::haptic
