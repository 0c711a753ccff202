#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/police/police_components.h"

namespace tarnwell::core::ecs::police {
class PoliceUnitLink final : public mono_links::MonoLink<PoliceUnitComp> {};
}  // namespace tarnwell::core::ecs::police

namespace engine::serial {
class TypeRegistry;
}
namespace tarnwell::core::ecs::police {
// Registers the links of police units with the scene reader.
void RegisterPoliceTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::police
