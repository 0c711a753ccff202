#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::physics {
// Registers the links of the ground check and the penetration records with the scene reader.
void RegisterGroundAndPenetrationTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::physics
