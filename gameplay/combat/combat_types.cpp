#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/mono_links/mono_entity.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/canvas.h"
#include "gameplay/combat/combat_links.h"

namespace tarnwell::core::ecs::damage {
// The dealer is set when the weapon is handed out, never in the editor.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DamageComp, removeOnDamage, damage)
}  // namespace tarnwell::core::ecs::damage
namespace tarnwell::core::ecs::battle {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BattleModeComp, alwaysOn, timeToReset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BattleModeTriggerComp, monoEntity, radius)

void from_json(const nlohmann::json& j, TargetMarkComp& mark) {
  if (!j.is_object()) throw std::runtime_error("a target mark is an object");
  if (j.contains("markObject")) j.at("markObject").get_to(mark.markObject);
  if (j.contains("activateMark")) j.at("activateMark").get_to(mark.activateMark);
  if (j.contains("possibleMarkObject")) j.at("possibleMarkObject").get_to(mark.possibleMarkObject);
  if (j.contains("hasPossibleMark")) j.at("hasPossibleMark").get_to(mark.hasPossibleMark);
}
}  // namespace tarnwell::core::ecs::battle
namespace tarnwell::core::ecs::shoot {
namespace {
constexpr std::pair<Fraction, const char*> kFractionNames[] = {
    {Fraction::Undefined, "Undefined"},   {Fraction::Player, "Player"},
    {Fraction::Enemies, "Enemies"},       {Fraction::GreenGang, "GreenGang"},
    {Fraction::OrangeGang, "OrangeGang"}, {Fraction::PurpleGang, "PurpleGang"},
    {Fraction::BlackGang, "BlackGang"},   {Fraction::Police, "Police"}};
}  // namespace

// By name; anything else is an error rather than a silent Undefined.
void from_json(const nlohmann::json& j, Fraction& f) {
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
  j = nullptr;
  for (const auto& [value, name] : kFractionNames) {
    if (value == f) j = name;
  }
}
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FractionComp, fraction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttackableComp, AttackPoint)
}  // namespace tarnwell::core::ecs::shoot
namespace tarnwell::core::ecs::health::health_bar {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HpBarComp, go, burnBar, canvasGroup, alertGo,
                                                showTime)
}

namespace tarnwell::core::ecs::battle {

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
}

}  // namespace tarnwell::core::ecs::battle
