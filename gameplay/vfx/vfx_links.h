#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/vfx/damage_effect_components.h"
#include "gameplay/vfx/weapon_vfx_comp.h"

namespace tarnwell::core::ecs::vfx {
class MaterialDamegeEffectLink final : public mono_links::MonoLink<MaterialDamageEffectComp> {};
class ShaderBlinkAnimationLink final : public mono_links::MonoLink<ShaderBlinkAnimationComp> {};
}  // namespace tarnwell::core::ecs::vfx
namespace tarnwell::core::ecs::vfx::weapon_vfx {
class SpawnWeaponVfxOnAttackLink final : public mono_links::MonoLink<SpawnWeaponVfxOnAttackComp> {};
}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
