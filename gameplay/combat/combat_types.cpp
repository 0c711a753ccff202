/*
 * Maps the combat components from JSON and enters their links in the type registry. Plain
 * components use the nlohmann macro, which fills an absent key from a default-built object; the
 * hand-written readers leave the field as it was. RegisterCombatTypes then ties each class to the
 * string it is known by. A new component that carries data needs both a mapping and a
 * registration.
 */
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/config/gun_config.h"
#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/canvas.h"
#include "gameplay/combat/attack_circle_position.h"
#include "gameplay/combat/combat_links.h"
#include "gameplay/combat/explosion_object.h"
#include "gameplay/combat/gun.h"
#include "gameplay/combat/particle_collision_explosion_behaviour.h"
#include "presentation/ui/hud/burn_bar.h"

namespace tarnwell::core::ecs::damage {
// The dealer is set when the weapon is handed out, never in the editor.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DamageComp, removeOnDamage, damage)
}  // namespace tarnwell::core::ecs::damage
namespace tarnwell::core::ecs::battle {
// The macro reads an absent key as the struct's own default, so an empty object gives alwaysOn
// false and timeToReset 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BattleModeComp, alwaysOn, timeToReset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BattleModeTriggerComp, monoEntity, radius)

void from_json(const nlohmann::json& j, TargetMarkComp& mark) {
  // Unlike the macro's mapping, this refuses null and arrays outright. Each key is optional, and
  // one that is absent leaves its field untouched.
  if (!j.is_object()) throw std::runtime_error("a target mark is an object");
  if (j.contains("markObject")) j.at("markObject").get_to(mark.markObject);
  if (j.contains("activateMark")) j.at("activateMark").get_to(mark.activateMark);
  if (j.contains("possibleMarkObject")) j.at("possibleMarkObject").get_to(mark.possibleMarkObject);
  if (j.contains("hasPossibleMark")) j.at("hasPossibleMark").get_to(mark.hasPossibleMark);
}
}  // namespace tarnwell::core::ecs::battle
namespace tarnwell::core::ecs::shoot {
namespace {
// Serves both directions, reading and writing. A Fraction value without a row here can't be read
// by name and is written as null.
constexpr std::pair<Fraction, const char*> kFractionNames[] = {
    {Fraction::Undefined, "Undefined"},   {Fraction::Player, "Player"},
    {Fraction::Enemies, "Enemies"},       {Fraction::GreenGang, "GreenGang"},
    {Fraction::OrangeGang, "OrangeGang"}, {Fraction::PurpleGang, "PurpleGang"},
    {Fraction::BlackGang, "BlackGang"},   {Fraction::Police, "Police"}};
}  // namespace

// By name; anything else is an error rather than a silent Undefined.
void from_json(const nlohmann::json& j, Fraction& f) {
  // The match is exact and case-sensitive: "Police" is accepted, while "police" or the number 7
  // falls through to the throw.
  if (j.is_string()) {
    for (const auto& [value, name] : kFractionNames) {
      if (j.get<std::string>() == name) {
        f = value;
        return;
      }
    }
  }
  throw std::runtime_error("unknown fraction " + j.dump());
}
void to_json(nlohmann::json& j, const Fraction& f) {
  // Null stands for a value that the table lacks. Reading that null back as a Fraction throws, so
  // such a value doesn't survive a round trip.
  j = nullptr;
  for (const auto& [value, name] : kFractionNames) {
    if (value == f) j = name;
  }
}
// A missing fraction key keeps the default of FractionComp without reaching the Fraction reader; a
// key that is present with a wrong value does reach it and throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FractionComp, fraction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttackableComp, AttackPoint)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttackPriorityComp, priority)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BulletSpawnComp, prefab)

// The editor's fields; the loaded gun and the side sets are filled in play.
void from_json(const nlohmann::json& j, GunHolderComp& holder) {
  if (!j.is_object()) throw std::runtime_error("a gun holder is an object");
  if (j.contains("sphereCollider")) j.at("sphereCollider").get_to(holder.sphereCollider);
  if (j.contains("gunParent")) j.at("gunParent").get_to(holder.gunParent);
  if (j.contains("alwaysAttack")) j.at("alwaysAttack").get_to(holder.alwaysAttack);
  // The current value is the fallback, so an absent key changes nothing. A null under one of these
  // three keys is not absent: the conversion to a number or bool throws.
  holder.detectRadius = j.value("detectRadius", holder.detectRadius);
  holder.useDetectRadius = j.value("useDetectRadius", holder.useDetectRadius);
  holder.ignoreScreenLimit = j.value("ignoreScreenLimit", holder.ignoreScreenLimit);
}
}  // namespace tarnwell::core::ecs::shoot
namespace tarnwell::core::ecs::guns {
// The configuration is written inline; null or absent asks for the default NPC gun.
void from_json(const nlohmann::json& j, LoadGunComp& request) {
  if (!j.is_object()) throw std::runtime_error("a gun load request is an object");
  // The contains test must come first, since at() throws on a missing key. When the block is
  // skipped, gunConfig stays as it was.
  if (j.contains("gunConfig") && !j.at("gunConfig").is_null()) {
    // The configuration is held as shared and const, so copies of the request can point to one
    // object that none of them can alter.
    request.gunConfig =
        std::make_shared<const configs::GunConfig>(j.at("gunConfig").get<configs::GunConfig>());
  }
}
}  // namespace tarnwell::core::ecs::guns
namespace tarnwell::core::ecs::health {
// The two values are read independently and not checked against each other. With only MaxHealth
// given, Health keeps the struct's default instead of following it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HealthComp, MaxHealth, Health)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HealthRegenComp, healthPerSecond)
}  // namespace tarnwell::core::ecs::health
namespace tarnwell::core::ecs::death {
void from_json(const nlohmann::json& j, DieActionsComp& actions) {
  // The five keys are independent; an object with none of them is valid and leaves the actions as
  // they were.
  if (!j.is_object()) throw std::runtime_error("die actions are an object");
  if (j.contains("toDeactivate")) j.at("toDeactivate").get_to(actions.toDeactivate);
  if (j.contains("toActivate")) j.at("toActivate").get_to(actions.toActivate);
  if (j.contains("toDisable")) j.at("toDisable").get_to(actions.toDisable);
  if (j.contains("toEnable")) j.at("toEnable").get_to(actions.toEnable);
  if (j.contains("onDie")) j.at("onDie").get_to(actions.onDie);
}
}  // namespace tarnwell::core::ecs::death
namespace tarnwell::core::ecs::health::health_bar {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HpBarComp, go, burnBar, canvasGroup, alertGo,
                                                showTime)
}

namespace tarnwell::core::ecs::battle {

// The strings are literals, separate from the class names: renaming a class does not change them,
// but changing a string breaks data that uses the old one.
void RegisterCombatTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<damage::DamageLink>("DamageLink");
  registry.Register<BattleModeLink>("BattleModeLink");
  registry.Register<BattleModeTriggerLink>("BattleModeTriggerLink");
  registry.Register<TargetMarkLink>("TargetMarkLink");
  registry.Register<shoot::AttackableLink>("AttackableLink");
  registry.Register<shoot::AutoShootLink>("AutoShootLink");
  registry.Register<shoot::FractionLink>("FractionLink");
  registry.Register<shoot::ManualShootLink>("ManualShootLink");
  registry.Register<health::health_bar::HpBarLink>("HpBarLink");
  registry.Register<shoot::AttackPriorityLink>("AttackPriorityLink");
  registry.Register<shoot::BulletSpawnLink>("BulletSpawnLink");
  registry.Register<shoot::GunHolderLink>("GunHolderLink");
  registry.Register<guns::LoadGunLink>("LoadGunLink");
  registry.Register<health::HealthLink>("HealthLink");
  registry.Register<health::HealthRegenLink>("HealthRegenLink");
  registry.Register<explosion::IgnoreExplosionDestructionLink>("IgnoreExplosionDestructionLink");
  registry.Register<death::DieActionsLink>("DieActionsLink");
  // From here on the classes are not links from combat_links.h; they come from their own headers
  // and are registered in the same way.
  registry.Register<guns::Gun>("Gun");
  registry.Register<explosion::ExplosionObject>("ExplosionObject");
  registry.Register<shoot::AttackCirclePosition>("AttackCirclePosition");
  registry.Register<explosion::ParticleCollisionExplosionBehaviour>(
      "ParticleCollisionExplosionBehaviour");
}

}  // namespace tarnwell::core::ecs::battle
