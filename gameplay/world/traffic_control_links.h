#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/world/traffic_control_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::traffic {

class TrafficLink final : public mono_links::MonoLink<TrafficComp> {};

// Registers the traffic link for scenes: {"type": "TrafficLink", "Value": {"TrafficComponent":
// {"ref": <the TrafficComponent's id>}}}.
void RegisterTrafficControlTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::traffic
