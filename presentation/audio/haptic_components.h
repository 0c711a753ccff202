#pragma once

#include "core/config/haptic_config.h"

namespace tarnwell::core::ecs::haptic {

// A request to play one preset, on an entity of its own; played and removed by HapticSystem.
struct HapticComp {
  configs::HapticPreset Haptic = configs::HapticPreset::None;
};

// On a car's entity while its crash vibration cools down: seconds left.
struct HapticCooldownComp {
  float Timer = 0.0f;
};

}  // namespace tarnwell::core::ecs::haptic
