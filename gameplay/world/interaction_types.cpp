/*
 * Reads the interaction components from JSON and registers their links under the names by which
 * stored data refers to them. The from_json overloads stand in the namespaces of their components,
 * because nlohmann::json finds them by argument-dependent lookup. The hand-written ones reject
 * anything but an object and leave a member as it was when its key is absent.
 */
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/interaction_links.h"
#include "presentation/ui/hud/level_restricted_panel.h"

namespace tarnwell::core::ecs::interactions {

// The editor sets the point; its ground-plane place is filled in play.
void from_json(const nlohmann::json& j, InteractionObjectComp& point) {
  // Without this check a value of another kind, such as a number, would pass as a point with no
  // fields, since contains() is false for it.
  if (!j.is_object()) throw std::runtime_error("an interaction object is an object");
  if (j.contains("InteractionPoint")) j.at("InteractionPoint").get_to(point.InteractionPoint);
}
// An absent requiredLevel becomes 0, the default, which locks nobody out at level 0 or above.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InteractionPlayerLevelRestrictionComp,
                                                requiredLevel)
void from_json(const nlohmann::json& j, LevelRestrictedPanelComp& panel) {
  if (!j.is_object()) throw std::runtime_error("a level-restricted panel link is an object");
  if (j.contains("panel")) j.at("panel").get_to(panel.panel);
}

}  // namespace tarnwell::core::ecs::interactions

namespace tarnwell::core::ecs::interactions::car_logic {

void from_json(const nlohmann::json& j, InteractionCarLogicComp& logic) {
  if (!j.is_object()) throw std::runtime_error("an interaction car logic is an object");
  if (j.contains("collider")) j.at("collider").get_to(logic.collider);
  // An absent key keeps the present value, 0 for a fresh component; a value that is not a number
  // throws.
  logic.disableTime = j.value("disableTime", logic.disableTime);
  if (j.contains("onInteract")) j.at("onInteract").get_to(logic.onInteract);
  if (j.contains("onInteractInactive")) j.at("onInteractInactive").get_to(logic.onInteractInactive);
  if (j.contains("onRestore")) j.at("onRestore").get_to(logic.onRestore);
}

}  // namespace tarnwell::core::ecs::interactions::car_logic

namespace tarnwell::core::ecs::interactions {

// The strings are keys for stored data, so renaming a class must not change them without changing
// that data too.
void RegisterInteractionTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<InteractionObjectLink>("InteractionObjectLink");
  registry.Register<InteractionPlayerLevelRestrictionLink>("InteractionPlayerLevelRestrictionLink");
  registry.Register<LevelRestrictedPanelLink>("LevelRestrictedPanelLink");
  registry.Register<car_logic::InteractionCarLogicLink>("InteractionCarLogicLink");
}

}  // namespace tarnwell::core::ecs::interactions
