#pragma once

namespace tarnwell::core::ecs::vfx::weapon_vfx {

// Request: play the weapon effects of the entity's gun now.
struct WeaponVfxComp {};

// This holder's gun effects play on every attack.
struct SpawnWeaponVfxOnAttackComp {};

}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
