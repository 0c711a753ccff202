#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::ui_system {
// Registers the game's UI components for scenes and prefabs.
void RegisterUiSystemTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::ui_system
