/*
 * Gives each combat component its own named link class, so that RegisterCombatTypes can enter it
 * in the type registry under a fixed string. The classes add nothing to MonoLink; what tells them
 * apart is the component type.
 */
#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/explosion_components.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"

namespace tarnwell::core::ecs::damage {
class DamageLink final : public mono_links::MonoLink<DamageComp> {};
}  // namespace tarnwell::core::ecs::damage
namespace tarnwell::core::ecs::battle {
// An entity that starts with this component is in battle from the start. Without alwaysOn it needs
// a positive timeToReset, or the first countdown ends the mode.
class BattleModeLink final : public mono_links::MonoLink<BattleModeComp> {};
class BattleModeTriggerLink final : public mono_links::MonoLink<BattleModeTriggerComp> {};
class TargetMarkLink final : public mono_links::MonoLink<TargetMarkComp> {};
}  // namespace tarnwell::core::ecs::battle
namespace tarnwell::core::ecs::shoot {
class AttackableLink final : public mono_links::MonoLink<AttackableComp> {};
class AutoShootLink final : public mono_links::MonoLink<AutoShootComp> {};
class FractionLink final : public mono_links::MonoLink<FractionComp> {};
// AttackTargetSelectSystem excludes holders with this component, so adding it takes the choice of
// target away from that system.
class ManualShootLink final : public mono_links::MonoLink<ManualShootComp> {};
class AttackPriorityLink final : public mono_links::MonoLink<AttackPriorityComp> {};
// DamageSystem takes a damaging object for a bullet by this component alone; without it, hitting
// something that has no health does nothing.
class BulletSpawnLink final : public mono_links::MonoLink<BulletSpawnComp> {};
class GunHolderLink final : public mono_links::MonoLink<GunHolderComp> {};
}  // namespace tarnwell::core::ecs::shoot
namespace tarnwell::core::ecs::guns {
class LoadGunLink final : public mono_links::MonoLink<LoadGunComp> {};
}  // namespace tarnwell::core::ecs::guns
namespace tarnwell::core::ecs::health {
class HealthLink final : public mono_links::MonoLink<HealthComp> {};
class HealthRegenLink final : public mono_links::MonoLink<HealthRegenComp> {};
}  // namespace tarnwell::core::ecs::health
namespace tarnwell::core::ecs::health::health_bar {
class HpBarLink final : public mono_links::MonoLink<HpBarComp> {};
}  // namespace tarnwell::core::ecs::health::health_bar
namespace tarnwell::core::ecs::explosion {
class IgnoreExplosionDestructionLink final
    : public mono_links::MonoLink<IgnoreExplosionDestructionComp> {};
}  // namespace tarnwell::core::ecs::explosion
namespace tarnwell::core::ecs::death {
class DieActionsLink final : public mono_links::MonoLink<DieActionsComp> {};
}  // namespace tarnwell::core::ecs::death

namespace engine::serial {
// A forward declaration is enough here, since the registry is only passed by reference.
class TypeRegistry;
}
namespace tarnwell::core::ecs::battle {
// Registers the links of damage, battle, shooting and health bars with the scene reader.
void RegisterCombatTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::battle
