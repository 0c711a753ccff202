/*
 * Gives PoliceUnitComp its JSON form, where a missing key keeps the field's default, and registers
 * PoliceUnitLink by name with the type registry.
 */
#include <nlohmann/json.hpp>

#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/police/police_links.h"

namespace tarnwell::core::ecs::police {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PoliceUnitComp, FollowPlayer, InsaneCarProbability)

void RegisterPoliceTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PoliceUnitLink>("PoliceUnitLink");
}
}  // namespace tarnwell::core::ecs::police
