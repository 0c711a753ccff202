#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/vfx/damage_effect_components.h"
#include "gameplay/vfx/weapon_vfx_comp.h"

namespace tarnwell::core::ecs::vfx {
// The flash material is the one the object's renderers draw with: those below the link that have
// no material of their own take it when the entity is made.
class MaterialDamegeEffectLink final : public mono_links::MonoLink<MaterialDamageEffectComp> {
 public:
  void Make(engine::ecs::EcsWorld& world, int entity) override;
};
class ShaderBlinkAnimationLink final : public mono_links::MonoLink<ShaderBlinkAnimationComp> {};
}  // namespace tarnwell::core::ecs::vfx
namespace tarnwell::core::ecs::vfx::weapon_vfx {
class SpawnWeaponVfxOnAttackLink final : public mono_links::MonoLink<SpawnWeaponVfxOnAttackComp> {};
}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
