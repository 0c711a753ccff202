/*
 * Declares the two systems that take a gun holder from aiming to firing. They do not call each
 * other but are linked through components: AimSystem keeps GunStateComp and grants CanAttackComp,
 * and AttackSystem picks its attackers by the latter. Inject fills the world, filters and
 * services, so it has to come before Run.
 */
#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/police/retreat_components.h"

namespace engine::scene {
class AnimationCurve;
}

namespace tarnwell::core::ecs::shoot {

// Raises automatic holders' weapons towards their targets and lowers them when the target is
// gone or they retreat.
class AimSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, switchOff_, raising_, lowering_, retreating_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Raise(int holder, float dt);
  // Reads GunStateComp without a test, because both filters that lead here require it.
  void Lower(int holder, float dt);

  engine::ecs::EcsWorld* world_ = nullptr;
  // Needs both components on one entity, so a DisableAttackSystemComp without AutoShootComp stops
  // AttackSystem but not aiming.
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableAttackSystemComp, AutoShootComp>> switchOff_;
  // Leaves out retreating holders, which would otherwise be raised and lowered in the same frame.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<GunHolderComp, battle::BattleModeComp, AttackTargetsComp, AutoShootComp>,
      engine::ecs::Exc<common::SleepComp, death::DeadComp, enemies::RetreatingComp,
                       ManualShootComp>>
      raising_;
  // Holders with a target can match as well; Run skips them.
  engine::ecs::EcsFilter<engine::ecs::Inc<GunHolderComp, guns::GunStateComp, AutoShootComp>,
                         engine::ecs::Exc<common::SleepComp, death::DeadComp>>
      lowering_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<GunHolderComp, guns::GunStateComp, enemies::RetreatingComp, AutoShootComp>,
      engine::ecs::Exc<common::SleepComp, death::DeadComp>>
      retreating_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Fires raised weapons: a ranged shot spawns a bullet bound to a new damage entity, a melee swing
// arms the weapon's own damage; both respect the fire interval, the clip and the reload.
class AttackSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, switchOff_, disabled_, attackers_, config_, eventBus_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // This method and MeleeAttack need gunHolder.gunConfig to be set; Attack tests it before calling
  // either.
  void RangeAttack(GunHolderComp& gunHolder, int entity);
  void MeleeAttack(GunHolderComp& gunHolder, int entity);
  // A weighted draw in [bulletDamageMin, bulletDamageMax]; the curve over [-0.7, 0.7] weighs it.
  static int RandomDamage(const configs::GunConfig& gunConfig,
                          const engine::scene::AnimationCurve& distribution,
                          engine::scene::Random& random);

  // Counts ranged bullets only, not melee swings.
  long long Shots() const { return shots_; }

 private:
  void Attack(int attacker);
  void Reload(GunHolderComp& gunHolder, int entity);
  engine::scene::Random& GetRandom();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableAttackSystemComp>> switchOff_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableAttackComp>> disabled_;
  // The fire interval and the reload work through these exclusions: a holder stays out for as long
  // as it has any of the four components.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<GunHolderComp, CanAttackComp>,
      engine::ecs::Exc<GunDelayComp, GunReloadComp, enemies::RetreatingComp, DisableAttackComp>>
      attackers_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
  // Used only when no scene is injected.
  engine::scene::Random random_{1};
  long long shots_ = 0;
};

}  // namespace tarnwell::core::ecs::shoot
