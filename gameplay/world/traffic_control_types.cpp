/*
 * Lets scene files carry a traffic link by giving its component a JSON form and registering the
 * link type by name.
 */
#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/world/traffic_control_links.h"

namespace tarnwell::core::ecs::traffic {

// A missing key keeps the member's default value instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TrafficComp, TrafficComponent)

void RegisterTrafficControlTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<TrafficLink>("TrafficLink");
}

}  // namespace tarnwell::core::ecs::traffic
