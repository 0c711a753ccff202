#pragma once

#include <memory>

namespace tarnwell::core::configs {
struct GunConfig;
}

namespace tarnwell::core::ecs::guns {

// Load a gun into the holder on this entity; without a configuration the default NPC gun.
struct LoadGunComp {
  std::shared_ptr<const configs::GunConfig> gunConfig;
};

// How far the gun is raised: 0 down, 1 ready.
struct GunStateComp {
  float Value = 0.0f;
};

// The player's gun choice.
struct SelectGunComp {
  std::shared_ptr<const configs::GunConfig> GunConfig;
};

}  // namespace tarnwell::core::ecs::guns
