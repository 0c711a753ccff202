#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core {

// Registers the scene components of start-up: "EntryPoint", "LevelEntryPoint" and
// "EcsSystemsRunner".
void RegisterBootTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core
