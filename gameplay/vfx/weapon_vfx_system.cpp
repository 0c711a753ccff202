/*
 * Plays gun effects from request markers. Attacking holders are marked first, so attacks and
 * requests made elsewhere share one playing loop.
 */
#include "gameplay/vfx/weapon_vfx_system.h"

#include "engine/fx/particle_system.h"
#include "gameplay/combat/gun.h"

namespace tarnwell::core::ecs::vfx::weapon_vfx {

void WeaponVfxSystem::Run(engine::ecs::EcsSystems&) {
  auto& markers = world_->GetPool<WeaponVfxComp>();
  // The filter excludes entities already marked, so no marker is added twice.
  for (int entity : attacks_) markers.Add(entity);
  auto& holders = requests_.Pool<shoot::GunHolderComp>();
  for (int entity : requests_) {
    const guns::Gun* gun = holders.Get(entity).gun.Get();
    if (!gun || gun->vfx.empty()) continue;
    for (const auto& effect : gun->vfx) {
      if (effect) effect->Play();
    }
    markers.Del(entity);
    ++played_;
  }
}

}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
