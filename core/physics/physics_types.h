#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::physics {

// Registers the checkers and the rigid body and collider links with the scene reader.
void RegisterPhysicsBridgeTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::physics
