#pragma once

#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/vfx/weapon_vfx_comp.h"

namespace tarnwell::core::ecs::vfx::weapon_vfx {

// Plays a holder's gun effects once per frame in which it attacked (for holders that play them
// on every attack) or its attack animation fired the effect event. A holder whose gun has no
// effects yet keeps the request until it holds one that has.
class WeaponVfxSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, attacks_, requests_); }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Guns whose effects were played, for the run's summary.
  long long Played() const { return played_; }

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<SpawnWeaponVfxOnAttackComp, shoot::AttackComp>,
                         engine::ecs::Exc<WeaponVfxComp>>
      attacks_;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::GunHolderComp, WeaponVfxComp>> requests_;
  long long played_ = 0;
};

}  // namespace tarnwell::core::ecs::vfx::weapon_vfx
