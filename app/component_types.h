#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::app {

// Registers every component type that scenes and prefabs may name, area by area.
void RegisterComponentTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::app
