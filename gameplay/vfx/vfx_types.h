#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::vfx {

// Registers the visual-feedback components for scene and prefab files.
void RegisterVfxTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::vfx
