#pragma once

namespace tarnwell::core::ecs::vfx::weapon_vfx {

// Request: play the weapon effects of the entity's gun now.
struct WeaponVfxComp {};

}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
